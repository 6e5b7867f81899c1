// The rating kiosk as the world builds it: in both languages, at every stage
// of its dialogue and with a short and a long player name, each label's text
// has all its glyphs, fits inside the label and is not shrunk past reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/services/rating_kiosk.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/ui/text.h"
#include "services/Rating_terminal.h"
#include "world/bare_world.h"

namespace {

// Canvas units of the 1080-high reference: 16 px on a 720-line screen.
constexpr float kReadable = 24;

using KioskLabels = BareWorldTest;

TEST_F(KioskLabels, EveryTextFitsItsLabelInBothLanguages) {
  auto* garage = eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();
  eng::GameObject::Create("Main Camera");
  eng::GameObject* kiosk = eng::Instantiate(content::RatingKiosk(), {0, 0, 0}, eng::Quat::identity);
  auto* terminal = kiosk->GetComponent<game::Rating_terminal>();
  engine->RunFrames(1);
  const std::vector<eng::Text*> labels =
      terminal->UI_rating_terminal->transform().root().gameObject().GetComponentsInChildren<eng::Text>(true);
  ASSERT_GE(labels.size(), 9u);
  for (float language : {0.0f, 1.0f})
    for (const char* name : {"Velmira", "Александра Константиновна"})
      for (int stage = 0; stage <= 3; ++stage) {
        SCOPED_TRACE(::testing::Message() << "language " << language << ", " << name << ", stage " << stage);
        garage->language_nomber = language;
        terminal->player_name = name;
        terminal->dialog_stage = stage;
        terminal->UpdateInformation();
        EXPECT_EQ(terminal->text_button_rating->text(), language == 1 ? "Оценить" : "Rate");
        if (stage == 1 || (stage > 1 && language == 1))  // the English goodbye and thanks name no one
          EXPECT_NE(terminal->text_dialog->text().find(name), std::string::npos) << "the host speaks the name";
        for (eng::Text* t : labels) {
          SCOPED_TRACE(t->gameObject().name + ": " + t->text());
          EXPECT_EQ(t->missingGlyphCount(), 0);
          const eng::Vector2 room = t->rectTransform().rect().size();
          EXPECT_LE(t->preferredSize().x, room.x + 1);
          EXPECT_LE(t->preferredSize().y, room.y + 1);
          // Labels shrink to fit; not below what reads on a phone (the
          // desktop key hints in the buttons' corners are small on purpose).
          if (t->transform().parent()->gameObject().name != "key") EXPECT_GE(t->layout().fontSize, kReadable);
        }
      }
}

}  // namespace
