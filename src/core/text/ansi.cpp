/*
 * Converts text between Windows-1252 and UTF-8 at run time. Towards UTF-8 each byte becomes a code
 * point, which is then encoded; towards Windows-1252 each sequence is decoded, checked and handed
 * to AnsiByte. The table here and the switch in AnsiByte are inverses and must change together, or
 * text would not survive the way there and back.
 */
#include "text/ansi.h"

namespace vk::text {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr std::array<char32_t, 32> kObereSteuerzone = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Three bytes are the longest form written, enough up to 0xFFFF. For example 0xFC becomes C3 BC
// and 0x20AC becomes E2 82 AC.
void HaengeZeichenAlsUtf8An(std::string& ziel, char32_t cp) {
  if (cp < 0x80) {
    ziel.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    ziel.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    ziel.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    ziel.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    ziel.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    ziel.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void HaengeUtf8An(std::string& ziel, std::string_view ansi) {
  // Runs of ASCII bytes are copied as they are.
  std::size_t i = 0;
  while (i < ansi.size()) {
    std::size_t ende = i;
    while (ende < ansi.size() && static_cast<unsigned char>(ansi[ende]) < 0x80) ++ende;
    ziel.append(ansi.data() + i, ende - i);
    if (ende == ansi.size()) break;
    const auto b = static_cast<unsigned char>(ansi[ende]);
    // From 0xA0 on a byte equals its code point; only 0x80 to 0x9F need the table, where 0x80
    // takes element 0.
    HaengeZeichenAlsUtf8An(ziel, b < 0xA0 ? kObereSteuerzone[b - 0x80] : b);
    i = ende + 1;
  }
}

std::string AnsiNachUtf8(std::string_view ansi) {
  std::string ergebnis;
  ergebnis.reserve(ansi.size() + ansi.size() / 8);
  HaengeUtf8An(ergebnis, ansi);
  return ergebnis;
}

std::string Utf8NachAnsi(std::string_view utf8) {
  std::string ergebnis;
  ergebnis.reserve(utf8.size());
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      ergebnis.push_back(static_cast<char>(b0));
      ++i;
      continue;
    }
    std::size_t folge = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      folge = 1;
      cp = b0 & 0x1F;
      minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      folge = 2;
      cp = b0 & 0x0F;
      minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      folge = 3;
      cp = b0 & 0x07;
      minimum = 0x10000;
    } else {
      ergebnis.push_back('?');
      ++i;
      continue;
    }
    // The last byte of the sequence must lie inside the text. E2 82 at the very end fails here and
    // gives two question marks, one for each byte.
    bool gueltig = i + folge < n;
    for (std::size_t k = 1; gueltig && k <= folge; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) {
        gueltig = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are no
    // characters and are refused as well.
    if (!gueltig || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // One replacement per invalid lead byte; the following bytes are looked at afresh.
      ergebnis.push_back('?');
      ++i;
      continue;
    }
    const int ansi = AnsiByte(cp);
    ergebnis.push_back(ansi < 0 ? '?' : static_cast<char>(static_cast<unsigned char>(ansi)));
    i += folge + 1;
  }
  return ergebnis;
}

}  // namespace vk::text
