#pragma once

// Every process-wide instance of the game made fresh: the next use builds each again from the
// profile, the files and the language of the moment. The harness does this when it starts and
// when it goes, so no test sees another's deck order, configuration, music or profile.
void resetGameSingletons();
