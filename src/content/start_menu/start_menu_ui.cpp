// The menu's panels on one canvas. Main: the title at the top left, the
// buttons and the advice on the right, both panels pivoting on the right
// edge. Choice: a header and an icon button under each character. Name: a
// header, the name field, its error line and the select button. Desktop keys
// work every button; they are silent while the name field has the keyboard.
#include "content/driving_controls/control_widgets.h"
#include "content/driving_controls/keyboard_controls.h"
#include "content/start_menu/start_menu_parts.h"
#include "flow/Start_game.h"
#include "flow/UI_ratio_size_startmenu.h"
#include "flow/save_keys.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_keyboard.h"

namespace content::start_menu {
namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::Vector2;
using game::Start_game;
using widgets::Shape;

// The alpha values below 1 let the stage show through the panels and buttons.
constexpr eng::Color kPanelFill{0.06f, 0.07f, 0.1f, 0.6f};
constexpr eng::Color kButtonFill{0.94f, 0.55f, 0.12f, 0.92f};
constexpr eng::Color kQuietFill{0.2f, 0.24f, 0.32f, 0.9f};

// The language the menu is about to show: the stored one, else the device's.
bool MenuSpeaksRussian() {
  // The language is stored as a float in which 1 means Russian. Any other stored value gives false
  // without asking the device.
  if (eng::Prefs::HasKey(keys::language)) return eng::Prefs::GetFloat(keys::language) == 1.0f;
  return eng::UsesRussianInterface(eng::Device::systemLanguage());
}

// The panel covers its whole parent and draws nothing itself, so its children's anchors are
// fractions of the full canvas.
GameObject& Panel(GameObject& parent, const char* name) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<eng::RectTransform>()->Stretch();
  return *go;
}

// A text element of the given rectangle, aligned as asked.
eng::Text& Words(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  // The element is created without any text; the builders hand it to Start_game through its
  // fields.
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<eng::RectTransform>()->Anchor(anchor, size, position);
  auto* t = go->AddComponent<eng::Text>();
  t->SetFontSize(fontSize);
  t->SetAlignment(alignment);
  t->fontStyle = eng::FontStyle::Bold;
  t->outline = true;
  return *t;
}

// keyHint is only the text drawn on the button, while key and alternative are what gets bound, so
// change them together. Leaving out the last value gives no second key.
struct ButtonSpec {
  const char* name;
  Vector2 anchor, size, position;
  const char* keyHint;
  KeyCode key, alternative = KeyCode::None;
};

// A rounded button with a label set by the menu, bound to a key.
eng::Button& MenuButton(GameObject& parent, KeyboardControls& keys, const ButtonSpec& s, eng::Color fill,
                        std::function<void()> onClick, eng::Text** label) {
  // The label is returned through the pointer so that the caller can store it in the menu; a null
  // pointer gives a button without one.
  GameObject& go = widgets::Backdrop(parent, s.name, {Shape::Rounded, fill, s.anchor, s.size, s.position});
  if (label) *label = &widgets::Label(go, "", 46);
  widgets::KeyHint(go, s.keyHint);
  auto* b = go.AddComponent<eng::Button>();
  b->onClick = std::move(onClick);
  keys.Bind(b, s.key, s.alternative);
  return *b;
}

