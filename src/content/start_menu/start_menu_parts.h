#pragma once
// The pieces the start-menu scene is made of, each built by its own file.
#include <string>
#include <vector>

namespace eng {
class GameObject;
}
namespace game {
class Start_game;
}

namespace content::start_menu {

// The advice pages, translations of each other, page by page.
const std::vector<std::string>& EnglishAdvices();
const std::vector<std::string>& RussianAdvices();
// The stage, the two characters, the camera and its viewpoints.
void BuildStage(game::Start_game& menu);
// The canvas with the main, choice and name panels and their keys.
void BuildMenuUi(game::Start_game& menu);

}  // namespace content::start_menu
