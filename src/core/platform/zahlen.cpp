/*
 * Turns number text into 32-bit integers or doubles, and doubles back into text with a decimal
 * comma. LiesZahl first tries a quick route for short decimals and starts over at the first
 * character when that does not fit. The second route builds a normalised text with a point and
 * hands it to the conversion that the build selects. Input outside the grammar or the range gives
 * an empty optional.
 */
#include "platform/zahlen.h"

#include <cmath>
#include <cstdint>

#include "platform/zahlen_umwandlung.h"

namespace vk::platform {

namespace {
constexpr bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

std::optional<double> LiesNormiert(const std::string& normiert) {
#if VK_DOUBLE_CHARCONV
  return umwandlung::LiesMitCharconv(normiert);
#else
  return umwandlung::LiesMitStrtod(normiert);
#endif
}

std::string FormatiereAllgemein(double zahl) {
#if VK_DOUBLE_CHARCONV
  return umwandlung::FormatiereMitCharconv(zahl);
#else
  return umwandlung::FormatiereMitPrintf(zahl);
#endif
}

}  // namespace

std::optional<std::int32_t> LiesGanzzahl(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  bool negativ = false;
  if (text[0] == '+' || text[0] == '-') {
    negativ = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t wert = 0;
  for (; i < text.size(); ++i) {
    if (!IstZiffer(text[i])) return std::nullopt;
    wert = wert * 10 + (text[i] - '0');
    // Lets 2147483648 pass because it is valid after a minus; the check behind the loop rejects it
    // without one. Stopping here also keeps wert far below the 64-bit limit, however long the text
    // is.
    if (wert > 2147483648LL) return std::nullopt;
  }
  if (negativ) wert = -wert;
  if (wert > 2147483647LL || wert < -2147483648LL) return std::nullopt;
  return static_cast<std::int32_t>(wert);
}

std::optional<double> LiesZahl(std::string_view text, char dezimalzeichen) {
  // Most values are short decimals without exponent. With at most 15 digits the digits form an
  // integer that a double holds exactly, and so does the power of ten below 10^23; one division
  // of two exact doubles is correctly rounded, the same value from_chars gives.
  {
    constexpr double kZehnerpotenzen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t n = text.size();
    const bool negativ = n > 0 && text[0] == '-';
    if (n > 0 && (text[0] == '+' || text[0] == '-')) ++i;
    std::uint64_t ziffernWert = 0;
    std::size_t ziffern = 0;
    std::size_t nachkomma = 0;
    while (i < n && IstZiffer(text[i])) {
      ziffernWert = ziffernWert * 10 + static_cast<std::uint64_t>(text[i++] - '0');
      ++ziffern;
      // The sixteenth digit ends the quick route, long before ziffernWert could overflow. Leading
      // zeros count as digits here.
      if (ziffern > 15) break;
    }
    if (ziffern <= 15 && i < n && text[i] == dezimalzeichen) {
      ++i;
      while (i < n && IstZiffer(text[i])) {
        ziffernWert = ziffernWert * 10 + static_cast<std::uint64_t>(text[i++] - '0');
        ++ziffern;
        ++nachkomma;
        if (ziffern > 15) break;
      }
    }
    // An exponent or a stray character leaves i short of n and leads to the second route. "12,50"
    // arrives with 1250 and two decimals and gives 1250 / 100 = 12.5.
    if (i == n && ziffern > 0 && ziffern <= 15) {
      const double wert = static_cast<double>(ziffernWert) / kZehnerpotenzen[nachkomma];
      return negativ ? -wert : wert;
    }
  }
  // Otherwise check the grammar, then let the standard library compute the value.
  std::string normiert;
  normiert.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negativ = false;
  // The sign stays out of normiert, since from_chars accepts no plus, and is applied to the
  // finished value.
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negativ = text[i] == '-';
    ++i;
  }
  std::size_t ziffern = 0;
  while (i < n && IstZiffer(text[i])) {
    normiert.push_back(text[i++]);
    ++ziffern;
  }
  if (i < n && text[i] == dezimalzeichen) {
    normiert.push_back('.');
    ++i;
    while (i < n && IstZiffer(text[i])) {
      normiert.push_back(text[i++]);
      ++ziffern;
    }
  }
  // A lone sign or separator ends here, while "5," and ",5" pass. From here on normiert is not
  // empty, which front() below needs.
  if (ziffern == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    normiert.push_back('e');
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) normiert.push_back(text[i++]);
    std::size_t exponentZiffern = 0;
    while (i < n && IstZiffer(text[i])) {
      normiert.push_back(text[i++]);
      ++exponentZiffern;
    }
    if (exponentZiffern == 0) return std::nullopt;
  }
  // With a comma as separator, "1.000,5" stops at the point and fails here.
  if (i != n) return std::nullopt;
  if (normiert.front() == '.') normiert.insert(normiert.begin(), '0');
  const auto wert = LiesNormiert(normiert);
  if (!wert || !std::isfinite(*wert)) return std::nullopt;
  return negativ ? -*wert : *wert;
}

std::string FormatiereZahl(double zahl) {
  const std::string roh = FormatiereAllgemein(zahl);
  std::string ergebnis;
  ergebnis.reserve(roh.size());
  std::size_t e = roh.find('e');
  std::string_view mantisse(roh.data(), e == std::string::npos ? roh.size() : e);
  for (char c : mantisse) ergebnis.push_back(c == '.' ? kDezimalzeichen : c);
  if (e != std::string::npos) {
    // 1e+20 -> 1E20, 1e-05 -> 1E-5
    ergebnis.push_back('E');
    // The exponent begins with its sign: a minus is kept, a plus dropped, and leading zeros go as
    // long as one digit remains.
    std::size_t k = e + 1;
    if (roh[k] == '-') ergebnis.push_back('-');
    if (roh[k] == '+' || roh[k] == '-') ++k;
    while (k + 1 < roh.size() && roh[k] == '0') ++k;
    ergebnis.append(roh, k, std::string::npos);
  }
  return ergebnis;
}

}  // namespace vk::platform
