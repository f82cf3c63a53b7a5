// Number conversion: the stand-in through strtod/snprintf must read and write every number as
// from_chars/to_chars do. The input is mapped onto the alphabet of a decimal text (its own
// characters stay, every other byte becomes one of them); its first eight bytes also give a
// double to format.

#include "platform/zahlen.h"

#include <cstring>
#include <optional>
#include <string>

#include "fuzz_hilfen.h"
#include "platform/zahlen_umwandlung.h"

namespace {

// Whether the text has the form the conversions take: digits with at most one ".", at least one
// digit, optionally "e", a sign and at least one digit.
bool IstDezimaltext(const std::string& text) {
  std::size_t i = 0;
  std::size_t ziffern = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++ziffern;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++ziffern;
  }
  if (ziffern == 0) return false;
  if (i < text.size() && text[i] == 'e') {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  static constexpr std::string_view kAlphabet = "0123456789.e-+,";
  std::string text;
  text.reserve(groesse);
  for (std::size_t i = 0; i < groesse; ++i) {
    const char zeichen = static_cast<char>(daten[i]);
    text.push_back(kAlphabet.find(zeichen) != std::string_view::npos
                       ? zeichen
                       : kAlphabet[daten[i] % kAlphabet.size()]);
  }
  // The public reader must not fail on anything; it reads the comma.
  (void)vk::platform::LiesZahl(text);
  if (IstDezimaltext(text)) {
    const std::optional<double> ersatz = vk::platform::umwandlung::LiesMitStrtod(text);
#if VK_DOUBLE_CHARCONV
    const std::optional<double> standard = vk::platform::umwandlung::LiesMitCharconv(text);
    VK_FUZZ_PRUEFE(ersatz.has_value() == standard.has_value());
    if (ersatz) VK_FUZZ_PRUEFE(std::memcmp(&*ersatz, &*standard, sizeof(double)) == 0);
#endif
  }
  if (groesse >= sizeof(double)) {
    double zahl = 0;
    std::memcpy(&zahl, daten, sizeof(double));
    const std::string ersatz = vk::platform::umwandlung::FormatiereMitPrintf(zahl);
#if VK_DOUBLE_CHARCONV
    VK_FUZZ_PRUEFE(ersatz == vk::platform::umwandlung::FormatiereMitCharconv(zahl));
#endif
    (void)vk::platform::FormatiereZahl(zahl);
  }
  return 0;
}
