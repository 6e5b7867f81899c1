/*
 * Builds one state graph for people and translates its state names into procedural clips. Build
 * declares the parameters, then the states, then the transitions; kCarSteps and kActions feed both
 * the graph and HumanClipOf, so a name in those tables cannot drift between the two. Walking
 * centres on "Grounded", car steps are chosen by the number in "CarStatus", and standing actions
 * start from any state by their own bool.
 */
#include "content/characters/human_animator_controller.h"

#include <array>
#include <string>

#include "content/characters/locomotion_poses.h"

namespace content {
using namespace eng;

namespace {
// One row gives an action its state, its parameter and its transitions in Build, and its clip in
// HumanClipOf.
struct ClipSpec {
  std::string_view state;
  HumanClip clip;
  float length;
  bool loop;
  std::string_view trigger;  // bool raised to start it from any state ("" none)
};

// The order is the meaning: entry i is played for "CarStatus" i + 1, and carLengths in Build
// follows the same order.
constexpr std::array<std::string_view, 6> kCarSteps = {
    "Car Open Door", "Car Climb In", "Car Pull Door", "Car Sit Down", "Car Climb Out",
    "Car Close Door"};

// Standing actions started by a bool from any state; each plays once and
// returns to "Grounded" unless it loops (then its own condition ends it).
constexpr ClipSpec kActions[] = {
    {"Dance 1", {HumanMotion::Dance, 1}, 6, false, "dance_1"},
    {"Dance 2", {HumanMotion::Dance, 2}, 6, false, "dance_2"},
    {"Dance 3", {HumanMotion::Dance, 3}, 6, false, "dance_3"},
    {"Hello", {HumanMotion::Wave}, 2.2f, false, "hello_anim01"},
    {"Talk No", {HumanMotion::Refuse}, 2, false, "talk_no_anim"},
    {"Angry 1", {HumanMotion::AngryFists}, 2.2f, false, "angry1_anim"},
    {"Angry 2", {HumanMotion::AngryArms}, 2.5f, false, "angry2_anim"},
    {"Phone Look", {HumanMotion::Phone}, 3, true, "phone_look"},
    {"Drink", {HumanMotion::Drink}, 5, false, "drink"},
    {"Pick Up", {HumanMotion::PickUp}, 2, false, "podbor"},
    {"Knocked Down", {HumanMotion::KnockedDown}, 3, false, "padenie"},
    {"Talk 1", {HumanMotion::Talk, 1}, 4, true, "talk_anim01"},
    {"Talk 2", {HumanMotion::Talk, 2}, 4, true, "talk_anim02"},
    {"Talk 3", {HumanMotion::Talk, 3}, 4, true, "talk_anim03"},
    {"Talk 4", {HumanMotion::Talk, 4}, 4, true, "talk_anim04"},
    {"Talk 5", {HumanMotion::Talk, 5}, 4, true, "talk_anim05"},
    {"Talk 6", {HumanMotion::Talk, 6}, 4, true, "talk_anim06"},
    {"Talk 7", {HumanMotion::Talk, 7}, 4, true, "talk_anim07"},
    {"Talk 8", {HumanMotion::Talk, 8}, 4, true, "talk_anim08"},
};

// The crouched walk's speed matches the feet of its gait.
constexpr float kCrouchSpeed = 1.0f;

std::shared_ptr<AnimatorController> Build() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Human";
  for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg", "CarStatus"}) c->AddFloat(f);
  c->AddBool("Crouch");
  // Starts true, or a new person would leave "Grounded" for "Airborne" before anyone had set it.
  c->AddBool("OnGround", true);
  c->AddBool("DriveCar");
  for (const ClipSpec& a : kActions) c->AddBool(std::string(a.trigger));
  c->AddBool("talk_stop");
  c->AddBool("dialog_next_pose");
  c->AddBool("dialog_success_pose");

  AnimatorState grounded;
  grounded.name = "Grounded";
  // The thresholds 0, 0.5 and 1 must match GroundedPose, which mixes idle, walk and run at the
  // same values of "Forward"; otherwise the root motion and the feet would disagree. At 0.25 both
  // are half way from standing to walking.
  grounded.motions = {Blend(0, 3), Blend(0.5f, kWalkCycle, {0, 0, kWalkSpeed}),
                      Blend(1, kRunCycle, {0, 0, kRunSpeed})};
  grounded.blendParameter = "Forward";
  c->AddState(grounded);
  AnimatorState crouching;
  crouching.name = "Crouching";
  crouching.motions = {Blend(0, 2.5f), Blend(1, 1.2f, {0, 0, kCrouchSpeed})};
  crouching.blendParameter = "Forward";
  c->AddState(crouching);
  c->AddState(ClipState("Airborne", 1));
  c->AddState(ClipState("Drive Car", 4));
  const float carLengths[6] = {1.3f, 1.8f, 1.2f, 1.0f, 1.9f, 1.2f};
  for (int i = 0; i < 6; ++i) c->AddState(ClipState(std::string(kCarSteps[i]), carLengths[i], false));
  for (const ClipSpec& a : kActions) c->AddState(ClipState(std::string(a.state), a.length, a.loop));
  c->AddState(ClipState("Dialog Next", 3));
  c->AddState(ClipState("Dialog Success", 2));

