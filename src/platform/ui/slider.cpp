/*
 * Turns a pointer position into a value and the value into anchors. Down and held events both go
 * through SetFromPointer to SetValue, which clamps and notifies; LateUpdate then moves the fill
 * and handle.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace eng {

float Slider::Clamp(float v) const {
  // Sorting the bounds lets a reversed range work: 10 to 0 still clamps to 0..10.
  v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetValue(float v) {
  float old = value_;
  value_ = Clamp(v);
  if (value_ != old && onValueChanged) onValueChanged(value_);
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !interactable) return;
  Placement p = rt->placement();
  // Working in local space keeps this right when the bar is scaled or rotated. With rect.x -100
  // and width 200, local.x 50 gives t 0.75.
  Vector2 local = p.toScreen.Inverse().Apply(screen);
  float t = p.rect.width > 0 ? Mathf::Clamp01((local.x - p.rect.x) / p.rect.width) : 0.0f;
  SetValue(Mathf::Lerp(minValue, maxValue, t));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnPointerHeld(const PointerEvent& e) { SetFromPointer(e.position); }

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {t, 1};
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {t, 0};
    handle->anchorMax = {t, 1};
  }
}

}  // namespace eng
