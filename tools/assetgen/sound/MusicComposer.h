#pragma once

#include "sound/MusicScore.h"
#include "sound/SoundCatalog.h"

namespace sound {

// Writes background track `index` (0 the menus, 1-6 the chapters, 7-10 extras) as notes over
// exactly plan.bars bars. Deterministic for a given index.
TrackScore composeTrack(int index, const TrackSpec& plan);

} // namespace sound