  // On foot.
  c->AddTransition("Grounded", "Crouching", {If("Crouch")}).duration = 0.25f;
  c->AddTransition("Crouching", "Grounded", {IfNot("Crouch")}).duration = 0.25f;
  c->AddTransition("Grounded", "Airborne", {IfNot("OnGround")});
  c->AddTransition("Crouching", "Airborne", {IfNot("OnGround")});
  c->AddTransition("Airborne", "Grounded", {If("OnGround")}).duration = 0.1f;

  // The car: each "CarStatus" value plays its step, from the seat or from
  // the step before; the last step hands back to walking once "DriveCar" is
  // cleared and the door is shut.
  c->AddTransition("Grounded", "Drive Car", {If("DriveCar")});
  c->AddTransition("Drive Car", "Grounded", {IfNot("DriveCar")}).duration = 0.3f;
  // A car step can be entered only from "Drive Car" or another step, so "DriveCar" has to be
  // raised before "CarStatus" has an effect on someone standing.
  for (int k = 1; k <= 6; ++k)
    for (std::string_view from : {std::string_view("Drive Car"), kCarSteps[0], kCarSteps[1],
                                  kCarSteps[2], kCarSteps[3], kCarSteps[4], kCarSteps[5]}) {
      // Without this skip a "CarStatus" that stays the same would start its own step over and
      // over.
      if (from == kCarSteps[k - 1]) continue;
      // The parameter is a float, so a whole number is matched by a band round it: step 3 needs a
      // value between 2.5 and 3.5. At 0 no band matches and the driver stays seated.
      c->AddTransition(from, kCarSteps[k - 1],
                       {Greater("CarStatus", k - 0.5f), Less("CarStatus", k + 0.5f)})
          .duration = 0.15f;
    }
  // Needs both the cleared bool and the exit time, so clearing "DriveCar" early does not cut the
  // door closing short.
  auto& out = c->AddTransition(kCarSteps[5], "Grounded", {IfNot("DriveCar")});
  out.hasExitTime = true;
  out.exitTime = 0.6f;
  out.duration = 0.3f;

  // Standing actions.
  for (const ClipSpec& a : kActions) {
    // Nothing here lowers the bool: if it is still raised when a one-shot action has returned to
    // "Grounded", the action starts again.
    c->AddTransition(AnimatorController::kAnyState, a.state, {If(std::string(a.trigger))})
        .duration = 0.25f;
    if (!a.loop) {
      // There is no condition, so the exit time alone holds this transition back until the clip
      // has played.
      auto& back = c->AddTransition(a.state, "Grounded");
      back.hasExitTime = true;
      back.duration = 0.3f;
    }
  }
  c->AddTransition("Phone Look", "Grounded", {IfNot("phone_look")}).duration = 0.3f;
  // Lowering a talk bool does not end its loop; "talk_stop" does. The count must follow the "Talk"
  // rows of kActions.
  for (int k = 1; k <= 8; ++k)
    c->AddTransition("Talk " + std::to_string(k), "Grounded", {If("talk_stop")}).duration = 0.3f;
  // A host's two answers; both flags stay raised, so only standing starts them.
  c->AddTransition("Grounded", "Dialog Next", {If("dialog_next_pose")}).duration = 0.3f;
  c->AddTransition("Grounded", "Dialog Success", {If("dialog_success_pose")}).duration = 0.3f;
  // With both flags raised a host ends in "Dialog Success" whichever answer came first. That state
  // has no way out of its own, only the actions that start from any state.
  c->AddTransition("Dialog Next", "Dialog Success", {If("dialog_success_pose")}).duration = 0.3f;
  return c;
}
}  // namespace

// Built on the first call and shared from then on; it is const because a change would reach
// everyone who plays it.
std::shared_ptr<const AnimatorController> HumanAnimatorController() {
  static const std::shared_ptr<const AnimatorController> controller = Build();
  return controller;
}

// "Grounded" is not tested but falls through to the last line with the unknown names. Car steps
// carry their "CarStatus" as the variant: "Car Sit Down" is entry 3 and gives 4.
HumanClip HumanClipOf(std::string_view s) {
  if (s == "Crouching") return {HumanMotion::Crouching};
  if (s == "Airborne") return {HumanMotion::Airborne};
  if (s == "Drive Car") return {HumanMotion::DriveCar};
  if (s == "Dialog Next") return {HumanMotion::Shrug};
  if (s == "Dialog Success") return {HumanMotion::Cheer};
  for (int i = 0; i < 6; ++i)
    if (s == kCarSteps[i]) return {HumanMotion::CarStep, i + 1};
  for (const ClipSpec& a : kActions)
    if (s == a.state) return a.clip;
  return {HumanMotion::Grounded};
}

// Any number outside 1 to 6 gives an empty name, so 0 is fine to pass.
std::string_view CarStepStateName(int carStatus) {
  return carStatus >= 1 && carStatus <= 6 ? kCarSteps[carStatus - 1] : std::string_view();
}

}  // namespace content
