#pragma once

#include <string>
#include <vector>

namespace sound {

// Encodes 44.1 kHz samples (-1..1) to a constant-bitrate MP3 with the encoder's info tag, which
// tells decoders the exact length (no padding at either end). `right` empty means mono.
// Returns false, after a message on stderr, when the file cannot be written.
bool writeMp3(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int kbps);

} // namespace sound
