#pragma once

namespace engine {

// How long the platform has already shown the game's loading screen of its own before the
// game started (the browser's page shows it while the game arrives): the game's own loading
// screen need not keep the player that long again. 0 where the game shows the first one.
float loadingScreenShownSeconds();
void setLoadingScreenShownSeconds(float seconds);

} // namespace engine
