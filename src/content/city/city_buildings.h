#pragma once
// The city's buildings in four kinds, each with its own windows: brick
// blocks of flats over shops with awnings, plastered houses with shuttered
// windows and chimneys, tall-windowed town houses over shops, and glass
// office towers over a lobby with plant on the roof. The kind follows the
// building's data (brick) and a hash of its place, so the city looks the
// same every run.
#include "content/city/city_data.h"
#include "content/city/static_batcher.h"

namespace city {

enum class BuildingKind { Flats, House, TownHouse, Office };

BuildingKind KindOf(const Building& b);

// The building's shapes into the batcher, standing on the ground at `base`.
void AddBuilding(StaticBatcher& batcher, const Building& b, float base);

}  // namespace city
