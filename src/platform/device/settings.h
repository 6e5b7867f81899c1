#pragma once
// Addresses and identifiers the game reaches outside itself. One place, so a
// release build changes them here and nowhere else.
#include <string_view>

namespace eng::settings {

inline constexpr std::string_view kApplicationId = "com.zelvargames.citydrive";

// The store's details page; the application identifier goes in the query key `id`.
inline constexpr std::string_view kStoreDetailsUrl = "https://play.google.com/store/apps/details";
inline constexpr std::string_view kMakerGamesUrl = "https://play.google.com/store/apps/dev?id=5790186420187623211";
inline constexpr std::string_view kPrivacyPolicyUrl = "https://zelvargames.github.io/privacy-policy.html";
// A small page that is always up; fetched to tell whether the device is online.
inline constexpr std::string_view kConnectionCheckUrl = "https://www.google.com/generate_204";

// Rewarded network A: the ad unit of the rewarded video.
inline constexpr std::string_view kNetworkARewardedUnitId = "R-M-2486613-1";
// Rewarded network B: the game and its rewarded placement.
inline constexpr std::string_view kNetworkBGameId = "4519641";
inline constexpr std::string_view kNetworkBRewardedPlacement = "Rewarded_Android";
// Network B runs in test mode (no real ads are billed).
inline constexpr bool kNetworkBTestMode = true;

}  // namespace eng::settings
