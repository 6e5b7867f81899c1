#pragma once
// What the sale points and the house agent share about houses 1 … 3: the
// key that marks one bought and the garage controller's flag that starts its
// income.
#include "flow/save_keys.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class Garage_controller;

namespace houses {

inline constexpr int kCount = 3;

// "purchased_house1_save" … "purchased_house3_save".
const keys::Flag& PurchasedKey(int house);
// add_money_forPurchaseHouse1 … 3 of the garage controller.
bool& IncomeFlag(Garage_controller& garage, int house);
// The garage controller on `object`, or none.
Garage_controller* GarageOn(const eng::Ref<eng::GameObject>& object);
// Shows or hides the object when it is set.
void Show(const eng::Ref<eng::GameObject>& object, bool shown);
// Distance from `self` to the object's position; far away when it is unset.
float DistanceTo(const eng::GameObject& self, const eng::Ref<eng::GameObject>& object);

}  // namespace houses
}  // namespace game
