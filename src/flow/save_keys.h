#pragma once
// Every key of the preference store, with its value type and the default a
// reader applies when the key is absent. Game code names keys only through
// these constants, so a misspelt key cannot compile.
//
// Presence flags are written as the int 1 and only tested for existence.
// "check_get_secretpack_" + N is the one family of keys built at run time.
#include <string>
#include <string_view>

namespace keys {

template <class T>
struct Key {
  std::string_view name;
  T fallback;  // what a reader uses when the key is absent
  constexpr operator std::string_view() const { return name; }
};

// Written as the int 1, tested only for existence.
struct Flag {
  std::string_view name;
  constexpr operator std::string_view() const { return name; }
};

// Positions and yaws of the player's car and of the player on foot. A stored
// height is read back raised by 0.5 (the world controller does that).
inline constexpr Key<float> maincar_posX{"maincar_posX", 696.4f};
inline constexpr Key<float> maincar_posY{"maincar_posY", 20.65f};
inline constexpr Key<float> maincar_posZ{"maincar_posZ", 799.6f};
inline constexpr Key<float> maincar_rotY{"maincar_rotY", -90.1f};
inline constexpr Key<float> player_posX{"player_posX", 695.7f};
inline constexpr Key<float> player_posY{"player_posY", 20.3f};
inline constexpr Key<float> player_posZ{"player_posZ", 828.14f};
inline constexpr Key<float> player_rotY{"player_rotY", -179.5f};
inline constexpr Key<int> player_incar{"player_incar", 0};

// Game start.
inline constexpr Flag continue_save{"continue_save"};
inline constexpr Key<int> sexual_character{"sexual_character", 0};  // 1 man, 2 woman
inline constexpr Key<std::string_view> playername_save{"playername_save", ""};

// Settings. "language" has no fixed default: see ReadLanguage.
inline constexpr std::string_view language{"language"};
inline constexpr Key<int> GameQuality{"GameQuality", 1};  // 1 high, 2 low
inline constexpr Key<float> GameSoundVolume{"GameSoundVolume", 0.7f};

// Wallet and collections.
inline constexpr Key<int> moneys_save{"moneys_save", 0};
inline constexpr Key<int> goldparts_save{"goldparts_save", 0};
inline constexpr Key<int> secretpack_save{"secretpack_save", 0};
inline constexpr Flag nitro_unlocked{"nitro_unlocked"};
// The taken-flag of secret pack `pack` (decimal, no leading zeros).
std::string check_get_secretpack_(int pack);

// Engine upgrades.
inline constexpr Key<int> power_engine_lvl_save{"power_engine_lvl_save", 0};
inline constexpr Key<int> maxspeed_lvl_save{"maxspeed_lvl_save", 0};

// Tuning.
inline constexpr Key<int> my_wheels_save{"my_wheels_save", 1};
inline constexpr Key<int> my_color_save{"my_color_save", 2};
inline constexpr Key<float> random_color_r_save{"random_color_r_save", 0.0f};
inline constexpr Key<float> random_color_g_save{"random_color_g_save", 0.0f};
inline constexpr Key<float> random_color_b_save{"random_color_b_save", 0.0f};
inline constexpr Key<int> my_suspension_save{"my_suspension_save", 1};
inline constexpr Key<int> my_tinted_save{"my_tinted_save", 1};
inline constexpr Key<int> my_spoiler_save{"my_spoiler_save", 1};
inline constexpr Flag wheel2_purchased_save{"wheel2_purchased_save"};
inline constexpr Flag wheel3_purchased_save{"wheel3_purchased_save"};
inline constexpr Flag wheel4_purchased_save{"wheel4_purchased_save"};
inline constexpr Flag wheel5_purchased_save{"wheel5_purchased_save"};
inline constexpr Flag wheel6_purchased_save{"wheel6_purchased_save"};
inline constexpr Flag spoiler1_purchased_save{"spoiler1_purchased_save"};
inline constexpr Flag spoiler2_purchased_save{"spoiler2_purchased_save"};
inline constexpr Flag spoiler3_purchased_save{"spoiler3_purchased_save"};

// Parts found in the world.
inline constexpr Flag unlock_wheel3_save{"unlock_wheel3_save"};
inline constexpr Flag unlock_wheel4_save{"unlock_wheel4_save"};
inline constexpr Flag unlock_wheel5_save{"unlock_wheel5_save"};
inline constexpr Flag unlock_wheel6_save{"unlock_wheel6_save"};
inline constexpr Flag unlock_spoiler2_save{"unlock_spoiler2_save"};
inline constexpr Flag unlock_spoiler3_save{"unlock_spoiler3_save"};

// Houses.
inline constexpr Flag purchased_house1_save{"purchased_house1_save"};
inline constexpr Flag purchased_house2_save{"purchased_house2_save"};
inline constexpr Flag purchased_house3_save{"purchased_house3_save"};
inline constexpr Flag sentence_buy_house_save{"sentence_buy_house_save"};

// Hint prompts.
inline constexpr Flag startPrompt_save{"startPrompt_save"};
inline constexpr Flag nearcarPrompt_save{"nearcarPrompt_save"};
inline constexpr Flag lostMyCarPrompt_save{"lostMyCarPrompt_save"};

// Rating: survives the new-game reset.
inline constexpr Flag no_rating_save{"no_rating_save"};

// Reading with the default when absent, writing, and presence flags.
int Read(const Key<int>& key);
float Read(const Key<float>& key);
std::string Read(const Key<std::string_view>& key);
bool Has(const Flag& key);
void Raise(const Flag& key);  // writes the int 1

}  // namespace keys
