/*
 * Answers the player's contact by raising a stored flag, filling the prompt display's static
 * fields and destroying its own object. The flag outlives the run, so Start can remove a trigger
 * that was already used.
 */
#include "flow/Prompts_trigger_controller.h"

#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

namespace game {
namespace {

constexpr int kStartPrompt = 0;
constexpr int kNearCarPrompt = 1;

}  // namespace

void Prompts_trigger_controller::Start() {
  if ((prompt_nomber == kStartArea && keys::Has(keys::startPrompt_save)) ||
      (prompt_nomber == kNearCar && keys::Has(keys::nearcarPrompt_save)))
    eng::Destroy(&gameObject());
}

void Prompts_trigger_controller::OnTriggerStay(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (prompt_nomber == kStartArea) {
    // Checked again because the flag may have been raised since Start, for instance by another
    // trigger of the same kind; the object goes either way.
    if (!keys::Has(keys::startPrompt_save)) {
      keys::Raise(keys::startPrompt_save);
      UIGame_promt::prompt_active = true;
      UIGame_promt::prompt_nomber = kStartPrompt;
    }
    eng::Destroy(&gameObject());
  } else if (prompt_nomber == kNearCar) {
    if (!keys::Has(keys::nearcarPrompt_save)) {
      keys::Raise(keys::nearcarPrompt_save);
      UIGame_promt::prompt_active = true;
      UIGame_promt::prompt_stopactive = true;
      UIGame_promt::prompt_nomber = kNearCarPrompt;
    }
    eng::Destroy(&gameObject());
  }
}

}  // namespace game
