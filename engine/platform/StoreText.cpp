/*
 * Turns stored text into numbers without regard to the process locale. Both readers trim first and
 * then demand that the whole text is one finite number, giving nullopt otherwise.
 */
#include "engine/platform/StoreText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars refuses a leading plus, so "+5" becomes "5"; "+-5" is left alone and fails later.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

template <class T> std::optional<T> whole(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure: "12abc" parses 12 but leaves end short of the text's end.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> readIntegerText(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    if (auto exact = whole<int>(text)) {
        return exact;
    }
    // Decimals through a stream in the classic locale: the browser's library has no
    // from_chars for double, and strtod would follow the locale's decimal point.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double real = 0;
    // "1e3" gives 1000, while "2.5" has a fraction and "3000000000" exceeds INT_MAX, so both are
    // refused. The range test must precede the cast, which is undefined for values outside int.
    if (!(in >> real) || in.peek() != std::char_traits<char>::eof() || !std::isfinite(real) ||
        real != std::trunc(real) || real < INT_MIN || real > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(real);
}

std::optional<float> readFloatText(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    auto value = whole<float>(text);
    // from_chars accepts "inf" and "nan", hence the finite test.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine
