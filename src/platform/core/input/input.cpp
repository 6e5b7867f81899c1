/*
 * Keeps one shared input state that sources write through InputEvents and game code reads through
 * Input. Each poll first clears what lasts a single frame, then lets the sources push events, then
 * moves the keyboard axes using the keys now held. Clearing any later would wipe the new presses.
 * The modal flag masks what game code reads and not what is written, so held keys stay up to date
 * while a dialog is open. Events can also be written out as script lines before they are applied.
 */
#include "platform/core/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/core/time.h"

namespace eng {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// A keyboard axis with the usual smoothing: moves towards the held
// direction at `sensitivity` per second, back to 0 at `gravity` per second,
// and snaps to 0 when the direction reverses.
struct KeyAxis {
  const char* name;
  KeyCode negA, negB, posA, posB;
  float value = 0.0f;
  float raw = 0.0f;
};

// pressed and released last until the next BeginFrame. Both can be true with down false, when a
// button goes down and up within one poll.
struct VirtualButton {
  bool down = false, pressed = false, released = false;
};

struct State {
  std::array<bool, kKeys> held{}, pressed{}, released{};
  std::array<KeyAxis, 2> keyAxes{{
      {"Horizontal", KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow},
      {"Vertical", KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow},
  }};
  // std::less<> lets a string_view be looked up without building a std::string.
  std::map<std::string, float, std::less<>> virtualAxes;
  std::map<std::string, VirtualButton, std::less<>> virtualButtons;
  std::vector<Touch> touches;
  Vector2 mouse{0, 0};
  Vector2 mouseDelta{0, 0};
  // False until the first mouse position arrives. Without it, a first event at (400, 300) would
  // count as a movement of (400, 300) from the origin.
  bool mouseSeen = false;
  std::string typed;
};

State& S() {
  static State s;
  return s;
}

size_t Idx(KeyCode k) { return static_cast<size_t>(k); }

// Relies on the three mouse keys being consecutive in KeyCode. Out-of-range buttons are clamped:
// -1 acts as 0 and 5 as 2.
KeyCode MouseKey(int button) {
  return static_cast<KeyCode>(Idx(KeyCode::Mouse0) + std::clamp(button, 0, 2));
}

// Held keys, virtual axis values and the down state of virtual buttons carry over to the next
// frame.
void BeginFrame() {
  State& s = S();
  s.pressed.fill(false);
  s.released.fill(false);
  s.mouseDelta = {0, 0};
  s.typed.clear();
  for (auto& [name, b] : s.virtualButtons) b.pressed = b.released = false;
  // Ended touches leave; the rest are stationary until they move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) {
                                   return t.phase == TouchPhase::Ended ||
                                          t.phase == TouchPhase::Canceled;
                                 }),
                  s.touches.end());
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

// Opposite keys held together cancel to a target of 0, so the value decays as if nothing were
// held. With dt 0.1, holding D takes Horizontal through 0.3, 0.6 and 0.9 to 1. Pressing A instead
// at 0.6 snaps to 0 and reaches -0.3 in the same call.
void UpdateKeyAxes(float dt) {
  constexpr float kSensitivity = 3.0f, kGravity = 3.0f;
  State& s = S();
  for (auto& a : s.keyAxes) {
    float target = 0.0f;
    if (s.held[Idx(a.posA)] || s.held[Idx(a.posB)]) target += 1.0f;
    if (s.held[Idx(a.negA)] || s.held[Idx(a.negB)]) target -= 1.0f;
    a.raw = target;
    if (target != 0.0f) {
      if (a.value * target < 0.0f) a.value = 0.0f;  // snap on reversal
      a.value = Mathf::MoveTowards(a.value, target, kSensitivity * dt);
    } else {
      a.value = Mathf::MoveTowards(a.value, 0.0f, kGravity * dt);
    }
  }
}

