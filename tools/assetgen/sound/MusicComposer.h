#pragma once

#include "sound/MusicScore.h"
#include "sound/SoundCatalog.h"

namespace sound {

// Writes background track `index` (0 the menus, 1-6 the chapters, 7-10 extras) as notes over
// exactly spec.bars bars. Deterministic for a given index.
TrackScore composeTrack(int index, const TrackSpec& spec);

} // namespace sound
