#pragma once

// The browser toolchain's C++ library (LLVM 13) has integer to_chars/from_chars only. The web
// build includes this header in every file so the code keeps using the standard calls; the
// desktop never sees it.

#include "engine/platform/web/FloatText.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return engine::floattext::toChars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return engine::floattext::fromChars(first, last, value);
}

} // namespace std
