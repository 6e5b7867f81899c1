// The tuning screen: five tabs down the left (wheels, paint, tint,
// suspension, spoiler; keys W, P, I, S, R) and the open tab's items in a
// grid on the right, each a card with its picture, check mark, lock mark
// and select button (keys 1 … 6) carrying the price or the select word.
#include <string>

#include "content/garage/garage_sprites.h"
#include "content/garage/garage_ui.h"
#include "content/garage/ui_kit.h"
#include "garage/Garage_controller.h"
#include "garage/Upgrade_tuning.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace content::garage {
namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::TextAnchor;
using GC = game::Garage_controller;
using UT = game::Upgrade_tuning;
using Obj = eng::Ref<GameObject>;
using TextRef = eng::Ref<eng::Text>;
using namespace ui;

// Anchors are fractions of the parent with y pointing up, and a Box's position is measured from
// there to the widget's centre. Widgets hung from kTop therefore need a negative y and those on
// kBottom a positive one.
constexpr eng::Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};

// One card of a menu; empty members are widgets the item does not have.
struct Item {
  const char* picture;
  // Pointers to members, not to widgets: the tables are written before the widgets exist, and Card
  // fills the named slot of `t` once it has made the widget.
  Obj UT::*ok;
  // Card writes this slot without a null test, so an item must always name it.
  Obj UT::*button;
  TextRef UT::*select = nullptr;      // the select word, or nothing on paid items
  Obj UT::*block = nullptr;         // lock mark
  // Stored only when `price` is set too, because the panel is made just to hold the price.
  Obj UT::*pricePanel = nullptr;    // bought-once items: shown until bought
  TextRef UT::*price = nullptr;       // the price label
  // Lets one picture serve several cards, as "circle" does for four paints.
  eng::Color tint = eng::Color::White();
};

// One tab and the panel it opens. The row's place in the table is the tab's place from the top.
struct Menu {
  const char* name;
  Obj UT::*panel;
  eng::Ref<eng::Image> UT::*icon;
  TextRef UT::*tabLabel;
  TextRef GC::*text;
  const char* english;
  const char* iconArt;
  KeyCode key;
  void (UT::*open)();
};

// Lives only while the screen is built; the click handlers are bound to `t` and `gc`, not to this
// object.
struct Builder {
  UT& t;
  GC& gc;
  Buttons buttons;

  // Makes the card's widgets and writes their addresses into the members of `t` that `item` names.
  // `index` counts from 0 and settles the place in the grid, the object's name and the key.
  void Card(GameObject& panel, const Item& item, int index, std::function<void()> click) {
    // Three to a row: index 4 gives column 1, row 1, so the card's centre is at x 0, y -460. Steps
    // of 270 and 310 leave 20 between cards of 250 by 290.
    const int col = index % 3, row = index / 3;
    const std::string n = std::to_string(index + 1);
    GameObject& card = Panel(panel, std::string("item") + n,
                             {kTop, {250, 290}, {-270 + 270.0f * static_cast<float>(col), -150 - 310.0f * static_cast<float>(row)}},
                             kCard);
    Picture(card, "picture", Art(item.picture), {kTop, {150, 150}, {0, -90}}, item.tint);
    // Adding `index` needs the digit keys to follow one another in KeyCode: index 2 gives Alpha3.
    // The empty hint makes Make show the key's own label. All five menus bind digits from 1 up in
    // the same key set.
    eng::Button& b = buttons.Make(card, "select", {kBottom, {220, 90}, {0, 55}}, kButton, std::move(click),
                                  static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + index), "");
    t.*item.button = &b.gameObject();
    // Starts empty and shares the button's centre with the price.
    if (item.select) t.*item.select = &Label(b.gameObject(), "select_label", "", 38, {kCentre, {180, 70}});
    // Inside the 190 wide area the coin covers x 2 to 50 and the label 57 to 187, so a long price
    // shrinks instead of running into the coin.
    if (item.price) {
      GameObject& price = Area(b.gameObject(), "price", {kCentre, {190, 64}});
      Picture(price, "coin", Art("coin"), {{0, 0.5f}, {48, 48}, {26, 0}});
      t.*item.price = &Label(price, "cost", "0", 40, {{0, 0.5f}, {130, 60}, {122, 0}}, TextAnchor::MiddleLeft);
      if (item.pricePanel) t.*item.pricePanel = &price;
    }
    // An offset of half the size sets the mark flush in the card's top right corner.
    if (item.ok) t.*item.ok = &Picture(card, "ok_corner", Art("check"), {{1, 1}, {70, 70}, {-35, -35}}).gameObject();
    if (item.block) {
      // As large as the card, so it dims the picture and the button alike. It is made after them.
      GameObject& lock = Panel(card, "block_corner", {kCentre, {250, 290}}, {0, 0, 0, 0.55f});
      Picture(lock, "lock", Art("lock"), {kCentre, {110, 110}, {0, 30}});
      t.*item.block = &lock;
    }
  }
};

}  // namespace

