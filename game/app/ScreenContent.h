#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the screens after the title need of the content, where a build fetches it in parts after
// the first screen (the browser's; everywhere else it is all here and these run at once). The
// part names are the ones scripts/web-site.py packs. An action that waited runs only if the
// screen that asked is still showing.
namespace ScreenContent {

// The title's: its pictures, music and texts, and the logo and font of the player's language.
void whenTitleHere(engine::Node* screen, std::function<void()> then);
// The chapter screen, the level lists and the shop.
void whenMenusHere(engine::Node* screen, std::function<void()> then);
// A chapter's table: the cards, effects and table pictures, the chapter's background and levels.
void whenTableHere(engine::Node* screen, int theme, std::function<void()> then);

} // namespace ScreenContent
