#pragma once
// The start-menu scene: a lit stage with the man and the woman, the menu
// camera and its five viewpoints, and the menu's three panels, all wired to
// Start_game.
namespace content {

inline constexpr int kStartMenuSceneIndex = 1;

void BuildStartMenuScene();
void RegisterStartMenuScene();

}  // namespace content
