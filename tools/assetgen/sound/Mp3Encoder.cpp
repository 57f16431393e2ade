/*
 * Encodes float samples to an MP3 file through LAME in fixed-size chunks. writeMp3 configures the
 * encoder, feeds it, flushes it, and only then has the info tag written, since the tag describes
 * the finished stream. When samples are to be hidden, hideEdges patches that tag last, because
 * writing the tag again would undo the patch. Local handle objects release the encoder and the
 * file on every return path; a failed run can leave a partial file behind.
 */
#include "sound/Mp3Encoder.h"

#include "sound/SoundCatalog.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sound {

namespace {

// Closes the encoder at scope exit. Keep it a plain local: a copy would close the same encoder
// twice.
struct LameHandle {
    lame_global_flags* gfp = lame_init();
    ~LameHandle() {
        if (gfp) {
            lame_close(gfp);
        }
    }
};

struct FileHandle {
    std::FILE* f;
    ~FileHandle() {
        if (f) {
            std::fclose(f);
        }
    }
};

// CRC-16 as the encoder's tag uses it (reflected polynomial 0x8005, start 0).
uint16_t tagCrc(const unsigned char* data, size_t n) {
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Bits go lowest first, so the polynomial appears bit-reversed: 0x8005 becomes 0xA001.
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
    }
    return crc;
}

// Adds `hidden` to the delay and padding recorded in the encoder's tag in the first frame.
bool hideEdges(std::FILE* f, size_t hidden) {
    unsigned char frame[512];
    if (std::fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    size_t got = std::fread(frame, 1, sizeof frame, f);
    const unsigned char* lame = nullptr;
    // Requiring 36 bytes from the match on keeps every later offset, up to at + 35, inside what
    // was read.
    for (size_t i = 0; i + 36 <= got && !lame; ++i) {
        if (!std::memcmp(frame + i, "LAME", 4)) {
            lame = frame + i;
        }
    }
    if (!lame) {
        return false;
    }
    size_t at = lame - frame;
    unsigned char* edge = frame + at + 21; // 12 bits of delay, 12 bits of padding
    // Two 12-bit numbers share three bytes. Delay 576 and padding 1000 are 24 03 E8 in hex; hiding
    // 1000 more makes them 1576 and 2000, stored as 62 87 D0.
    size_t delay = (edge[0] << 4) | (edge[1] >> 4);
    size_t padding = ((edge[1] & 0x0F) << 8) | edge[2];
    delay += hidden;
    padding += hidden;
    // Each field holds at most 4095, so a larger sum is refused before anything is written.
    if (delay > 0xFFF || padding > 0xFFF) {
        return false;
    }
    edge[0] = static_cast<unsigned char>(delay >> 4);
    edge[1] = static_cast<unsigned char>(((delay & 0x0F) << 4) | (padding >> 8));
    edge[2] = static_cast<unsigned char>(padding & 0xFF);
    // Computed after the edit, as the changed bytes are among those it covers.
    uint16_t crc = tagCrc(frame, at + 34); // the tag's own check covers the frame up to it
    frame[at + 34] = static_cast<unsigned char>(crc >> 8);
    frame[at + 35] = static_cast<unsigned char>(crc & 0xFF);
    // C requires a reposition between reading and writing the same stream, besides the need to
    // overwrite from the start.
    return std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(frame, 1, at + 36, f) == at + 36;
}

} // namespace

bool writeMp3(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int kbps, size_t hidden) {
    // A non-empty right channel must be at least as long as left, whose size drives the loop.
    bool stereo = !right.empty();
    LameHandle lame;
    if (!lame.gfp) {
        std::fprintf(stderr, "assetgen: %s: the MP3 encoder did not start\n", path.c_str());
        return false;
    }
    lame_set_in_samplerate(lame.gfp, kSampleRate);
    lame_set_out_samplerate(lame.gfp, kSampleRate);
    lame_set_num_channels(lame.gfp, stereo ? 2 : 1);
    lame_set_mode(lame.gfp, stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame.gfp, kbps);
    lame_set_VBR(lame.gfp, vbr_off);
    lame_set_quality(lame.gfp, 5);
    lame_set_bWriteVbrTag(lame.gfp, 1); // the info tag carries the exact length
    // Without an automatic ID3 tag the info frame stays first in the file, where hideEdges looks
    // for it.
    lame_set_write_id3tag_automatic(lame.gfp, 0);
    if (lame_init_params(lame.gfp) < 0) {
        std::fprintf(stderr, "assetgen: %s: bad MP3 encoder settings\n", path.c_str());
        return false;
    }

    // "w+b": the info tag is written back into the first frame after encoding.
    FileHandle file{std::fopen(path.c_str(), "w+b")};
    if (!file.f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    constexpr size_t kChunk = 8192;
    // LAME's worst case for one call: 1.25 bytes per sample plus 7200, here 17440. The flush fits
    // in it too.
    std::vector<unsigned char> mp3(kChunk * 5 / 4 + 7200);
    std::vector<float> l(kChunk), r(kChunk);
    bool ok = true;
    for (size_t at = 0; at < left.size() && ok; at += kChunk) {
        size_t n = std::min(kChunk, left.size() - at);
        // LAME's float input is full scale at +-32768.
        for (size_t i = 0; i < n; ++i) {
            l[i] = std::clamp(left[at + i], -1.0f, 1.0f) * 32767.0f;
            r[i] = stereo ? std::clamp(right[at + i], -1.0f, 1.0f) * 32767.0f : l[i];
        }
        int bytes = lame_encode_buffer_float(lame.gfp, l.data(), r.data(), static_cast<int>(n),
                                             mp3.data(), static_cast<int>(mp3.size()));
        // A negative count is an encoder error; zero is normal, as LAME holds samples back until
        // it can complete a frame.
        ok = bytes >= 0 && std::fwrite(mp3.data(), 1, bytes, file.f) == static_cast<size_t>(bytes);
    }
    if (ok) {
        // Pushes out the samples still held inside the encoder; without it the end of the sound
        // would be lost.
        int bytes = lame_encode_flush(lame.gfp, mp3.data(), static_cast<int>(mp3.size()));
        ok = bytes >= 0 && std::fwrite(mp3.data(), 1, bytes, file.f) == static_cast<size_t>(bytes);
    }
    if (ok) {
        lame_mp3_tags_fid(lame.gfp, file.f);
    }
    if (ok && hidden && !hideEdges(file.f, hidden)) {
        std::fprintf(stderr, "assetgen: %s: cannot mark the loop's edges in the tag\n",
                     path.c_str());
        return false;
    }
    // Flushing here brings buffered write errors to light, since the handle's destructor ignores
    // the result of fclose.
    if (!ok || std::fflush(file.f) != 0) {
        std::fprintf(stderr, "assetgen: encoding %s failed\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace sound
