#pragma once
// What the sale points and the house agent share: about houses 1 … 3, the
// key that marks one bought and the garage controller's flag that starts its
// income; about the speakers, the bubble shown near the camera and their
// removal once it is far.
#include "flow/save_keys.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class GameObject;
}

namespace game {

class Garage_controller;

namespace houses {

inline constexpr int kCount = 3;
inline constexpr float kBubbleDistance = 20, kRemoveDistance = 40;
inline constexpr float kProximityPeriod = 0.5f, kRemovePeriod = 2.5f;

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

// A speaker's proximity routine, forever: wait 0.5 s, then show `bubble` if
// the speaker is less than 20 m from `camera`, else hide it.
eng::Routine ShowBubbleNearCamera(const eng::GameObject& speaker, const eng::Ref<eng::GameObject>& bubble,
                                  const eng::Ref<eng::GameObject>& camera);
// A speaker's removal routine, forever: wait 2.5 s, then remove `button` and
// the speaker if it is more than 40 m from `camera`.
eng::Routine RemoveFarFromCamera(eng::GameObject& speaker, const eng::Ref<eng::GameObject>& button,
                                 const eng::Ref<eng::GameObject>& camera);
// Removes the speaker's button object and the speaker.
void Remove(eng::GameObject& speaker, const eng::Ref<eng::GameObject>& button);

}  // namespace houses
}  // namespace game
