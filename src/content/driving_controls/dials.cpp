#include "content/driving_controls/dials.h"

#include <string>
#include <string_view>

#include "content/driving_controls/control_widgets.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Vector2;

constexpr float kDialSize = 260;
// Each dial's centre from the screen's middle: the gap between them leaves
// the back of the car and its exhaust flames in sight in the chase view.
constexpr float kDialApart = 290;
constexpr float kTickRadius = 114;   // outer end of the ticks, from the centre
constexpr float kNumberRadius = 84;
constexpr eng::Color kFace{0.05f, 0.06f, 0.08f, 0.88f};
constexpr eng::Color kTick{0.92f, 0.93f, 0.95f, 1};
constexpr eng::Color kRedZone{0.95f, 0.15f, 0.1f, 1};
constexpr eng::Color kNeedle{1.0f, 0.35f, 0.12f, 1};

GameObject& Rect(GameObject& parent, const char* name, Vector2 size, Vector2 position = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<eng::RectTransform>()->Anchor({0.5f, 0.5f}, size, position);
  return *go;
}

// A node at the dial's centre turned as the needle is at `angle`.
GameObject& Turned(GameObject& dial, const char* name, float angle) {
  GameObject& go = Rect(dial, name, {0, 0});
  go.transform().SetLocalEulerAngles({0, 180, angle});
  return go;
}

eng::Image& Fill(GameObject& go, const char* sprite, eng::Color color) {
  auto* image = go.AddComponent<eng::Image>();
  image->SetSprite(eng::SpriteLibrary::Get(sprite));
  image->color = color;
  image->raycastTarget = false;
  return *image;
}

eng::Text& Caption(GameObject& go, std::string_view text, float size, eng::Color color) {
  auto* t = go.AddComponent<eng::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(eng::TextAnchor::MiddleCenter);
  t->settings.wrap = false;
  t->fontStyle = eng::FontStyle::Bold;
  t->outline = true;
  t->color = color;
  return *t;
}

void Tick(GameObject& dial, float angle, bool major, eng::Color color) {
  GameObject& holder = Turned(dial, "tick", angle);
  const float length = major ? 20 : 10;
  GameObject& tick = Rect(holder, "mark", {major ? 5.0f : 3.0f, length}, {0, kTickRadius - length / 2});
  Fill(tick, "rounded_small", color);
}

// A number upright at the needle's angle: the inner turn undoes the outer one.
void Number(GameObject& dial, float angle, const std::string& text, eng::Color color) {
  GameObject& holder = Turned(dial, "number", angle);
  GameObject& at = Rect(holder, "at", {50, 30}, {0, kNumberRadius});
  at.transform().SetLocalEulerAngles({0, 180, angle});
  Caption(at, text, 24, color);
}

GameObject& Needle(GameObject& dial, const char* name) {
  // Turns about its base at the dial's centre.
  GameObject& needle = Rect(dial, name, {12, kTickRadius - 6});
  auto* rect = needle.GetComponent<eng::RectTransform>();
  rect->pivot = {0.5f, 0.08f};
  Fill(needle, "needle", kNeedle);
  GameObject& hub = Rect(dial, "hub", {26, 26});
  Fill(hub, "circle", {0.2f, 0.2f, 0.22f, 1});
  return needle;
}

GameObject& Face(GameObject& panel, const char* name, float x) {
  GameObject& dial = widgets::Backdrop(panel, name, {widgets::Shape::Round, kFace, {0.5f, 0}, {kDialSize, kDialSize}, {x, 150}});
  dial.GetComponent<eng::Image>()->raycastTarget = false;
  GameObject& rim = Rect(dial, "rim", {kDialSize, kDialSize});
  Fill(rim, "ring", {0.75f, 0.77f, 0.8f, 0.6f});
  return dial;
}

}  // namespace

float SpeedNeedleAngle(float speed) { return speed * 1.2f - 130; }
float RevNeedleAngle(float rpm) { return (rpm / 20 - 175) * 1.1f - 10; }

Dials BuildDials(GameObject& panel) {
  Dials out;
  GameObject& speed = Face(panel, "speedometer", -kDialApart);
  for (int s = 0; s <= 240; s += 10) Tick(speed, SpeedNeedleAngle(float(s)), s % 20 == 0, kTick);
  // The last number would crowd the speed label in the gap at the bottom; its tick shows the end.
  for (int s = 0; s <= 200; s += 40) Number(speed, SpeedNeedleAngle(float(s)), std::to_string(s), kTick);
  GameObject& label = Rect(speed, "speed_text", {150, 36}, {10, -88});
  out.speedText = &Caption(label, "0 km/h", 28, kTick);
  out.speedNeedle = &Needle(speed, "speed_needle");

  GameObject& revs = Face(panel, "rev_counter", kDialApart);
  for (int r = 0; r <= 6000; r += 250) {
    const bool red = r >= 5200;
    Tick(revs, RevNeedleAngle(float(r)), r % 1000 == 0, red ? kRedZone : kTick);
  }
  Tick(revs, RevNeedleAngle(5200), true, kRedZone);
  for (int k = 0; k <= 6; ++k) Number(revs, RevNeedleAngle(1000.0f * float(k)), std::to_string(k), k == 6 ? kRedZone : kTick);
  GameObject& unit = Rect(revs, "rpm_unit", {130, 24}, {0, 30});
  Caption(unit, "x1000 rpm", 18, kTick);
  out.powerNeedle = &Needle(revs, "power_needle");
  out.speedometer = &speed;
  out.revCounter = &revs;
  return out;
}

}  // namespace content
