/*
 * Helpers of two kinds: lookups that turn a house number into its save key or income flag, and
 * routines that watch the distance between a speaker and the camera. The object helpers accept
 * unset references, so callers need no tests of their own.
 */
#include "world/house_ownership.h"

#include <limits>

#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/routine.h"

namespace game::houses {

// Houses count from 1 and the table from 0, so house 2 reads entry 1. The number is not checked:
// callers must pass 1 to kCount.
const keys::Flag& PurchasedKey(int house) {
  static constexpr const keys::Flag* kKeys[kCount] = {&keys::purchased_house1_save, &keys::purchased_house2_save,
                                                      &keys::purchased_house3_save};
  return *kKeys[house - 1];
}

bool& IncomeFlag(Garage_controller& garage, int house) {
  // Pointers to members let the number pick a field, which is returned by reference so that the
  // caller can set it. The order must match the house numbers.
  static constexpr bool Garage_controller::*kFlags[kCount] = {&Garage_controller::add_money_forPurchaseHouse1,
                                                              &Garage_controller::add_money_forPurchaseHouse2,
                                                              &Garage_controller::add_money_forPurchaseHouse3};
  return garage.*kFlags[house - 1];
}

Garage_controller* GarageOn(const eng::Ref<eng::GameObject>& object) {
  return object ? object->GetComponent<Garage_controller>() : nullptr;
}

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

float DistanceTo(const eng::GameObject& self, const eng::Ref<eng::GameObject>& object) {
  // Infinity fails every "nearer than" test but passes every "farther than" one, which is why the
  // routines below test the camera first.
  if (!object) return std::numeric_limits<float>::infinity();
  return eng::Vec3::Distance(self.transform().position(), object->transform().position());
}

// The references are held across the waits, so the objects they name must outlive the routine;
// callers should pass members, not temporaries.
eng::Routine ShowBubbleNearCamera(const eng::GameObject& speaker, const eng::Ref<eng::GameObject>& bubble,
                                  const eng::Ref<eng::GameObject>& camera) {
  for (;;) {
    co_await eng::WaitForSeconds(kProximityPeriod);
    if (camera) Show(bubble, DistanceTo(speaker, camera) < kBubbleDistance);
  }
}

eng::Routine RemoveFarFromCamera(eng::GameObject& speaker, const eng::Ref<eng::GameObject>& button,
                                 const eng::Ref<eng::GameObject>& camera) {
  for (;;) {
    co_await eng::WaitForSeconds(kRemovePeriod);
    if (camera && DistanceTo(speaker, camera) > kRemoveDistance) Remove(speaker, button);
  }
}

void Remove(eng::GameObject& speaker, const eng::Ref<eng::GameObject>& button) {
  if (button) eng::Destroy(button.get());
  eng::Destroy(&speaker);
}

}  // namespace game::houses
