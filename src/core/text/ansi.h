// Windows-1252 text: the byte form every checked file and every message has inside the core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vk::text {

/// Converts Windows-1252 bytes to UTF-8. Every byte maps to one code point; the five bytes that
/// Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) map to the control code points of the same
/// value, so that the conversion back gives the original bytes.
std::string AnsiNachUtf8(std::string_view ansi);

/// Appends the UTF-8 form of the Windows-1252 bytes to ziel.
void HaengeUtf8An(std::string& ziel, std::string_view ansi);

/// Appends the UTF-8 form of a code point of the Basic Multilingual Plane.
void HaengeZeichenAlsUtf8An(std::string& ziel, char32_t cp);

/// Converts UTF-8 to Windows-1252. A character without a Windows-1252 form, and every byte that
/// is not part of a valid UTF-8 sequence, becomes "?".
std::string Utf8NachAnsi(std::string_view utf8);

/// The Windows-1252 byte of a Unicode code point, or -1 when there is none.
constexpr int AnsiByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  switch (cp) {
    case 0x20AC:
      return 0x80;
    case 0x0081:
      return 0x81;
    case 0x201A:
      return 0x82;
    case 0x0192:
      return 0x83;
    case 0x201E:
      return 0x84;
    case 0x2026:
      return 0x85;
    case 0x2020:
      return 0x86;
    case 0x2021:
      return 0x87;
    case 0x02C6:
      return 0x88;
    case 0x2030:
      return 0x89;
    case 0x0160:
      return 0x8A;
    case 0x2039:
      return 0x8B;
    case 0x0152:
      return 0x8C;
    case 0x008D:
      return 0x8D;
    case 0x017D:
      return 0x8E;
    case 0x008F:
      return 0x8F;
    case 0x0090:
      return 0x90;
    case 0x2018:
      return 0x91;
    case 0x2019:
      return 0x92;
    case 0x201C:
      return 0x93;
    case 0x201D:
      return 0x94;
    case 0x2022:
      return 0x95;
    case 0x2013:
      return 0x96;
    case 0x2014:
      return 0x97;
    case 0x02DC:
      return 0x98;
    case 0x2122:
      return 0x99;
    case 0x0161:
      return 0x9A;
    case 0x203A:
      return 0x9B;
    case 0x0153:
      return 0x9C;
    case 0x009D:
      return 0x9D;
    case 0x017E:
      return 0x9E;
    case 0x0178:
      return 0x9F;
    default:
      return -1;
  }
}

namespace detail {

/// A string literal as a class-type template argument.
template <std::size_t N>
struct Utf8Literal {
  char Zeichen[N];
  constexpr Utf8Literal(const char (&s)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) Zeichen[i] = s[i];
  }
};

/// Decodes the UTF-8 literal; calls a non-constexpr function (a compile error in a constant
/// expression) for malformed input or a character without a Windows-1252 form.
template <std::size_t N>
struct AnsiLiteral {
  std::array<char, N> Bytes{};
  std::size_t Laenge = 0;

  constexpr explicit AnsiLiteral(const Utf8Literal<N>& lit) {
    std::size_t i = 0;
    while (i + 1 < N) {
      const auto b0 = static_cast<unsigned char>(lit.Zeichen[i]);
      char32_t cp = 0;
      std::size_t folge = 0;
      if (b0 < 0x80) {
        cp = b0;
      } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        folge = 1;
      } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        folge = 2;
      } else {
        throw std::logic_error("literal outside Windows-1252");
      }
      for (std::size_t k = 1; k <= folge; ++k) {
        if (i + k + 1 >= N) throw std::logic_error("truncated UTF-8 literal");
        const auto b = static_cast<unsigned char>(lit.Zeichen[i + k]);
        if ((b & 0xC0) != 0x80) throw std::logic_error("malformed UTF-8 literal");
        cp = (cp << 6) | (b & 0x3F);
      }
      const int ansi = AnsiByte(cp);
      if (ansi < 0) throw std::logic_error("character without Windows-1252 form");
      Bytes[Laenge++] = static_cast<char>(static_cast<unsigned char>(ansi));
      i += folge + 1;
    }
  }
};

template <Utf8Literal L>
inline constexpr AnsiLiteral<sizeof(L.Zeichen)> kAnsi{L};

}  // namespace detail

namespace literale {

/// "Prüfung"_ansi: the Windows-1252 bytes of a UTF-8 source literal, converted at compile time.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_ansi() {
  return std::string_view(detail::kAnsi<L>.Bytes.data(), detail::kAnsi<L>.Laenge);
}

}  // namespace literale

}  // namespace vk::text
