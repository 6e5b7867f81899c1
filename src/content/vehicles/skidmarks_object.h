#pragma once
// The scene's "Skidmarks" object: the mark ring and its strip mesh at the
// origin, drawn with a near-black unlit material whose opacity is the
// vertex alpha, before other transparent surfaces and without shadows.
#include "platform/core/game_object.h"

namespace content {

eng::GameObject& BuildSkidmarks();

}  // namespace content
