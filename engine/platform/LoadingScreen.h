#pragma once

namespace engine {

// Whether the platform keeps a loading screen of its own over the game until the first screen
// is up (the browser's page does, while the game and its first content arrive): the game's own
// loading screen is never seen there, so it need not draw anything or keep the player waiting.
bool platformCoversLoadingScreen();
void setPlatformCoversLoadingScreen(bool covers);

} // namespace engine
