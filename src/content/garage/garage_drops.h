#pragma once
// The car parts lying in the city, and the ring sound left where one is
// picked up (the money pickups use it too).
#include "content/city/city_data.h"
#include "platform/core/prefab.h"

namespace content::garage {

// Plays the found-part ring once where it is made, then removes itself.
const eng::Prefab& RingSound();

// Each drop of the city data under one "Drop_controller": named as the
// world controller's unlock pass finds it, with its identifier, a trigger,
// a slow spin and a glow.
void BuildDrops(const city::CityData& city);

}  // namespace content::garage
