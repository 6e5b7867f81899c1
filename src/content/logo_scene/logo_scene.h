#pragma once
// The logo scene: the maker's logo of shapes and text fading and growing in
// over a dark card, held, then the start menu. The logo's animation (about
// 3 s) calls LoadScene_event(1) and then DeleteObject_event on LogotipLoad.
#include <memory>

#include "platform/anim/animator_controller.h"

namespace content {

inline constexpr int kLogoSceneIndex = 0;

namespace logo {
inline constexpr float kLength = 3.0f;        // seconds of the logo animation
inline constexpr float kLoadEventTime = 0.96f;  // normalised times of its two events
inline constexpr float kDeleteEventTime = 0.98f;
}  // namespace logo

// The logo's controller: one state "Logo" played once, with the two events.
std::shared_ptr<const eng::AnimatorController> LogoAnimatorController();
void BuildLogoScene();
void RegisterLogoScene();

}  // namespace content