void MainPanel(GameObject& canvas, Start_game& menu, KeyboardControls& keys, game::UI_ratio_size_startmenu& ratio) {
  GameObject& main = Panel(canvas, "UI_main_start");
  menu.UI_main_start = &main;
  // The title takes the width the right-hand panels leave, shrinking on tablets.
  eng::Text& title = Words(main, "text_game_name", {0, 1}, {1100, 160}, {620, -130}, 96, eng::TextAnchor::MiddleLeft);
  // Replaces the fixed rectangle passed to Words. The title now lies 50 to 210 units below the
  // top, 70 from the left edge and 720 from the right. The canvas is always 1080 high, so a 16:9
  // screen leaves it 1920 - 790 = 1130 units of width and a 4:3 screen 1440 - 790 = 650.
  title.GetComponent<eng::RectTransform>()->Stretch({0, 1}, {1, 1}, 70, -210, 720, 50);
  // Without wrapping, a long title has to shrink, between sizes 96 and 40, instead of breaking
  // into a second line.
  title.settings.wrap = false;
  title.settings.bestFit = true;
  title.settings.minSize = 40;
  title.settings.maxSize = 96;
  menu.text_game_name = &title;

  GameObject& buttons = widgets::Backdrop(main, "right_panel_main", {Shape::Rounded, kPanelFill, {1, 0.64f}, {560, 440}, {-330, 0}});
  auto* rt = buttons.GetComponent<eng::RectTransform>();
  // Moving the pivot to the right edge changes what the position measures, so it is set again
  // below. The -50 keeps the margin that the centred position gave: -330 plus half of 560 is -50.
  rt->pivot = {1, 0.5f};
  rt->SetAnchoredPosition({-50, 0});
  eng::Text* label = nullptr;
  // The three rows are 135 apart and 110 high, which leaves gaps of 25 and fills 380 of the
  // panel's 440 units.
  MenuButton(buttons, keys, {"button_continue", {0.5f, 0.5f}, {480, 110}, {0, 135}, "C", KeyCode::C}, kQuietFill,
             eng::Call(&menu, &Start_game::ButtonContinueGame), &label);
  menu.text_button_continue = label;
  MenuButton(buttons, keys, {"button_newgame", {0.5f, 0.5f}, {480, 110}, {0, 0}, "N", KeyCode::N}, kButtonFill,
             eng::Call(&menu, &Start_game::ButtonNewGame), &label);
  menu.text_button_newgame = label;
  MenuButton(buttons, keys, {"button_othergames", {0.5f, 0.5f}, {480, 110}, {0, -135}, "O", KeyCode::O}, kQuietFill,
             eng::Call(&menu, &Start_game::ButtonOtherGames), &label);
  menu.text_button_othergames = label;
  ratio.right_panel_main = &buttons;

  GameObject& advice = widgets::Backdrop(main, "right_panel_advice", {Shape::Rounded, kPanelFill, {1, 0.2f}, {820, 250}, {0, 0}});
  rt = advice.GetComponent<eng::RectTransform>();
  rt->pivot = {1, 0.5f};
  rt->SetAnchoredPosition({-50, 0});
  // The text spans 25 to 665 of the panel's 820 units and the next button 675 to 795, so widening
  // either makes them overlap. Best fit takes up the differing lengths of the tips and their
  // translations.
  eng::Text& tip = Words(advice, "text_advice", {0, 0.5f}, {640, 210}, {345, 0}, 34, eng::TextAnchor::MiddleLeft);
  tip.fontStyle = eng::FontStyle::Normal;
  tip.settings.bestFit = true;
  tip.settings.minSize = 20;
  tip.settings.maxSize = 34;
  menu.text_advice = &tip;
  GameObject& next = widgets::Backdrop(advice, "button_next_advice", {Shape::Round, kButtonFill, {1, 0.5f}, {120, 120}, {-85, 0}});
  widgets::Icon(next, "arrow", 0.45f);
  widgets::KeyHint(next, "A");
  auto* nextButton = next.AddComponent<eng::Button>();
  nextButton->onClick = eng::Call(&menu, &Start_game::ButtonNextAdvice);
  keys.Bind(nextButton, KeyCode::A);
  ratio.right_panel_advice = &advice;
}

void ChoicePanel(GameObject& canvas, Start_game& menu, KeyboardControls& keys) {
  GameObject& choice = Panel(canvas, "UI_choose_character");
  menu.UI_choose_character = &choice;
  menu.text_choose_character = &Words(choice, "text_choose_character", {0.5f, 1}, {1200, 140}, {0, -110}, 80);
  struct Choice {
    ButtonSpec button;
    // Handed to ButtonChoose as it is: 1 from the man's button, 2 from the woman's.
    int sexual;
  };
  // The anchors lie 0.105 of the width to either side of the middle, mirrored like the characters
  // on the stage.
  const Choice choices[] = {
      {{"button_choose_man", {0.395f, 0.12f}, {170, 170}, {0, 0}, "1 / ←", KeyCode::Alpha1, KeyCode::LeftArrow}, 1},
      {{"button_choose_woman", {0.605f, 0.12f}, {170, 170}, {0, 0}, "2 / →", KeyCode::Alpha2, KeyCode::RightArrow}, 2},
  };
  for (const Choice& c : choices) {
    // The empty position puts the button's centre exactly on its anchor.
    GameObject& go = widgets::Backdrop(choice, c.button.name, {Shape::Round, kButtonFill, c.button.anchor, c.button.size, {}});
    widgets::Icon(go, "circle", 0.22f, 0, {1, 1, 1, 1});  // a head
    widgets::Icon(go, "rounded", 0.4f, 0, {1, 1, 1, 0.9f});
    widgets::KeyHint(go, c.button.keyHint);
    auto* b = go.AddComponent<eng::Button>();
    b->onClick = eng::Call(&menu, &Start_game::ButtonChoose, c.sexual);
    keys.Bind(b, c.button.key, c.button.alternative);
  }
}

