#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Numbers as stored text, read leniently: blanks around them, a leading '+', and for integers
// any whole-valued decimal ("20.0", "2e1"). Nothing when the text is not such a number or does
// not fit.
std::optional<int> readIntegerText(std::string_view text);
std::optional<float> readFloatText(std::string_view text);

} // namespace engine
