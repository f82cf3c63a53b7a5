// Number text through strtod and snprintf, for standard libraries without from_chars and
// to_chars for double. Both C functions read and write the decimal point of the C locale, so
// the point is exchanged for the locale's where that differs.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/zahlen_umwandlung.h"

namespace vk::platform::umwandlung {

namespace {

std::string_view Dezimalpunkt() {
  const std::lconv* ort = std::localeconv();
  if (ort == nullptr || ort->decimal_point == nullptr || ort->decimal_point[0] == '\0') {
    return ".";
  }
  return ort->decimal_point;
}

}  // namespace

std::optional<double> LiesMitStrtod(const std::string& normiert) {
  std::string text = normiert;
  const std::string_view punkt = Dezimalpunkt();
  if (punkt != ".") {
    if (const auto stelle = text.find('.'); stelle != std::string::npos) {
      text.replace(stelle, 1, punkt);
    }
  }
  const int errnoVorher = errno;
  char* ende = nullptr;
  const double wert = std::strtod(text.c_str(), &ende);
  // strtod also sets ERANGE for subnormal results, which from_chars reads: only the value itself
  // tells what lies out of range.
  errno = errnoVorher;
  if (ende != text.c_str() + text.size()) return std::nullopt;
  if (!std::isfinite(wert)) return std::nullopt;
  if (wert == 0) {
    for (const char c : normiert) {
      if (c == 'e' || c == 'E') break;
      if (c >= '1' && c <= '9') return std::nullopt;
    }
  }
  return wert;
}

std::string FormatiereMitPrintf(double zahl) {
  char puffer[64];
  const int laenge = std::snprintf(puffer, sizeof(puffer), "%.15g", zahl);
  if (laenge <= 0 || static_cast<std::size_t>(laenge) >= sizeof(puffer)) return "0";
  const std::string_view roh(puffer, static_cast<std::size_t>(laenge));
  const std::string_view punkt = Dezimalpunkt();
  const std::size_t stelle = punkt == "." ? std::string_view::npos : roh.find(punkt);
  if (stelle == std::string_view::npos) return std::string(roh);
  std::string text(roh.substr(0, stelle));
  text.push_back('.');
  text.append(roh.substr(stelle + punkt.size()));
  return text;
}

}  // namespace vk::platform::umwandlung