// The pointer goes stale once touches is added to or erased from.
Touch* FindTouch(int id) {
  for (auto& t : S().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

const KeyAxis* FindKeyAxis(std::string_view name) {
  for (auto& a : S().keyAxes)
    if (name == a.name) return &a;
  return nullptr;
}

float VirtualAxis(std::string_view name) {
  auto it = S().virtualAxes.find(name);
  return it == S().virtualAxes.end() ? 0.0f : it->second;
}

// found separates a mouse axis at rest from a name that is no mouse axis. Moving 12 pixels right
// gives 1.2, plus any virtual axis of the same name.
float MouseAxis(std::string_view name, bool& found) {
  found = true;
  // Pixels to axis units, as desktop mouse-look expects.
  constexpr float kPerPixel = 0.1f;
  if (name == "Mouse X") return S().mouseDelta.x * kPerPixel + VirtualAxis(name);
  if (name == "Mouse Y") return S().mouseDelta.y * kPerPixel + VirtualAxis(name);
  found = false;
  return 0.0f;
}

}  // namespace

// Lives outside State, so Reset has to clear it separately.
static bool g_modal = false;

// Keys the game sees: all, or while modal only the mouse buttons.
static bool Seen(KeyCode k) { return !g_modal || (Idx(k) >= Idx(KeyCode::Mouse0) && Idx(k) <= Idx(KeyCode::Mouse0) + 2); }

bool Input::GetKey(KeyCode k) { return Seen(k) && S().held[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return Seen(k) && S().pressed[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Seen(k) && S().released[Idx(k)]; }

void Input::SetModal(bool modal) { g_modal = modal; }
bool Input::modal() { return g_modal; }
bool Input::ModalKey(KeyCode k) { return S().held[Idx(k)]; }
bool Input::ModalKeyDown(KeyCode k) { return S().pressed[Idx(k)]; }

float Input::GetAxis(std::string_view name) {
  if (g_modal) return 0.0f;
  bool mouse;
  float m = MouseAxis(name, mouse);
  if (mouse) return m;
  // The keyboard wins while its smoothed value is nonzero, even after release: from 1 it takes a
  // third of a second to decay and let the virtual axis through. GetAxisRaw switches over as soon
  // as the keys no longer give a direction.
  if (const KeyAxis* a = FindKeyAxis(name)) return a->value != 0.0f ? a->value : VirtualAxis(name);
  return VirtualAxis(name);
}

float Input::GetAxisRaw(std::string_view name) {
  if (g_modal) return 0.0f;
  bool mouse;
  float m = MouseAxis(name, mouse);
  if (mouse) return m;
  if (const KeyAxis* a = FindKeyAxis(name)) return a->raw != 0.0f ? a->raw : VirtualAxis(name);
  return VirtualAxis(name);
}

static const VirtualButton* FindButton(std::string_view name) {
  auto it = S().virtualButtons.find(name);
  return it == S().virtualButtons.end() ? nullptr : &it->second;
}

bool Input::GetButton(std::string_view name) {
  if (g_modal) return false;
  if (name == "Jump" && GetKey(KeyCode::Space)) return true;
  const VirtualButton* b = FindButton(name);
  return b && b->down;
}
bool Input::GetButtonDown(std::string_view name) {
  if (g_modal) return false;
  if (name == "Jump" && GetKeyDown(KeyCode::Space)) return true;
  const VirtualButton* b = FindButton(name);
  return b && b->pressed;
}
bool Input::GetButtonUp(std::string_view name) {
  if (g_modal) return false;
  if (name == "Jump" && GetKeyUp(KeyCode::Space)) return true;
  const VirtualButton* b = FindButton(name);
  return b && b->released;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
// too.
const Touch& Input::GetTouch(int i) { return S().touches.at(static_cast<size_t>(i)); }
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }

void Input::SetVirtualAxis(std::string_view name, float value) {
  auto it = S().virtualAxes.find(name);
  if (it == S().virtualAxes.end())
    S().virtualAxes.emplace(std::string(name), value);
  else
    it->second = value;
}

// The edge flags are set only on a change, so repeating the same state each frame gives a single
// press. An unknown name is created as released first, so its first down counts as a press.
void Input::SetVirtualButton(std::string_view name, bool down) {
  auto it = S().virtualButtons.find(name);
  if (it == S().virtualButtons.end()) it = S().virtualButtons.emplace(std::string(name), VirtualButton{}).first;
  VirtualButton& b = it->second;
  if (down && !b.down) b.pressed = true;
  if (!down && b.down) b.released = true;
  b.down = down;
}

// Recording is left running, and registered sources stay registered.
void Input::Reset() {
  S() = State{};
  g_modal = false;
}

// ---- events ----

std::FILE* g_record = nullptr;

// One line of the scripted-input format at the current unscaled time; the
// time keeps every digit, so a replay applies it on the very same frame.
template <class... Args>
void Record(const char* format, Args... args) {
  if (!g_record) return;
  std::fprintf(g_record, "%.17g ", Time::unscaledTime);
  std::fprintf(g_record, format, args...);
  std::fputc('\n', g_record);
}

// Gives %s a null-terminated copy, which a string_view does not promise. The temporary lives until
// the Record call returns.
std::string Word(std::string_view s) { return std::string(s); }

// The file is neither opened nor closed here, so the caller must keep it open until recording is
// stopped or redirected.
void InputEvents::RecordTo(std::FILE* out) { g_record = out; }

void InputEvents::KeyDown(KeyCode k) {
  Record("key %s down", Word(KeyName(k)).c_str());
  State& s = S();
  // Tested before held is set, so repeated down events for a held key do not count as new presses.
  if (!s.held[Idx(k)]) s.pressed[Idx(k)] = true;
  s.held[Idx(k)] = true;
}
void InputEvents::KeyUp(KeyCode k) {
  Record("key %s up", Word(KeyName(k)).c_str());
  State& s = S();
  if (s.held[Idx(k)]) s.released[Idx(k)] = true;
  s.held[Idx(k)] = false;
}
void InputEvents::MouseMoved(Vector2 p) {
  Record("mouse %.9g %.9g", double(p.x), double(p.y));
  State& s = S();
  // Several moves in one poll add up, so the delta covers the whole frame.
  if (s.mouseSeen) s.mouseDelta += p - s.mouse;
  s.mouseSeen = true;
  s.mouse = p;
}
// Goes through the key events, so mouse buttons are recorded as key lines and share the key state.
void InputEvents::MouseButton(int button, bool down) {
  if (down)
    KeyDown(MouseKey(button));
  else
    KeyUp(MouseKey(button));
}
void InputEvents::TouchBegan(int id, Vector2 p) {
  Record("touch %d began %.9g %.9g", id, double(p.x), double(p.y));
  // Reusing the entry keeps one touch per finger id, which FindTouch depends on.
  if (Touch* t = FindTouch(id)) {
    t->position = p;
    t->phase = TouchPhase::Began;
    return;
  }
  S().touches.push_back({id, p, {0, 0}, TouchPhase::Began});
}
void InputEvents::TouchMoved(int id, Vector2 p) {
  Record("touch %d moved %.9g %.9g", id, double(p.x), double(p.y));
  Touch* t = FindTouch(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  // A touch that begins and moves in one poll stays Began, so the game still sees its start. The
  // movement is kept in deltaPosition.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}
void InputEvents::TouchEnded(int id, Vector2 p) {
  Record("touch %d ended %.9g %.9g", id, double(p.x), double(p.y));
  Touch* t = FindTouch(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  // The entry stays in the list so the game can read the end this frame; the next BeginFrame
  // removes it.
  t->phase = TouchPhase::Ended;
}
// Only values arriving as events are recorded; a direct Input::SetVirtualAxis call writes no line.
void InputEvents::Axis(std::string_view name, float value) {
  Record("axis %s %.9g", Word(name).c_str(), double(value));
  Input::SetVirtualAxis(name, value);
}
void InputEvents::Button(std::string_view name, bool down) {
  Record("button %s %s", Word(name).c_str(), down ? "down" : "up");
  Input::SetVirtualButton(name, down);
}
void InputEvents::Text(std::string_view utf8) { S().typed += utf8; }
const std::string& InputEvents::TypedText() { return S().typed; }

// ---- system ----

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

// Sources are not owned, so each must outlive its registration. One added twice is polled twice,
// and RemoveSource drops both entries.
void InputSystem::AddSource(InputSource* source) { sources_.push_back(source); }
void InputSystem::RemoveSource(InputSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void InputSystem::PollInput() {
  BeginFrame();
  // Poll must not add or remove sources, as that would invalidate this loop.
  for (InputSource* s : sources_) s->Poll(events_);
  // Unscaled time keeps the smoothing independent of Time::timeScale.
  UpdateKeyAxes(Time::unscaledDeltaTime);
}

}  // namespace eng
