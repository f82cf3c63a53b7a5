// Number text through from_chars and to_chars, where the standard library has them for double.
#include <charconv>
#include <system_error>

#include "platform/zahlen_umwandlung.h"

namespace vk::platform::umwandlung {

std::optional<double> LiesMitCharconv(const std::string& normiert) {
  double wert = 0;
  const char* ende = normiert.data() + normiert.size();
  auto [stelle, fehler] = std::from_chars(normiert.data(), ende, wert);
  if (fehler != std::errc() || stelle != ende) return std::nullopt;
  return wert;
}

std::string FormatiereMitCharconv(double zahl) {
  char puffer[64];
  auto [ende, fehler] =
      std::to_chars(puffer, puffer + sizeof(puffer), zahl, std::chars_format::general, 15);
  if (fehler != std::errc()) return "0";
  return std::string(puffer, ende);
}

}  // namespace vk::platform::umwandlung
