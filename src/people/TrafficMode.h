#pragma once
// The light state of a road node, written by its junction and read by the
// traffic cars arriving there.
namespace game {

enum class TrafficMode { Go = 1, Wait = 2, Stop = 3 };

}  // namespace game
