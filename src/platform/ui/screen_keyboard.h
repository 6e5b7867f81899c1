#pragma once
// The game's own on-screen keyboard, for systems that have none (a desktop
// played by touch): Latin and Cyrillic letter rows with a switch key, a row
// of digits, space, backspace and done. A tap on a text field opens it for
// that field; its letters go down the typed-text path as the system's
// keyboard would, its keys keep the field's focus, and done ends the edit.
// It hides itself once the field has lost the focus.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {

class GameObject;
class InputField;
class Text;

class ScreenKeyboard : public Component {
 public:
  enum class Layout { Latin, Cyrillic };
  Layout layout = Layout::Latin;

  // The keyboard of the scene that text fields open (null when none).
  static ScreenKeyboard* Current();

  // Lays the keys out over this object's rectangle (once, by the scene);
  // they stay hidden until a field opens them. The object itself stays active.
  void Build();
  bool shown() const;
  void Show(InputField& field);
  void Hide();
  void SwitchLayout();
  InputField* target() const { return target_.get(); }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Type(int letter);
  void Relabel();
  Ref<GameObject> panel_;
  Ref<InputField> target_;
  std::vector<Ref<Text>> letterLabels_;
  Ref<Text> switchLabel_;
};

}  // namespace eng
