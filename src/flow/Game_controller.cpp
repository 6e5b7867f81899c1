#include "flow/Game_controller.h"

#include <cmath>
#include <optional>
#include <string>

#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "vehicle/GameControl.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"

namespace game {

using eng::Prefs;
using eng::Vector3;

// Wheel set 6 has a drop in the world too; once found it goes like the others.
const Game_controller::FoundDrop Game_controller::kFoundDrops[6] = {
    {keys::unlock_wheel3_save.name, "Drop_wheel03"},     {keys::unlock_wheel4_save.name, "Drop_wheel04"},
    {keys::unlock_wheel5_save.name, "Drop_wheel05"},     {keys::unlock_spoiler2_save.name, "Drop_spoiler02"},
    {keys::unlock_spoiler3_save.name, "Drop_spoiler03"}, {keys::unlock_wheel6_save.name, "Drop_wheel06"},
};

namespace {

// The stored value, or the fallback when the key is absent; a stored value
// gets `raise` added (stored heights come back raised). A value that is not
// a finite float (NaN, an infinity, a REAL beyond the float range, a value
// of another type) counts as absent: kept, it would leave the car or the
// player nowhere for good.
float StoredOr(const keys::Key<float>& key, float raise = 0.0f) {
  if (!Prefs::HasKey(key)) return key.fallback;
  if (std::optional<float> v = Prefs::FindFloat(key); v && std::isfinite(*v)) return *v + raise;
  std::string line = "stored ";
  line.append(key.name).append(" is not a finite float; using the default");
  eng::Log(line);
  return key.fallback;
}

// A stored height above the highest counts as fallen: put back at the usual
// height over the same place.
float StoredHeightOr(const keys::Key<float>& key) {
  const float y = StoredOr(key, 0.5f);
  return y > Game_controller::kHighestHeight ? Game_controller::kPutBackHeight : y;
}

// Outside the bounds, or not a place at all (NaN).
bool Outside(const Vector3& p) {
  return !(p.x >= Game_controller::kBoundsMinX && p.x <= Game_controller::kBoundsMaxX &&
           p.z >= Game_controller::kBoundsMinZ && p.z <= Game_controller::kBoundsMaxZ);
}

bool Fallen(const Vector3& p, float fallenBelow) {
  return !(p.y >= fallenBelow && p.y <= Game_controller::kHighestHeight);
}

// Moves an object that may carry a rigid body; a body put somewhere else
// does not carry its old motion (a falling car would hit the ground again).
void PutAt(eng::GameObject& go, const Vector3& position) {
  go.transform().SetLocalPosition(position);
  if (auto* body = go.GetComponent<eng::Rigidbody>(); body && !body->isKinematic()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

void Game_controller::Awake() {
  main_game_player = main_character_man;
  main_camera->GetComponent<PlayerCamera>()->target = &main_character_man->transform();
  RestoreCar();
  StartOnGround(*main_game_car, kCarRescuePoint);
  const int incar = Prefs::HasKey(keys::player_incar) ? Prefs::GetInt(keys::player_incar) : 0;
  point_player_spawn_near_car = eng::GameObject::Find("carpoint_player_spawn");
  RestorePlayer(incar);
  if (incar == 0) StartOnGround(*main_game_player, kPlayerRescuePoint);
  SetActive(button_find_teleport_car, false);
  horn_2->Stop();
  RemoveFoundDrops();
  StartCoroutine(Save_money_diamond());
  StartCoroutine(Check_player_position());
  StartCoroutine(Check_player_and_car_distance());
  panelErrorFindCarActive = false;
  SetActive(ui_panel_error_find_car, false);
}

void Game_controller::RestoreCar() {
  maincar_position = {StoredOr(keys::maincar_posX), StoredHeightOr(keys::maincar_posY),
                      StoredOr(keys::maincar_posZ)};
  maincar_rotation.y = StoredOr(keys::maincar_rotY);
  eng::Transform& car = main_game_car->transform();
  car.SetLocalPosition(maincar_position);
  car.SetLocalEulerAngles({0, maincar_rotation.y, 0});
}

void Game_controller::RestorePlayer(int incar) {
  player_position = {StoredOr(keys::player_posX), StoredHeightOr(keys::player_posY),
                     StoredOr(keys::player_posZ)};
  player_rotation.y = StoredOr(keys::player_rotY);
  eng::Transform& player = main_game_player->transform();
  if (incar == 1) {
    player.SetPosition(point_player_spawn_near_car->transform().position());
    player.SetEulerAngles({0, maincar_rotation.y, 0});
  } else if (incar == 0) {
    player.SetLocalPosition(player_position + Vector3{0, 0.5f, 0});
    player.SetLocalEulerAngles({0, player_rotation.y, 0});
  }
}

void Game_controller::RemoveFoundDrops() {
  for (const FoundDrop& drop : kFoundDrops) {
    if (!Prefs::HasKey(drop.key)) continue;
    temp_drop_object = eng::GameObject::Find(drop.object);
    if (temp_drop_object) eng::Destroy(temp_drop_object.get());
  }
}

void Game_controller::Update() {
  const float dt = eng::Time::deltaTime;
  main_camera_rotation = main_camera->transform().localEulerAngles();
  const Vector3 car = main_game_car->transform().position();
  eng::Transform& icon = minimap_car_icon->transform();
  icon.SetLocalPosition({car.x, kMinimapHeight, car.z});
  icon.SetLocalEulerAngles({0, main_camera_rotation.y, 0});
  SetActive(minimap_car_icon, !AIContoller::manager->vehicleCamera->enabled());
  CountDownDisplays(dt);
}

void Game_controller::CountDownDisplays(float dt) {
  if (visible_button_teleport) {
    visible_button_telep_timer += dt;
    if (visible_button_telep_timer >= 10.0f) {
      visible_button_telep_timer = 0;
      visible_button_teleport = false;
    }
  }
  if (visible_animation_backflash_car) {
    visible_animation_backflash_car_timer += dt;
    SetActive(minimap_car_backflash, true);
    if (visible_animation_backflash_car_timer >= 5.0f) {
      visible_animation_backflash_car_timer = 0;
      visible_animation_backflash_car = false;
    }
  } else {
    SetActive(minimap_car_backflash, false);
  }
  if (panelErrorFindCarActive) {
    SetActive(ui_panel_error_find_car, true);
    panelErrorFindCarActive_timer += dt;
    if (panelErrorFindCarActive_timer > 5.0f) {
      panelErrorFindCarActive_timer = 0;
      SetActive(ui_panel_error_find_car, false);
      panelErrorFindCarActive = false;
    }
  }
}

float Game_controller::PlayerToCarDistance() const {
  return eng::Vec3::Distance(main_game_player->transform().position(), main_game_car->transform().position());
}

// A fallen object goes back up over the same place, one outside the bounds
// to the fixed rescue point; so does a fallen one with no ground below the
// place it would go back to (nothing there, it would fall again for good;
// water, it would restart the level or stand on the sea).
void Game_controller::Rescue(eng::GameObject& go, const Vector3& was, float fallenBelow,
                             const Vector3& rescuePoint) {
  if (Fallen(was, fallenBelow)) {
    const Vector3 back{was.x, kPutBackHeight, was.z};
    PutAt(go, !Outside(was) && GroundBelow(go, back) ? back : rescuePoint);
  }
  if (Outside(was)) PutAt(go, rescuePoint);
}

// Whether the first solid collider a ray down from `from` meets, other than
// `go`'s own, is ground rather than water.
bool Game_controller::GroundBelow(eng::GameObject& go, const Vector3& from) {
  Vector3 origin = from;
  eng::RaycastHit hit;
  for (int own = 0; own < 8; ++own) {
    if (!eng::Physics::Raycast(origin, {0, -1, 0}, hit, 1000.0f, eng::LayerMask::All,
                               eng::QueryTriggerInteraction::Ignore))
      return false;
    if (&hit.collider->transform().root() != &go.transform().root()) return !hit.collider->CompareTag("Water");
    origin = hit.point - Vector3{0, 0.01f, 0};
  }
  return false;
}

// A restored place over water or over nothing would restart the level or
// fall at once, at every start: such an object starts at its rescue point.
void Game_controller::StartOnGround(eng::GameObject& go, const Vector3& rescuePoint) {
  const Vector3 at = go.transform().position();
  if (!GroundBelow(go, {at.x, kHighestHeight, at.z})) PutAt(go, rescuePoint);
}

void Game_controller::SaveWallet() const {
  Prefs::Group group;
  Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
  Prefs::SetInt(keys::goldparts_save, Garage_controller::gold_parts);
}

void Game_controller::SavePlayerFields() const {
  Prefs::Group group;
  Prefs::SetFloat(keys::player_posX, player_position.x);
  Prefs::SetFloat(keys::player_posY, player_position.y);
  Prefs::SetFloat(keys::player_posZ, player_position.z);
  Prefs::SetFloat(keys::player_rotY, player_rotation.y);
}

void Game_controller::SaveCarFields() const {
  Prefs::Group group;
  Prefs::SetFloat(keys::maincar_posX, maincar_position.x);
  Prefs::SetFloat(keys::maincar_posY, maincar_position.y);
  Prefs::SetFloat(keys::maincar_posZ, maincar_position.z);
  Prefs::SetFloat(keys::maincar_rotY, maincar_rotation.y);
}

eng::Routine Game_controller::Save_money_diamond() {
  for (;;) {
    co_await eng::WaitForSeconds(2.0f);
    SaveWallet();
  }
}

eng::Routine Game_controller::Check_player_position() {
  for (;;) {
    co_await eng::WaitForSeconds(2.5f);
    eng::GameObject& player = *main_game_player;
    // Not "within 6 m" also takes a distance that is no number at all.
    if (!(PlayerToCarDistance() <= kNearCarDistance)) {
      player_position = player.transform().localPosition();
      player_rotation = player.transform().localEulerAngles();
      Rescue(player, player_position, kPlayerRescueHeight, kPlayerRescuePoint);
    }
    if (GameControl::driving) {
      Prefs::SetInt(keys::player_incar, 1);
    } else {
      Prefs::Group group;
      SavePlayerFields();
      Prefs::SetInt(keys::player_incar, 0);
      eng::Log("save_player_position");
    }

    eng::GameObject& car = *main_game_car;
    maincar_position = car.transform().localPosition();
    maincar_rotation = car.transform().localEulerAngles();
    Rescue(car, maincar_position, kCarRescueHeight, kCarRescuePoint);
    SaveCarFields();
    eng::Log("save_car_position");
  }
}

eng::Routine Game_controller::Check_player_and_car_distance() {
  for (;;) {
    co_await eng::WaitForSeconds(2.0f);
    if (PlayerToCarDistance() > kFarCarDistance && player_position.y > 15.0f) {
      if (!visible_button_teleport) SetActive(button_find_teleport_car, true);
      if (!keys::Has(keys::lostMyCarPrompt_save)) {
        UIGame_promt::prompt_active = true;
        UIGame_promt::prompt_stopactive = true;
        UIGame_promt::prompt_nomber = kLostCarPrompt;
        keys::Raise(keys::lostMyCarPrompt_save);
      }
    } else {
      SetActive(button_find_teleport_car, false);
    }
  }
}

void Game_controller::ButtonTeleportMainCar() {
  near_teleport_points.clear();
  const Vector3 camera = main_camera->transform().position();
  for (const auto& point : teleport_points) {
    const float d = eng::Vec3::Distance(camera, point->position());
    if (d > kFinderMinDistance && d < kFinderMaxDistance) near_teleport_points.push_back(point);
  }
  if (near_teleport_points.empty()) {
    panelErrorFindCarActive = true;
    return;
  }
  const auto& chosen = near_teleport_points[eng::Random::Range(0, int(near_teleport_points.size()))];
  PutAt(*main_game_car, chosen->position());
  main_game_car->transform().SetLocalRotation(chosen->localRotation());
  near_teleport_points.clear();
  visible_button_teleport = true;
  visible_animation_backflash_car = true;
  StartCoroutine(DelayHorn());
}

eng::Routine Game_controller::DelayHorn() {
  co_await eng::WaitForSeconds(1.0f);
  horn->Play();
}

void Game_controller::HornOn() { horn_2->Play(); }
void Game_controller::HornOff() { horn_2->Stop(); }

void Game_controller::OnApplicationQuit() {
  Prefs::Group group;
  SaveWallet();
  SavePlayerFields();
  SaveCarFields();
}

}  // namespace game
