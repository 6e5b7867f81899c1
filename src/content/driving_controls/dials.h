#pragma once
// The driving panel's two dials at the bottom centre: the speedometer
// (0 … 240 km/h) with the speed label, and the rev counter (0 … 6 × 1000
// rpm, red from 5200). The driving display turns the needles with local
// Euler angles (0, 180, a), a sweeping clockwise from straight up; every
// tick and number is placed by the same turn at the angle its value gives
// the needle, so the needles read true.
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace content {

struct Dials {
  eng::Ref<eng::GameObject> speedometer, revCounter;
  eng::Ref<eng::GameObject> speedNeedle, powerNeedle;
  eng::Ref<eng::Text> speedText;
};

// The needle angles the driving display sets for a speed and an engine speed.
float SpeedNeedleAngle(float speed);
float RevNeedleAngle(float rpm);  // unlimited: the needle itself rests between 1420 and 6020 rpm

Dials BuildDials(eng::GameObject& panel);

}  // namespace content
