#pragma once
// Pictures of the garage, drawn once on the CPU: the six wheel sets (as on
// the car), the three spoilers, the menu tabs, lock and check marks, level
// lamps and the part icon. Shared by name, made on first use.
#include <memory>
#include <string_view>

#include "platform/ui/sprite.h"

namespace content::garage {

// "wheel1" … "wheel6", "spoiler1" … "spoiler3", "nospoiler", "lock", "check",
// "part", "paint", "tint", "suspension", "garage"; anything else falls back
// to the engine's sprite library ("coin", "gear", "circle", ...).
std::shared_ptr<eng::Sprite> Art(std::string_view name);

}  // namespace content::garage
