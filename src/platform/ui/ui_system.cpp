/*
 * Keeps the list of canvases, turns them into a flat list of placed graphics in draw order, and
 * uses that one list both for hit tests and for drawing. Polling lays out when needed, drops
 * controls that went inactive, and then passes touches, the mouse and keys on in that order. A
 * finger is bound to its control at the press, and later moves and the release go to that control
 * wherever the finger is. Drawing lays out again for itself, because the list left by polling may
 * be empty.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/debug_gui.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_gl_renderer.h"

namespace eng {

UISystem::UISystem() {
  drawn_.reserve(256);
  fingers_.reserve(10);
}
// The GL context may be gone by now; GPU objects are freed by ReleaseGraphics.
UISystem::~UISystem() {
  if (gl_) gl_->Abandon();
}

// The list holds raw pointers, so a canvas has to be removed before it dies. Adding one twice has
// no effect.
void UISystem::AddCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
  drawn_.clear();  // may point into the removed tree
}

// Fingers are forgotten without an OnPointerUp, and the field is dropped without Unfocus, which is
// why the keyboard flag is cleared here by hand.
void UISystem::SceneUnloaded() {
  drawn_.clear();
  fingers_.clear();
  focused_.Reset();
  TouchScreenKeyboard::visible = false;
}

// The new field is stored before the old one is told, so focusedField() already gives the new one
// while Unfocus runs. Null clears the focus.
void UISystem::SetFocused(InputField* f) {
  InputField* old = focused_.get();
  focused_.Reset(f);
  if (old && old != f) old->Unfocus();
}

// ---- layout ----

void UISystem::LayoutTree(Transform& t, const Placement& parent, float scale) {
  for (Transform* child : t.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeInHierarchy() || go.IsDestroyRequested()) continue;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    Placement p = rt->PlaceIn(parent);
    if (Graphic* g = go.GetComponent<Graphic>(); g && g->isActiveAndEnabled()) drawn_.push_back({g, p, scale});
    LayoutTree(*child, p, scale);
  }
}

void UISystem::Layout() {
  drawn_.clear();
  // Lower sorting orders first; equal ones in creation order.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->creationIndex() < b->creationIndex();
  });
  for (Canvas* c : canvases_) {
    // A canvas below another one is no root: the walk of the outer canvas reaches its objects, and
    // starting here as well would list them twice.
    if (!c->isActiveAndEnabled() || c->GetComponentInParent<Canvas>() != c) continue;
    GameObject& go = c->gameObject();
    if (go.transform().parent() && go.transform().parent()->gameObject().GetComponentInParent<Canvas>()) continue;
    Placement root = c->rootPlacement();
    if (Graphic* g = go.GetComponent<Graphic>(); g && g->isActiveAndEnabled()) drawn_.push_back({g, root, c->scaleFactor()});
    LayoutTree(go.transform(), root, c->scaleFactor());
  }
}

// ---- hit tests ----

Graphic* UISystem::Raycast(Vector2 screen) const {
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
    if (it->graphic->raycastTarget && it->placement.ContainsScreenPoint(screen)) return it->graphic;
  return nullptr;
}

// Only the top-most graphic counts: if no active control is found on the way up from it, controls
// beneath it get nothing. The climb still tests the canvas object itself before it stops there.
PointerTarget* UISystem::ControlAt(Vector2 screen) const {
  Graphic* g = Raycast(screen);
  if (!g) return nullptr;
  for (Transform* t = &g->transform(); t; t = t->parent()) {
    PointerTarget* p = t->gameObject().GetComponent<PointerTarget>();
    if (p && p->isActiveAndEnabled()) return p;
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// The answer is fixed at the press: sliding off the UI, or losing the control, does not change it.
// An untracked finger gives false.
bool UISystem::IsPointerOverUI(int fingerId) const {
  for (const Finger& f : fingers_)
    if (f.id == fingerId) return f.overUI;
  return false;
}

// ---- fingers ----

UISystem::Finger* UISystem::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

// Erasing shifts the later entries, so pointers from FindFinger must not be used afterwards.
void UISystem::RemoveFinger(int id) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }),
                 fingers_.end());
}

// The finger is recorded even when it gets no control, so that IsPointerOverUI can answer for it
// and later moves do not count as a new press. A second begin for a tracked id is ignored.
void UISystem::PointerBegan(int id, Vector2 p, Vector2 delta) {
  if (FindFinger(id)) return;
  PointerTarget* target = ControlAt(p);
  bool overUI = Raycast(p) != nullptr;
  // A control already held by another finger ignores a second one.
  if (target && !target->acceptsSeveralFingers())
    for (const Finger& f : fingers_)
      if (f.target.get() == target) target = nullptr;
  // A control that is not interactable gets no events, yet overUI stays true, so the press still
  // counts as being on the UI.
  if (target && !target->interactable) target = nullptr;
  // The scale comes from the first drawn graphic that belongs to the control, and stays 1 when
  // there is none.
  float scale = 1;
  for (const Drawn& d : drawn_)
    if (target && d.graphic->gameObject().transform().IsChildOf(target->transform())) {
      scale = d.scaleFactor;
      break;
    }
  fingers_.push_back({id, Ref<PointerTarget>(target), p, scale, overUI});
  // A tap anywhere but on the focused field or a keyboard key ends its edit.
  if (InputField* f = focused_.get(); f && static_cast<PointerTarget*>(f) != target && !(target && target->keepsTextFocus))
    f->Unfocus();
  if (target) target->OnPointerDown({id, p, delta, p, scale});
}

void UISystem::PointerHeld(Finger& f, Vector2 p, Vector2 delta) {
  if (PointerTarget* t = f.target.get()) t->OnPointerHeld({f.id, p, delta, f.pressPosition, f.scaleFactor});
}

void UISystem::PointerEnded(Finger& f, Vector2 p, Vector2 delta) {
  if (PointerTarget* t = f.target.get()) {
    // True only when the release lands on the same control that was pressed; the layout of this
    // poll decides.
    bool over = ControlAt(p) == t;
    t->OnPointerUp({f.id, p, delta, f.pressPosition, f.scaleFactor}, over);
  }
}

// A control hidden or disabled under a finger lets it go.
void UISystem::DropLostTargets() {
  for (Finger& f : fingers_) {
    PointerTarget* t = f.target.get();
    if (t && !t->isActiveAndEnabled()) {
      t->OnPointerUp({f.id, f.pressPosition, {0, 0}, f.pressPosition, f.scaleFactor}, false);
      // The finger itself stays tracked with no control, so it cannot press something else until
      // it lifts and comes down again.
      f.target.Reset();
    }
  }
}

void UISystem::DispatchTouches() {
  for (const Touch& t : Input::touches()) {
    Finger* f = FindFinger(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        PointerBegan(t.fingerId, t.position, t.deltaPosition);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (f) PointerHeld(*f, t.position, t.deltaPosition);
        else PointerBegan(t.fingerId, t.position, t.deltaPosition);  // began before the UI existed
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (f) {
          PointerEnded(*f, t.position, t.deltaPosition);
          RemoveFinger(t.fingerId);
        }
        break;
    }
  }
  // Fingers that vanished without an end (a cleared input state).
  for (size_t i = 0; i < fingers_.size();) {
    // After an erase the next finger moves into index i, so i advances only past live ones. The
    // mouse is never among the touches and is ended by DispatchMouse instead.
    int id = fingers_[i].id;
    bool live = id == kMouseFinger;
    for (const Touch& t : Input::touches()) live |= t.fingerId == id;
    if (live) {
      ++i;
      continue;
    }
    PointerEnded(fingers_[i], fingers_[i].pressPosition, {0, 0});
    fingers_.erase(fingers_.begin() + long(i));
  }
}

// The mouse is a finger of its own unless the input source already gives
// it as a touch (then touches are present whenever the button is down).
void UISystem::DispatchMouse() {
  Vector2 p = Input::mousePosition();
  static Vector2 last{0, 0};
  Vector2 delta = p - last;
  // Updated on every call, button down or not, so the first held frame measures only the movement
  // since the previous frame.
  last = p;
  // GetMouseButtonDown also catches a press that was released before this poll. In that case the
  // code below begins and ends the finger in the same call.
  bool down = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
  if (!mouseDown_ && down && Input::touchCount() == 0) {
    mouseDown_ = true;
    PointerBegan(kMouseFinger, p, {0, 0});
    if (!Input::GetMouseButton(0)) down = false;  // pressed and released within one frame
  } else if (mouseDown_ && down) {
    // The finger can be missing while the button is still down, since SceneUnloaded clears the
    // fingers but not mouseDown_. The rest of that press is then ignored.
    if (Finger* f = FindFinger(kMouseFinger)) PointerHeld(*f, p, delta);
  }
  if (mouseDown_ && !down) {
    mouseDown_ = false;
    if (Finger* f = FindFinger(kMouseFinger)) PointerEnded(*f, p, delta);
    RemoveFinger(kMouseFinger);
  }
}

// Tracked fingers and mouseDown_ count too, because a release needs a layout to test against even
// when the button is already up.
bool UISystem::PointerOnScreen() const {
  return Input::touchCount() > 0 || !fingers_.empty() || mouseDown_ || Input::GetMouseButton(0) ||
         Input::GetMouseButtonDown(0);
}

void UISystem::PollInput() {
  DebugGui::Clear();
  // Only fingers and the mouse test the layout here; without them it waits
  // for the drawing, which lays out for itself.
  if (keepLaidOut_ || PointerOnScreen()) Layout();
  else drawn_.clear();
  // Must come before the dispatch, so that no held event reaches a control that has gone inactive.
  DropLostTargets();
  DispatchTouches();
  DispatchMouse();
  if (InputField* f = focused_.get()) f->ProcessKeys();
}

// ---- drawing ----

// Debug labels: screen pixels from the top left, with a soft shadow.
void UISystem::BuildDebugLabels(int screenH) {
  Font* font = Font::Get(FontStyle::Normal);
  if (!font) return;
  for (const DebugGui::Entry& e : DebugGui::labels()) {
    // Flips y to the bottom-left origin: on a 720 pixel high screen a label at y 10 with height 20
    // gets its lower edge at 690.
    Rect r{e.rect.x, float(screenH) - e.rect.y - e.rect.height, e.rect.width, e.rect.height};
    TextSettings st;
    st.fontSize = e.fontSize;
    LayoutText(*font, e.text, st, r, debugLayout_);
    DrawLaidText(drawList_, *font, debugLayout_, Affine2{}, {1, -1}, {0, 0, 0, 0.6f * e.color.a});
    DrawLaidText(drawList_, *font, debugLayout_, Affine2{}, {0, 0}, e.color);
  }
}

const DrawList& UISystem::BuildDrawList(int screenW, int screenH) {
  if (screenW > 0 && screenH > 0) {
    Screen::width = screenW;
    Screen::height = screenH;
  }
  // If the glyph atlas asks for a relayout during the build, the list is built once more from the
  // start. The second result is kept in any case, so this cannot loop.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Layout();
    drawList_.Clear();
    for (const Drawn& d : drawn_) d.graphic->Build(drawList_, d.placement);
    BuildDebugLabels(Screen::height);
    if (!GlyphAtlas::Instance().TakeRelayout()) break;
  }
  return drawList_;
}

void UISystem::Draw(int screenW, int screenH) {
  const DrawList& list = BuildDrawList(screenW, screenH);
  // Made on the first draw, so headless runs never create it, and a draw after ReleaseGraphics
  // starts with a new one.
  if (!gl_) gl_ = std::make_unique<UIGLRenderer>();
  gl_->Draw(list, screenW, screenH);
}

void UISystem::ReleaseGraphics() {
  if (gl_) gl_->Release();
  gl_.reset();
}

}  // namespace eng
