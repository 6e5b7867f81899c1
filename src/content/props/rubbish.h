#pragma once
// What a knocked-over bin spills: paper, cans and a flattened box on the
// ground about it, removed after a while by DestroyTimeObject.
#include "platform/core/prefab.h"

namespace content::props {

inline constexpr float kRubbishTime = 12;  // seconds on the ground

// Created at the bin's centre, kBinHeight / 2 above the ground.
const eng::Prefab& Rubbish();

}  // namespace content::props