void NamePanel(GameObject& canvas, Start_game& menu, KeyboardControls& keys) {
  GameObject& name = Panel(canvas, "UI_choose_character_name");
  menu.UI_choose_character_name = &name;
  // Set right of the middle because the close-up views put the character on the left. The height
  // matters too: the box's lower edge is at 0.64 * 1080 - 280, about 411, just above the screen
  // keyboard, which reaches up to 380.
  GameObject& box = widgets::Backdrop(name, "name_box", {Shape::Rounded, kPanelFill, {0.72f, 0.64f}, {820, 560}, {}});
  menu.text_header_choose_name = &Words(box, "text_header_choose_name", {0.5f, 1}, {760, 120}, {0, -85}, 64);

  GameObject& field = widgets::Backdrop(box, "name_field", {Shape::Rounded, {0.95f, 0.95f, 0.97f, 0.95f}, {0.5f, 0.5f}, {700, 110}, {0, 40}});
  GameObject* shown = GameObject::Create("text", &field.transform());
  // Insets the text by 26 units at the sides and 8 above and below, so it does not touch the
  // field's rounded edge.
  shown->AddComponent<eng::RectTransform>()->Stretch({0, 0}, {1, 1}, 26, 8, 26, 8);
  auto* text = shown->AddComponent<eng::Text>();
  text->SetFontSize(50);
  text->SetAlignment(eng::TextAnchor::MiddleLeft);
  // A name stays on one line however long it grows.
  text->settings.wrap = false;
  text->color = {0.1f, 0.1f, 0.14f, 1};
  auto* input = field.AddComponent<eng::InputField>();
  input->textComponent = text;
  input->caretColor = {0.1f, 0.1f, 0.14f, 1};
  menu.name_field = input;

  eng::Text& error = Words(box, "input_error_text", {0.5f, 0.5f}, {700, 70}, {0, -55}, 40);
  // The menu gets both the object and, on the next line, its text component.
  menu.input_error_text = &error.gameObject();
  menu.text_error_name = &error;

  eng::Text* label = nullptr;
  MenuButton(box, keys, {"button_name_select", {0.5f, 0}, {420, 110}, {0, 100}, "Enter", KeyCode::Return},
             kButtonFill, eng::Call(&menu, &Start_game::ButtonStartGame), &label);
  menu.text_button_name_select = label;

  // The game's own keyboard along the bottom, for a player without one.
  GameObject* board = GameObject::Create("screen_keyboard", &name.transform());
  // Both anchors sit on the bottom edge, so the insets of 10 and -380 make a strip from 10 to 380
  // units above it, across 84% of the width. A taller strip would run into the name box.
  board->AddComponent<eng::RectTransform>()->Stretch({0.08f, 0}, {0.92f, 0}, 0, 10, 0, -380);
  auto* keyboard = board->AddComponent<eng::ScreenKeyboard>();
  // Chosen before Build is called, from the same language rule as the menu's texts, so that a
  // Russian player gets Cyrillic keys.
  keyboard->layout = MenuSpeaksRussian() ? eng::ScreenKeyboard::Layout::Cyrillic : eng::ScreenKeyboard::Layout::Latin;
  keyboard->Build();
}

}  // namespace

// The keyboard controls and the ratio component are created before the panels, because the panel
// builders bind their buttons to the first and MainPanel gives its two right-hand panels to the
// second.
void BuildMenuUi(Start_game& menu) {
  GameObject* root = GameObject::Create("MenuCanvas");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  // Scaling follows the height alone: the canvas is 1080 units high on every screen and only its
  // width varies, 1920 at 16:9 and 1440 at 4:3. The vertical sums in the panels rely on this.
  canvas->matchWidthOrHeight = 1.0f;
  auto* keys = root->AddComponent<KeyboardControls>();
  auto* ratio = root->AddComponent<game::UI_ratio_size_startmenu>();
  ratio->ratio_type = 2;
  MainPanel(*root, menu, *keys, *ratio);
  ChoicePanel(*root, menu, *keys);
  NamePanel(*root, menu, *keys);
}

}  // namespace content::start_menu
