#pragma once
// The UI service. Each frame, right after input is polled, it lays out every
// canvas (when a finger or the mouse button is on the screen, or a reader of
// drawn() asked for it) and hands each finger to a control: a finger that comes down goes
// to the control above the top-most raycast graphic under it (top canvases
// first) and stays with that control until it lifts. The mouse acts as one
// more finger when the input source does not already report it as a touch.
// Draw() draws every canvas and the debug labels with OpenGL; everything
// else works headless.
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"

namespace eng {

class Canvas;
class Graphic;
class PointerTarget;
class InputField;
class UIGLRenderer;

class UISystem : public EngineSystem {
 public:
  static constexpr int kMouseFinger = -1;

  UISystem();
  ~UISystem() override;

  void PollInput() override;
  void SceneUnloaded() override;
  int Order() const override { return -90; }  // after the input system

  // Lays out every canvas for the current Screen size.
  void Layout();
  // Top-most raycast graphic under a screen point (after Layout), or null.
  Graphic* Raycast(Vector2 screen) const;
  // The control that a finger at this point would drive, or null.
  PointerTarget* ControlAt(Vector2 screen) const;
  // True while the finger is held on a control or came down on a graphic,
  // so game code can ignore it (camera drags).
  bool IsPointerOverUI(int fingerId) const;

  // Builds this frame's triangles for a screen size (headless too).
  const DrawList& BuildDrawList(int screenW, int screenH);
  // Draws the canvases and debug labels into the current GL framebuffer.
  void Draw(int screenW, int screenH);
  // Frees the GL objects; call while the context is still current.
  void ReleaseGraphics();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  InputField* focusedField() const { return focused_.get(); }
  void SetFocused(InputField* f);

  struct Drawn {
    Graphic* graphic;
    Placement placement;
    float scaleFactor;  // of its canvas
  };
  // Graphics of the last layout, in draw order.
  const std::vector<Drawn>& drawn() const { return drawn_; }
  // Lays out every frame from now on, so that drawn() always holds the
  // frame's graphics, not only in frames with a finger on the screen.
  void KeepLaidOut() { keepLaidOut_ = true; }

 private:
  struct Finger {
    int id;
    Ref<PointerTarget> target;
    Vector2 pressPosition;
    float scaleFactor;
    bool overUI;
  };
  void LayoutTree(Transform& t, const Placement& parent, float scale);
  void PointerBegan(int id, Vector2 p, Vector2 delta);
  void PointerHeld(Finger& f, Vector2 p, Vector2 delta);
  void PointerEnded(Finger& f, Vector2 p, Vector2 delta);
  void DispatchTouches();
  void DispatchMouse();
  void DropLostTargets();
  bool PointerOnScreen() const;
  Finger* FindFinger(int id);
  void RemoveFinger(int id);
  void BuildDebugLabels(int screenH);

  std::vector<Canvas*> canvases_;
  std::vector<Drawn> drawn_;
  std::vector<Finger> fingers_;
  Ref<InputField> focused_;
  bool mouseDown_ = false;
  bool keepLaidOut_ = false;
  DrawList drawList_;
  TextLayoutResult debugLayout_;
  std::unique_ptr<UIGLRenderer> gl_;
};

}  // namespace eng
