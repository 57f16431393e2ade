#pragma once

// The browser toolchain's C++ library (LLVM 13) has integer to_chars/from_chars only. The web
// build includes this header in every file so the code keeps using the standard calls; the
// desktop never sees it.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

// The shortest text that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value) {
    char buffer[32];
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (std::strtof(buffer, nullptr) == value || value != value)
            break;
    }
    if (length < 0 || length > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buffer, size_t(length));
    return {first + length, errc()};
}

// As the standard's: no leading blank, plus sign or hexadecimal prefix; out of range leaves
// the value alone.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos)
        return {first, errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE)
        return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc()};
}

} // namespace std
