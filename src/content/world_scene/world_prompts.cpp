// The hint prompt window of the game screen and the words of its ten prompts,
// in English and Russian. The window sits in the upper middle of the screen,
// under the car finder's error panel and clear of the controls at the sides
// and bottom; it lets the city show through.
#include "content/driving_controls/control_widgets.h"
#include "content/world_scene/world_parts.h"
#include "flow/UIGame_promt.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace content::world {
namespace {

using eng::GameObject;
using game::UIGame_promt;

// An alpha of 0.62 lets about 38 percent of the picture behind come through, while the dark tint
// keeps the words readable.
constexpr eng::Color kWindowFill{0.06f, 0.08f, 0.12f, 0.62f};
// A fraction of the holder's size, with y counted from the bottom. On a screen 1080 units high the
// window's centre lies 648 units up, and with a height of 250 it spans 523 to 773.
constexpr eng::Vector2 kWindowAnchor{0.5f, 0.6f};
constexpr eng::Vector2 kWindowSize{980, 250};

// Fills only the text fields; it neither picks a language nor shows a window. Eight pairs of
// titles serve ten prompts, because the three house purchases share one. Keys, rates and totals
// are typed into the sentences, so a change to any of them elsewhere has to be repeated here by
// hand, in both languages.
void WritePrompts(UIGame_promt& p) {
  p.prompt_startgame_en_name = "Welcome to the city";
  p.prompt_startgame_ru_name = "Добро пожаловать в город";
  // Adjacent literals join into one string, so the space that ends the first piece is the only gap
  // before the next sentence. The other split texts rely on the same thing.
  p.prompt_startgame_en_content =
      "Walk with the joystick at the bottom left (W A S D on a keyboard) and jump with the jump button (Space). "
      "Drag on the right half of the screen to look around. Your car is parked just ahead: walk up to it.";
  p.prompt_startgame_ru_content =
      "Ходи джойстиком слева внизу (W A S D на клавиатуре), прыгай кнопкой прыжка (Space). "
      "Веди пальцем по правой половине экрана, чтобы осмотреться. Твоя машина стоит впереди: подойди к ней.";

  p.prompt_first_nearcar_en_name = "Your car";
  p.prompt_first_nearcar_ru_name = "Твоя машина";
  p.prompt_first_nearcar_en_content =
      "Press the get-in button (F) to take the wheel. Drive with the pedals (W and S), steer with the arrows "
      "(A and D), hold the hand brake (Space) to slide, and sound the horn with its button on the right (H).";
  p.prompt_first_nearcar_ru_content =
      "Нажми кнопку посадки (F), чтобы сесть за руль. Газ и тормоз — педали (W и S), руль — стрелки "
      "(A и D), ручник (Space) для заноса, сигнал — кнопка справа (H).";

  p.prompt_sentence_buy_house_en_name = "Houses for sale";
  p.prompt_sentence_buy_house_ru_name = "Дома на продажу";
  p.prompt_sentence_buy_house_en_content =
      "Three homes are now for sale: a country house, a city apartment and a dorm room. Find their sellers, "
      "stand beside one and press the buy button. A home you own pays you money every minute.";
  p.prompt_sentence_buy_house_ru_content =
      "Теперь продаются три жилья: загородный дом, квартира в городе и комната в общежитии. Найди продавцов, "
      "встань рядом и нажми кнопку покупки. Своё жильё каждую минуту приносит деньги.";

  p.prompt_purchasedhouse_en_name = "A home of your own";
  p.prompt_purchasedhouse_ru_name = "Своё жильё";
  // The numbers 1 to 3 follow the order in which the sale prompt above lists the homes: country
  // house, apartment, dorm room. Their rates of 100, 60 and 40 come to 200 a minute for a player
  // who owns all three.
  p.prompt_purchasedhouse1_en_content =
      "The country house is yours. It earns you 100 money a minute, even while you drive around.";
  p.prompt_purchasedhouse1_ru_content =
      "Загородный дом твой. Он приносит 100 денег в минуту, даже пока ты катаешься по городу.";
  p.prompt_purchasedhouse2_en_content =
      "The city apartment is yours. It earns you 60 money a minute, even while you drive around.";
  p.prompt_purchasedhouse2_ru_content =
      "Квартира в городе твоя. Она приносит 60 денег в минуту, даже пока ты катаешься по городу.";
  p.prompt_purchasedhouse3_en_content =
      "The dorm room is yours. It earns you 40 money a minute, even while you drive around.";
  p.prompt_purchasedhouse3_ru_content =
      "Комната в общежитии твоя. Она приносит 40 денег в минуту, даже пока ты катаешься по городу.";

  p.prompt_lostmycar_en_name = "Lost your car?";
  p.prompt_lostmycar_ru_name = "Потерял машину?";
  p.prompt_lostmycar_en_content =
      "Press the car finder at the top left (T) and your car waits for you on the nearest road. "
      "Stand close to a road for it to work.";
  p.prompt_lostmycar_ru_content =
      "Нажми поиск машины слева вверху (T), и машина будет ждать тебя на ближайшей дороге. "
      "Для этого стой недалеко от дороги.";

  p.prompt_secretpack_en_name = "A secret pack";
  p.prompt_secretpack_ru_name = "Секретный пакет";
  // The total of 20 is stated again in the halfway and complete prompts, so a new total means
  // editing all three.
  p.prompt_secretpack_en_content =
      "You found the first of 20 secret packs hidden around the city. Collect them all to unlock the nitro.";
  p.prompt_secretpack_ru_content =
      "Ты нашёл первый из 20 секретных пакетов, спрятанных по городу. Собери все, чтобы открыть нитро.";

  p.prompt_secretpack_half_en_name = "Halfway there";
  p.prompt_secretpack_half_ru_name = "Половина пути";
  // The halfway figures must add up to the total: 10 found and 10 to go make 20. The Russian text
  // spells the total as a word at its end, so a search for the digits misses it.
  p.prompt_secretpack_half_en_content = "10 secret packs found, 10 to go. The nitro is waiting at 20.";
  p.prompt_secretpack_half_ru_content = "Найдено 10 секретных пакетов, осталось 10. Нитро ждёт на двадцатом.";

  p.prompt_secretpack_complete_en_name = "Nitro unlocked";
  p.prompt_secretpack_complete_ru_name = "Нитро открыто";
  p.prompt_secretpack_complete_en_content =
      "All 20 secret packs are yours. Hold the boost button while driving (Shift) to fire the nitro.";
  p.prompt_secretpack_complete_ru_content =
      "Все 20 секретных пакетов собраны. Держи кнопку ускорения за рулём (Shift), чтобы включить нитро.";
}

// Adds a text box to the window, covering the part between the min and max fractions, less the
// fixed insets. The returned reference is to a component on the new child, which the caller stores
// in the prompt.
eng::Text& WindowText(GameObject& window, const char* name, eng::Vector2 min, eng::Vector2 max, float size,
                      eng::FontStyle style) {
  GameObject* go = GameObject::Create(name, &window.transform());
  go->AddComponent<eng::RectTransform>()->Stretch(min, max, 30, 14, 30, 14);
  auto* t = go->AddComponent<eng::Text>();
  t->SetFontSize(size);
  // With best fit on, the size passed in is also the upper limit: the title can shrink from 44 to
  // 20 and the body from 32 to 20, so that a longer translation still has a chance to fit its box.
  t->settings.bestFit = true;
  t->settings.minSize = 20;
  t->settings.maxSize = size;
  t->fontStyle = style;
  t->shadow = true;
  return *t;
}

}  // namespace

