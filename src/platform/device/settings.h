#pragma once
// Addresses and identifiers the game reaches outside itself, in one place.
// They are run-time settings: tests and demos override one with
// `--setting NAME=VALUE` (the name is the variable's). The defaults are the
// project's own; a release build changes them in settings.cpp.
#include <string>
#include <string_view>

namespace eng::settings {

extern std::string application_id;
// The store's details page; the application identifier goes in the query key `id`.
extern std::string store_details_url;
extern std::string maker_games_url;
extern std::string privacy_policy_url;
// A small page that is always up; fetched to tell whether the device is online.
extern std::string connection_check_url;
extern float connection_check_timeout;  // seconds
// Rewarded network A: the ad unit of the rewarded video.
extern std::string network_a_rewarded_unit_id;
// Rewarded network B: the game and its rewarded placement, and test mode
// (no real ads are billed).
extern std::string network_b_game_id;
extern std::string network_b_rewarded_placement;
extern bool network_b_test_mode;

// Applies "NAME=VALUE"; false with an error line for an unknown name or a
// value of the wrong kind.
bool Set(std::string_view assignment, std::string& error);
// Every setting's name, comma-separated (for error lines and help).
std::string Names();

}  // namespace eng::settings
