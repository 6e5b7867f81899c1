#pragma once
// The money pickups of the city: a coin spawn point at every coin spot of
// the city data and the numbered secret packs, with their templates.
#include "content/city/city_data.h"
#include "platform/core/prefab.h"

namespace content::pickups {

// The object every placed coin hangs under.
inline constexpr const char* kPickupsName = "Pickups";

// Left where a coin or a pack is taken: the ring, played once, 1 s.
const eng::Prefab& CoinRing();
// The coin a spawn point places: a gold coin and a golden gear (the part),
// each with its glowing halo, over a trigger sphere.
const eng::Prefab& Coin();

// Every coin spot's "MoneySpawnPoint" under "MoneySpawnPoints", the
// "Pickups" object their coins hang under, and every pack as
// "secretpack_N" under "Secretpacks".
void BuildPickups(const city::CityData& city);

}  // namespace content::pickups
