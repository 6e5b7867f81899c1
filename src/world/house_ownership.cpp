#include "world/house_ownership.h"

#include <limits>

#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"

namespace game::houses {

const keys::Flag& PurchasedKey(int house) {
  static constexpr const keys::Flag* kKeys[kCount] = {&keys::purchased_house1_save, &keys::purchased_house2_save,
                                                      &keys::purchased_house3_save};
  return *kKeys[house - 1];
}

bool& IncomeFlag(Garage_controller& garage, int house) {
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
  if (!object) return std::numeric_limits<float>::infinity();
  return eng::Vec3::Distance(self.transform().position(), object->transform().position());
}

}  // namespace game::houses
