/*
 * Compares the engine's own float writer and reader with the standard library's, value by value.
 * Written text must be read back exactly by both readers and use no more significant digits than
 * the standard's. The reader must agree with the standard on error code, characters consumed and
 * resulting value.
 */
#include "engine/platform/web/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

std::string stdText(float v) {
    char b[64];
    // to_chars() writes no terminator, so the string is built from the range up to the returned
    // pointer.
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

std::string ourText(float v) {
    char b[64];
    return std::string(b, engine::floattext::toChars(b, b + sizeof b, v).ptr);
}

} // namespace

// The browser build stores the profile's floats through these; the text may be spelled
// differently from the standard library's (1e+10 for 1e10), but it is as short and reads back
// exactly, on either side.
TEST(FloatText, WritesTheShortestTextThatReadsBackAsTheStandardDoes) {
    for (float v : {0.f, -0.f, 0.1f, 1.f / 3.f, 1.5f, -2.75f, 100.f, 123456.7f, 1e10f, 1e-7f,
                    FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 0.3f, 16777216.f}) {
        SCOPED_TRACE(stdText(v));
        const std::string ours = ourText(v);
        // No value in the list is -1, so a read that leaves this untouched cannot pass for a
        // success.
        float back = -1.f;
        auto read = engine::floattext::fromChars(ours.data(), ours.data() + ours.size(), back);
        EXPECT_EQ(read.ec, std::errc());
        EXPECT_EQ(read.ptr, ours.data() + ours.size());
        EXPECT_EQ(back, v);
        float standard = -1.f;
        std::from_chars(ours.data(), ours.data() + ours.size(), standard);
        EXPECT_EQ(standard, v);
        // Same number of significant digits as the standard's shortest form.
        auto digits = [](const std::string& t) {
            // The exponent is cut off first, so 1e+10 and 1e10 both count one digit.
            const std::string mantissa = t.substr(0, t.find_first_of("eE"));
            std::string d;
            for (char c : mantissa) {
                if (c >= '0' && c <= '9') {
                    d += c;
                }
            }
            // Leading zeros do not count: 0.1 gives "01" and then 1 digit. Zero itself has no
            // other digit and is counted as 1.
            const size_t first = d.find_first_not_of('0');
            return first == std::string::npos ? size_t(1) : d.size() - first;
        };
        EXPECT_LE(digits(ours), std::max<size_t>(digits(stdText(v)), 1));
    }
    char tiny[2];
    // "123" needs three characters and only two are offered, so the writer must report the error
    // and not cut the text short.
    EXPECT_EQ(engine::floattext::toChars(tiny, tiny + 2, 123.f).ec, std::errc::value_too_large);
}

TEST(FloatText, ReadsWhatTheStandardReadsAndRefusesWhatItRefuses) {
    struct Case {
        const char* text;
        std::errc ec;
        // Characters consumed. "7abc" stops after 1, while "1e999" is consumed whole although its
        // value does not fit.
        size_t used;
    };
    for (const Case& c :
         {Case{"2.5", std::errc(), 3}, Case{"-1e3", std::errc(), 4}, Case{"7abc", std::errc(), 1},
          Case{"inf", std::errc(), 3}, Case{"", std::errc::invalid_argument, 0},
          Case{" 1", std::errc::invalid_argument, 0}, Case{"+1", std::errc::invalid_argument, 0},
          Case{"abc", std::errc::invalid_argument, 0},
          Case{"1e999", std::errc::result_out_of_range, 5}}) {
        SCOPED_TRACE(c.text);
        const std::string t = c.text;
        // Both start from the same value. The standard leaves it alone on an error, so the
        // comparison at the end also catches a reader that writes a result when it fails.
        float ours = 42.f, standard = 42.f;
        auto a = engine::floattext::fromChars(t.data(), t.data() + t.size(), ours);
        auto b = std::from_chars(t.data(), t.data() + t.size(), standard);
        EXPECT_EQ(a.ec, c.ec);
        EXPECT_EQ(b.ec, c.ec);
        EXPECT_EQ(size_t(a.ptr - t.data()), c.used);
        EXPECT_EQ(a.ptr, b.ptr);
        EXPECT_EQ(ours, standard);
    }
}
