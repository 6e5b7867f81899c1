#pragma once
// Places in the world scene: the black fade over the screen at the start,
// water jets on every fountain of the city that play near the camera, and
// the main camera's view distances for the small layers.
#include "content/city/city_data.h"

namespace eng {
class GameObject;
}

namespace content::places {

// Main camera distances, metres: far small things are dropped first.
inline constexpr float kSmallPropsDistance = 120;
inline constexpr float kPickupsDistance = 90;

// "blackout_display" on a canvas above every game canvas.
void BuildStartFade();
// A "fountain_jets" object with its particles and fountain_distance over
// each fountain of the city data.
void BuildFountains(const city::CityData& city, eng::GameObject& mainCamera);
// Layer_Distance on the main camera; buildings and roads keep the far plane.
void AddLayerDistances(eng::GameObject& mainCamera);

}  // namespace content::places