// Builds the tabs and their empty panels first, then fills the panels with cards. That order
// matters, because the card loops reach the panels through the members of `t` that the tab loop
// sets.
GameObject& BuildTuningPanel(GameObject& canvas, UT& t, GC& gc, KeyboardControls& keys) {
  GameObject& root = Area(canvas, "ui_tuningpanel", {kCentre, {1920, 1080}});
  // Area gives a fixed size round the centre; stretching it to the parent lets the corner anchors
  // below follow the canvas.
  root.GetComponent<eng::RectTransform>()->Stretch();
  Builder b{t, gc, {keys}};

  // The first row is the menu left open, so moving another row to the top changes the starting
  // tab.
  const Menu menus[] = {
      {"Panel_wheelpanels", &UT::Panel_wheelpanels, &UT::icon_wheel_select, &UT::text_change_wheels, &GC::text_changewheels,
       "change wheels", "wheel1", KeyCode::W, &UT::button_select_menu_changewheels},
      {"Panel_colorpanels", &UT::Panel_colorpanels, &UT::icon_color_select, &UT::text_change_color, &GC::text_changecolors,
       "change color", "paint", KeyCode::P, &UT::button_select_menu_changecolors},
      {"Panel_tintedpanels", &UT::Panel_tintedpanels, &UT::icon_tinted_select, &UT::text_change_tinted,
       &GC::text_changetinted, "tinting the glass", "tint", KeyCode::I, &UT::button_select_menu_changetinted},
      {"Panel_suspenspanels", &UT::Panel_suspenspanels, &UT::icon_suspens_select, &UT::text_change_suspens,
       &GC::text_changesuspension, "suspension", "suspension", KeyCode::S, &UT::button_select_menu_changesuspens},
      {"Panel_spoilerpanels", &UT::Panel_spoilerpanels, &UT::icon_spoiler_select, &UT::text_change_spoiler,
       &GC::text_changespoiler, "spoiler", "spoiler2", KeyCode::R, &UT::button_select_menu_changespoiler},
  };
  GameObject& tabs = Panel(root, "tabs", {{0, 0.5f}, {470, 640}, {265, 20}});
  // The bound has to match the number of rows above.
  for (int i = 0; i < 5; ++i) {
    const Menu& m = menus[i];
    // Tab centres run from y -70 to -570 in steps of 125; at 110 high they leave 15 free at both
    // ends of the 640 high strip.
    eng::Button& tab = b.buttons.Make(tabs, std::string("tab_") + m.name, {kTop, {430, 110}, {0, -70 - 125.0f * static_cast<float>(i)}},
                                      kCard, eng::Call(&t, m.open), m.key, "");
    t.*m.icon = &Picture(tab.gameObject(), "icon", Art(m.iconArt), {{0, 0.5f}, {80, 80}, {55, 0}});
    eng::Text& label = Label(tab.gameObject(), "label", m.english, 38, {{0, 0.5f}, {300, 80}, {255, 0}}, TextAnchor::MiddleLeft);
    t.*m.tabLabel = &label;
    // The tuning object and the garage controller share this one label, so a text set through
    // either replaces the English word.
    gc.*m.text = &label;
    // Hung from the top right corner: a centre at -440 with a width of 820 leaves 30 to the right
    // edge.
    GameObject& panel = Area(root, m.name, {{1, 1}, {820, 800}, {-440, -530}});
    t.*m.panel = &panel;
    // Only the wheels panel starts visible; the others still get their cards below while inactive.
    if (i > 0) panel.SetActive(false);
  }

  // The first wheel has neither price nor lock, the second a price, and the rest both.
  const Item wheels[6] = {
      {"wheel1", &UT::Image_ok_corner_wheel1, &UT::Button_select_wheel1, &UT::text_wheel1_select},
      {"wheel2", &UT::Image_ok_corner_wheel2, &UT::Button_select_wheel2, &UT::text_wheel2_select, nullptr,
       &UT::panel_cost_in_wheel2, &UT::text_cost_moneys_wheel2},
      {"wheel3", &UT::Image_ok_corner_wheel3, &UT::Button_select_wheel3, &UT::text_wheel3_select,
       &UT::Image_block_corner_wheel3, &UT::panel_cost_in_wheel3, &UT::text_cost_moneys_wheel3},
      {"wheel4", &UT::Image_ok_corner_wheel4, &UT::Button_select_wheel4, &UT::text_wheel4_select,
       &UT::Image_block_corner_wheel4, &UT::panel_cost_in_wheel4, &UT::text_cost_moneys_wheel4},
      {"wheel5", &UT::Image_ok_corner_wheel5, &UT::Button_select_wheel5, &UT::text_wheel5_select,
       &UT::Image_block_corner_wheel5, &UT::panel_cost_in_wheel5, &UT::text_cost_moneys_wheel5},
      {"wheel6", &UT::Image_ok_corner_wheel6, &UT::Button_select_wheel6, &UT::text_wheel6_select,
       &UT::Image_block_corner_wheel6, &UT::panel_cost_in_wheel6, &UT::text_cost_moneys_wheel6},
  };
  // Every wheel has its own handler, so this order must match the cards: entry 0 belongs to
  // wheel1.
  void (UT::*wheelClicks[6])() = {&UT::button_select_wheel_01, &UT::button_select_wheel_02, &UT::button_select_wheel_03,
                                  &UT::button_select_wheel_04, &UT::button_select_wheel_05, &UT::button_select_wheel_06};
  for (int i = 0; i < 6; ++i) b.Card(*t.Panel_wheelpanels, wheels[i], i, eng::Call(&t, wheelClicks[i]));

  // The paint colours are read from `t` here, once, so they must be set before this call; a later
  // change does not recolour the circles. With no price panel slot, `t` gets only the price label.
  const Item colors[5] = {
      {"circle", &UT::Image_ok_corner_color1, &UT::Button_select_color1, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_color1, t.car_color_1},
      {"circle", &UT::Image_ok_corner_color2, &UT::Button_select_color2, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_color2, t.car_color_2},
      {"circle", &UT::Image_ok_corner_color3, &UT::Button_select_color3, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_color3, t.car_color_3},
      {"circle", &UT::Image_ok_corner_color4, &UT::Button_select_color4, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_color4, t.car_color_4},
      {"paint", nullptr, &UT::Button_select_colorrandom, nullptr, nullptr, nullptr, &UT::text_cost_moneys_colorrandom},
  };
  // One handler serves all the paints and takes the card's number from 1; 5 is the random paint.
  for (int i = 0; i < 5; ++i) b.Card(*t.Panel_colorpanels, colors[i], i, eng::Call(&t, &UT::button_select_color, i + 1));

  // The same picture drawn darker and more opaque from card to card.
  const Item tints[3] = {
      {"tint", &UT::Image_ok_corner_tinted0, &UT::Button_select_tinted0, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_tinted0, {1, 1, 1, 0.45f}},
      {"tint", &UT::Image_ok_corner_tinted50, &UT::Button_select_tinted50, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_tinted50, {0.7f, 0.7f, 0.7f, 0.8f}},
      {"tint", &UT::Image_ok_corner_tinted90, &UT::Button_select_tinted90, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_tinted90, {0.35f, 0.35f, 0.35f, 1}},
  };
  // The argument is the card's place, not the tint's strength: the tinted0 card sends 1 and
  // tinted90 sends 3.
  for (int i = 0; i < 3; ++i) b.Card(*t.Panel_tintedpanels, tints[i], i, eng::Call(&t, &UT::button_select_tinted, i + 1));

  const Item suspensions[3] = {
      {"suspension", &UT::Image_ok_corner_suspens_neutral, &UT::Button_select_suspens_neutral, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_suspens_neutral},
      {"suspension", &UT::Image_ok_corner_suspens_down, &UT::Button_select_suspens_down, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_suspens_down, {0.6f, 0.85f, 1, 1}},
      {"suspension", &UT::Image_ok_corner_suspens_up, &UT::Button_select_suspens_up, nullptr, nullptr, nullptr,
       &UT::text_cost_moneys_suspens_up, {1, 0.8f, 0.5f, 1}},
  };
  // Sends 1 for neutral, 2 for down and 3 for up, so reordering the table would change what the
  // cards ask for.
  for (int i = 0; i < 3; ++i)
    b.Card(*t.Panel_suspenspanels, suspensions[i], i, eng::Call(&t, &UT::button_select_suspension, i + 1));

  // Four items wrap: spoiler3 has index 3 and starts the second row.
  const Item spoilers[4] = {
      {"nospoiler", &UT::Image_ok_corner_nospoiler, &UT::Button_select_nospoiler, &UT::text_nospoiler_select},
      {"spoiler1", &UT::Image_ok_corner_spoiler1, &UT::Button_select_spoiler1, &UT::text_spoiler1_select, nullptr,
       &UT::panel_cost_in_spoiler1, &UT::text_cost_moneys_spoiler1},
      {"spoiler2", &UT::Image_ok_corner_spoiler2, &UT::Button_select_spoiler2, &UT::text_spoiler2_select,
       &UT::Image_block_corner_spoiler2, &UT::panel_cost_in_spoiler2, &UT::text_cost_moneys_spoiler2},
      {"spoiler3", &UT::Image_ok_corner_spoiler3, &UT::Button_select_spoiler3, &UT::text_spoiler3_select,
       &UT::Image_block_corner_spoiler3, &UT::panel_cost_in_spoiler3, &UT::text_cost_moneys_spoiler3},
  };
  // Begins with the handler for no spoiler, so here the index equals the spoiler's number.
  void (UT::*spoilerClicks[4])() = {&UT::button_select_no_spoiler, &UT::button_select_spoiler_1,
                                    &UT::button_select_spoiler_2, &UT::button_select_spoiler_3};
  for (int i = 0; i < 4; ++i) b.Card(*t.Panel_spoilerpanels, spoilers[i], i, eng::Call(&t, spoilerClicks[i]));

  // With KeyCode::None, Make neither binds a key nor draws a corner label. The click goes to the
  // garage controller, not to `t`.
  eng::Button& back = b.buttons.Make(root, "button_back_to_menuupgrades", {{0, 0}, {300, 120}, {190, 85}}, kCard,
                                     eng::Call(&gc, &GC::button_tuning_exit_to_upgrademenu), KeyCode::None, "");
  gc.text_button_back_to_menuupgrades = &Label(back.gameObject(), "text_button_back_to_menuupgrades", "back", 44,
                                               {kCentre, {250, 90}});
  // Drawn by hand because Make labels only keys it binds; it is 60 wide, against 44 there, to hold
  // three letters.
  GameObject& hint = Area(back.gameObject(), "key", {{1, 1}, {60, 30}, {-34, -18}});
  Label(hint, "label", "Esc", 22, {kCentre, {60, 30}}, TextAnchor::MiddleCenter, {1, 1, 1, 0.75f});
  // The root is handed over still active; nothing here hides it.
  gc.ui_tuningpanel = &root;
  return root;
}

}  // namespace content::garage
