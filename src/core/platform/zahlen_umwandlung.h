// The conversion between a double and its decimal text, in two forms: with from_chars/to_chars
// where the standard library has them for double, and with strtod/snprintf where it lacks them
// (some WebAssembly toolchains). Both are built wherever they can be, so that they can be held
// against each other; VK_DOUBLE_CHARCONV says whether the first exists, and zahlen.cpp uses it
// when it does.
#pragma once

#include <optional>
#include <string>

namespace vk::platform::umwandlung {

/// The value of a checked decimal text: optional "-", digits with at most one ".", optional
/// exponent "e" with sign and digits. Empty when the value lies beyond the range of double or so
/// close to zero that it rounds to 0 although a digit is not 0; subnormal values are read.
std::optional<double> LiesMitStrtod(const std::string& normiert);

/// The general format with 15 significant digits and "." as decimal point, as printf's "%.15g"
/// gives it: 0.5, 1e+20, 1.23456789012346e-05.
std::string FormatiereMitPrintf(double zahl);

#if VK_DOUBLE_CHARCONV
/// The same through from_chars.
std::optional<double> LiesMitCharconv(const std::string& normiert);

/// The same through to_chars.
std::string FormatiereMitCharconv(double zahl);
#endif

}  // namespace vk::platform::umwandlung
