#pragma once

#include <string>
#include <vector>

namespace sound {

// Decodes an MP3 file the generator wrote back to interleaved stereo (-1..1; a mono file on both
// channels), so what is measured is what the encoder made of it. The encoder's delay and padding
// are kept: silence or loop audio, they change no peak. Empty when the file does not decode.
std::vector<float> readMp3(const std::string& path);

} // namespace sound
