#pragma once
// The city's pedestrians: men and women of the shared rig in their own
// colours, each a capsule tagged "Human" on a 70 kg body with the walking
// locomotion (quiet footsteps), a navigation agent, the pedestrian behaviour
// and a voice; and the phone and bottle they take in hand.
#include <vector>

#include "content/layers.h"
#include "platform/core/prefab.h"

namespace content::people {

// Pedestrians live on their own layer, which the cameras' line of sight
// passes through (a passer-by must not pull the camera in).
inline constexpr int kPedestrianLayer = layers::kPedestrians;

// The agent's speed: half of its desired velocity asks the locomotion for
// a walk ("Forward" 0.5).
inline constexpr float kAgentSpeed = 1.0f;

std::vector<eng::Prefab> PedestrianTemplates();
eng::Prefab PhoneTemplate();
eng::Prefab BottleTemplate();

}  // namespace content::people
