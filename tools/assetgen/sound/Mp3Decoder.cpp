#include "sound/Mp3Decoder.h"

#include <lame/lame.h>

#include <fstream>
#include <iterator>
#include <mutex>

namespace sound {

std::vector<float> readMp3(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty()) {
        return {};
    }
    // The decoder fills shared tables each time one starts: one at a time.
    static std::mutex decoding;
    std::lock_guard<std::mutex> lock(decoding);
    hip_t hip = hip_decode_init();
    if (!hip) {
        return {};
    }
    std::vector<float> out;
    short left[1152 * 2], right[1152 * 2];
    mp3data_struct info{};
    // All the bytes at once, then a frame a call until nothing more comes (the first calls
    // read the headers and the tag frame). The decoder wants a buffer even when given no bytes.
    unsigned char none[1] = {};
    unsigned char* feed = bytes.data();
    size_t size = bytes.size();
    for (int quiet = 0; quiet < 3;) {
        int n = hip_decode1_headers(hip, feed, size, left, right, &info);
        feed = none;
        size = 0;
        if (n < 0) {
            break;
        }
        quiet = n == 0 ? quiet + 1 : 0;
        for (int i = 0; i < n; ++i) {
            out.push_back(left[i] / 32768.0f);
            out.push_back((info.stereo == 2 ? right[i] : left[i]) / 32768.0f);
        }
    }
    hip_decode_exit(hip);
    return out;
}

} // namespace sound
