// German number conversion, independent of the machine's locale: the system decimal separator is
// the comma, so the foreign one is the point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk::platform {

inline constexpr char kDezimalzeichen = ',';
/// The decimal separator that is not the system's.
inline constexpr char kFremdesDezimalzeichen = '.';

/// A decimal integer (optional sign, digits) in the signed 32-bit range.
std::optional<std::int32_t> LiesGanzzahl(std::string_view text);

/// A decimal number with the given decimal separator: optional sign, digits, optional fraction
/// and exponent. "nan", "inf", thousands separators and values beyond the double range fail.
std::optional<double> LiesZahl(std::string_view text, char dezimalzeichen = kDezimalzeichen);

/// The general format with up to 15 significant digits and the decimal comma: -50, 800, 0,5.
std::string FormatiereZahl(double zahl);

}  // namespace vk::platform
