#include "platform/ui/draw_list.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace eng;

// English and Russian labels lay out to one glyph per visible character,
// none of them missing from the font; a character the font lacks is counted.
TEST_F(UITest, TextLaysOutEnglishAndRussianWithoutMissingGlyphs) {
  struct Case {
    const char* text;
    int glyphs, missing, lines;
  };
  const Case cases[] = {
      {"Hello, world!", 12, 0, 1},
      {"Привет, мир! Ёлка съела щи.", 23, 0, 1},
      {"drive\nза руль", 11, 0, 2},
      {"63 km/h", 6, 0, 1},
      {"63 км/ч", 6, 0, 1},
      {"\xE6\xBC\xA2 ok", 3, 1, 1},  // a CJK character DejaVu Sans does not have
  };
  RectTransform* rt = Element("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 200});
  Text* text = rt->gameObject().AddComponent<Text>();
  ASSERT_NE(text->font(), nullptr) << "DejaVu Sans is needed (fonts-dejavu-core)";
  text->SetFontSize(40);
  for (const Case& c : cases) {
    text->SetText(c.text);
    const TextLayoutResult& lay = text->layout();
    EXPECT_EQ(int(lay.glyphs.size()), c.glyphs) << c.text;
    EXPECT_EQ(lay.missingGlyphs, c.missing) << c.text;
    EXPECT_EQ(lay.lineCount, c.lines) << c.text;
  }
  // Drawing makes one quad per glyph, and shadow and outline passes add copies.
  text->SetText("Привет, мир!");
  DrawList list;
  text->Build(list, rt->placement());
  EXPECT_EQ(list.quadCount(), 11u);
  text->shadow = true;
  text->outline = true;
  list.Clear();
  text->Build(list, rt->placement());
  EXPECT_EQ(list.quadCount(), 11u * 10);
}

// Wrapping breaks between words and inside a word longer than the line;
// alignment places the block in the rectangle; best fit shrinks to fit.
TEST_F(UITest, TextWrapsAlignsAndFits) {
  Font* font = Font::Get(FontStyle::Normal);
  ASSERT_NE(font, nullptr);
  TextSettings st;
  st.fontSize = 40;
  TextLayoutResult r;
  float wordWidth = 0;  // width of "garage"
  {
    LayoutText(*font, "garage", st, {0, 0, 1000, 100}, r);
    wordWidth = r.extent.x;
  }
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  const Case wraps[] = {
      {"garage garage garage", wordWidth * 3.5f, 1},
      {"garage garage garage", wordWidth * 2.2f, 2},
      {"garage garage garage", wordWidth * 1.2f, 3},
      {"garagegaragegarage", wordWidth * 2.2f, 2},
  };
  for (const Case& c : wraps) {
    LayoutText(*font, c.text, st, {0, 0, c.width, 1000}, r);
    EXPECT_EQ(r.lineCount, c.lines) << c.text << " in " << c.width;
    EXPECT_LE(r.extent.x, c.width + 0.01f) << c.text;
    EXPECT_EQ(r.glyphs.size(), 18u) << "spaces at breaks are dropped, letters kept";
  }
  // Horizontal alignment of one word in a 1000-wide box.
  struct Align {
    TextAnchor anchor;
    float left;
  };
  const Align aligns[] = {{TextAnchor::MiddleLeft, 0},
                          {TextAnchor::MiddleCenter, (1000 - wordWidth) / 2},
                          {TextAnchor::MiddleRight, 1000 - wordWidth}};
  for (const Align& a : aligns) {
    st.alignment = a.anchor;
    LayoutText(*font, "garage", st, {0, 0, 1000, 100}, r);
    EXPECT_NEAR(r.glyphs.front().pen.x, a.left, 0.5f);
    float mid = r.glyphs.front().pen.y + (font->Ascent(40) + font->Descent(40)) / 2;
    EXPECT_NEAR(mid, 50, 4) << "vertically centred";
  }
  st.bestFit = true;
  st.minSize = 10;
  st.maxSize = 80;
  LayoutText(*font, "garage garage garage garage", st, {0, 0, wordWidth * 2, 200}, r);
  EXPECT_LT(r.fontSize, 80);
  EXPECT_GE(r.fontSize, 10);
  EXPECT_LE(r.extent.y, 200.01f);
  TextLayoutResult bigger;
  TextSettings one = st;
  one.bestFit = false;
  one.fontSize = r.fontSize + 1;
  LayoutText(*font, "garage garage garage garage", one, {0, 0, wordWidth * 2, 200}, bigger);
  EXPECT_TRUE(bigger.extent.y > 200 || bigger.extent.x > wordWidth * 2) << "the fitted size is the largest";
}
