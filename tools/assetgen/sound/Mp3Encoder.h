#pragma once

#include <string>
#include <vector>

namespace sound {

// Encodes 44.1 kHz samples (-1..1) to a constant-bitrate MP3 with the encoder's info tag, which
// tells decoders the exact length (no padding at either end). `right` empty means mono.
// `hidden` samples at each end are encoded but marked in the tag as delay and padding, so
// decoders drop them: a loop given its own end before its start and its start after its end is
// encoded with no edge for the codec to smear, and decodes to exactly the loop.
// Returns false, after a message on stderr, when the file cannot be written.
bool writeMp3(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int kbps, size_t hidden = 0);

} // namespace sound
