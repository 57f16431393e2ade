#pragma once

// Floating-point to_chars/from_chars for a C++ library that has only the integer ones (the
// browser toolchain's). The desktop tests hold them against the standard library's.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::floattext {

// The shortest text that reads back as the same float.
inline std::to_chars_result toChars(char* first, char* last, float value) {
    char buffer[32];
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (std::strtof(buffer, nullptr) == value || value != value) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, buffer, size_t(length));
    return {first + length, std::errc()};
}

// As the standard's: no leading blank, plus sign or hexadecimal form; out of range leaves the
// value alone.
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos) {
        return {first, std::errc::invalid_argument};
    }
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* ptr = first + (end - text.c_str());
    // strtof flags subnormal results too; only an overflow or a total underflow is out of range.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.f)) {
        return {ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {ptr, std::errc()};
}

} // namespace engine::floattext
