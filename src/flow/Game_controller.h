#pragma once
// The world controller: puts the player's car and character back where the
// last run left them, removes the car parts already found, saves the wallet
// every 2 s and both positions every 2.5 s (and once more at quit), rescues
// a car or character that fell out of the world, offers and runs the car
// finder, keeps the car's minimap icon in place and plays the horn.
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class AudioSource;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class Game_controller : public eng::Component {
 public:
  eng::Ref<eng::GameObject> main_camera;  // carries the PlayerCamera
  eng::Ref<eng::GameObject> main_game_car;
  eng::Ref<eng::GameObject> main_game_player;  // set from main_character_man at world start
  eng::Ref<eng::GameObject> main_character_man;
  eng::Ref<eng::GameObject> minimap_car_icon;
  eng::Ref<eng::GameObject> minimap_car_backflash;
  std::vector<eng::Ref<eng::Transform>> teleport_points;
  std::vector<eng::Ref<eng::Transform>> near_teleport_points;
  eng::Ref<eng::GameObject> button_find_teleport_car;
  eng::Ref<eng::AudioSource> horn;    // played once, 1 s after a car-finder teleport
  eng::Ref<eng::AudioSource> horn_2;  // the horn button's sound
  eng::Vector3 player_position{0, 0, 0};
  eng::Vector3 player_rotation{0, 0, 0};
  eng::Vector3 maincar_position{0, 0, 0};
  eng::Vector3 maincar_rotation{0, 0, 0};
  eng::Vector3 main_camera_rotation{0, 0, 0};
  bool visible_button_teleport = false;
  float visible_button_telep_timer = 0;
  bool visible_animation_backflash_car = false;
  float visible_animation_backflash_car_timer = 0;
  eng::Ref<eng::GameObject> point_player_spawn_near_car;
  eng::Ref<eng::GameObject> temp_drop_object;
  bool panelErrorFindCarActive = false;
  eng::Ref<eng::GameObject> ui_panel_error_find_car;
  float panelErrorFindCarActive_timer = 0;

  // Fixed points and limits of the world.
  static constexpr float kMinimapHeight = -62.3f;
  static constexpr float kPlayerRescueHeight = -10.0f;  // a character below this is put back
  static constexpr float kCarRescueHeight = 10.0f;      // a car below this is put back
  static constexpr float kHighestHeight = 500.0f;       // anything higher counts as fallen too
  static constexpr float kPutBackHeight = 21.0f;
  static constexpr eng::Vector3 kPlayerRescuePoint{676.1f, 21.0f, 857.7f};
  static constexpr eng::Vector3 kCarRescuePoint{686.4f, 21.0f, 855.6f};
  static constexpr float kBoundsMinX = -500, kBoundsMaxX = 2500, kBoundsMinZ = -570, kBoundsMaxZ = 2500;
  static constexpr float kNearCarDistance = 6.0f;   // closer than this the player fields are kept
  static constexpr float kFarCarDistance = 80.0f;   // farther than this the car finder is offered
  static constexpr float kFinderMinDistance = 10.0f, kFinderMaxDistance = 40.0f;  // both excluded
  static constexpr int kLostCarPrompt = 6;

  // The found-part flags and the drop each one removes at world start.
  struct FoundDrop {
    std::string_view key;
    std::string_view object;
  };
  static const FoundDrop kFoundDrops[6];

  // Bound to the on-screen buttons.
  void HornOn();
  void HornOff();
  void ButtonTeleportMainCar();

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  void RestoreCar();
  void RestorePlayer(int incar);
  void RemoveFoundDrops();
  void CountDownDisplays(float dt);

  eng::Routine Save_money_diamond();
  eng::Routine Check_player_position();
  eng::Routine Check_player_and_car_distance();
  eng::Routine DelayHorn();

  void Rescue(eng::GameObject& go, const eng::Vector3& was, float fallenBelow,
              const eng::Vector3& rescuePoint);
  bool GroundBelow(eng::GameObject& go, const eng::Vector3& from);
  void StartOnGround(eng::GameObject& go, const eng::Vector3& rescuePoint);

  void SaveWallet() const;
  void SavePlayerFields() const;
  void SaveCarFields() const;
  float PlayerToCarDistance() const;
};

}  // namespace game