// The holder carries the sound source and the prompt component, while the window is a child of it,
// so hiding the window does not switch off the component that has to show it again.
UIGame_promt& BuildPromptWindow(GameObject& screenRoot, GameObject& garageController) {
  // The holder stays active so that it can always be found by name.
  GameObject* holder = GameObject::Create("UI_game_prompt", &screenRoot.transform());
  // Filling the whole parent makes the window's anchor a fraction of the full screen area.
  holder->AddComponent<eng::RectTransform>()->Stretch();
  auto* source = holder->AddComponent<eng::AudioSource>();
  // Zero blend plays the notification flat, equally loud wherever the listener stands.
  source->spatialBlend = 0;
  auto* prompt = holder->AddComponent<UIGame_promt>();
  prompt->garage_controller = &garageController;
  prompt->promptNotification = eng::ClipLibrary::Get("notify");

  GameObject& window = widgets::Backdrop(*holder, "prompt_window",
                                         {widgets::Shape::Rounded, kWindowFill, kWindowAnchor, kWindowSize, {0, 0}});
  window.GetComponent<eng::Image>()->raycastTarget = false;  // touches pass through to the camera
  prompt->prompt_window = &window;
  // The title takes the top 0.28 of the window, 70 of its 250 units, and the body the lower 0.74,
  // 185 units. The boxes overlap by 5 units, which their insets more than cover.
  prompt->prompt_name_text = &WindowText(window, "prompt_name_text", {0, 0.72f}, {1, 1}, 44, eng::FontStyle::Bold);
  prompt->prompt_content_text =
      &WindowText(window, "prompt_content_text", {0, 0}, {1, 0.74f}, 32, eng::FontStyle::Normal);
  WritePrompts(*prompt);
  return *prompt;
}

}  // namespace content::world
