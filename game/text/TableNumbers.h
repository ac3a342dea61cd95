#pragma once
#include <optional>
#include <string_view>

// Numbers in designer tables follow the en-US rules, whatever the device's culture.

// Any number style: blanks around, a leading or trailing sign or parentheses, "$", thousands
// separators "," in the whole part, a decimal point and an exponent. Nothing when the text does not
// read or lies beyond the range of a float (a value too small for one reads as zero).
std::optional<float> ParseTableFloat(std::string_view text);
// The same rules with a double's range and digits, for coin amounts.
std::optional<double> ParseTableDouble(std::string_view text);

// Blanks around and a leading sign only; nothing beyond the range of a 32-bit integer.
std::optional<int> ParseTableInt(std::string_view text);
