#pragma once
// Standing actions: dances, gestures at cars, phone, drinking, picking up,
// being knocked down, talking and the two answers of a host. t is the
// normalised time of the clip (looping ones: within the loop).
#include "content/characters/body_pose.h"

namespace content {

BodyPose DancePose(int dance, float t);  // 1..3
BodyPose WavePose(float t);              // greeting a car
BodyPose RefusePose(float t);            // head shake, palms out
BodyPose AngryFistsPose(float t);
BodyPose AngryArmsPose(float t);
BodyPose PhonePose(float t);             // looking at a phone in the right hand
BodyPose DrinkPose(float t);
BodyPose PickUpPose(float t);
BodyPose KnockedDownPose(float t);       // thrown to the ground and back up
BodyPose TalkPose(int variant, float t); // 1..8
BodyPose ShrugPose(float t);
BodyPose CheerPose(float t);

}  // namespace content
