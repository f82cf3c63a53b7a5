// Byte-wise text helpers: ASCII-only case folding, trimming of codes 0..32, the 255 cut, and the
// message type every rule returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vk::text {

/// Largest length of a message and of most text values.
inline constexpr std::size_t kMaxText = 255;

constexpr char GrossAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

/// Raises a to z to A to Z; every other byte stays.
std::string Gross(std::string_view s);

/// Equal when a to z are folded to A to Z; every other byte must be equal.
bool GleichOhneFall(std::string_view a, std::string_view b);

/// Whether s begins with praefix, a to z folded.
bool BeginntMitOhneFall(std::string_view s, std::string_view praefix);

/// Whether s contains teil, a to z folded.
bool EnthaeltOhneFall(std::string_view s, std::string_view teil);

constexpr bool IstLeerraum(char c) { return static_cast<unsigned char>(c) <= 32; }

/// Removes leading and trailing bytes with codes 0 to 32.
std::string_view Trimme(std::string_view s);

/// The first kMaxText bytes of s.
inline std::string_view Kuerze(std::string_view s, std::size_t max = kMaxText) {
  return s.size() > max ? s.substr(0, max) : s;
}

/// Decimal form of a signed integer.
std::string ZahlText(std::int64_t zahl);

/// The result of every field rule: a message of at most 255 bytes, empty when the value is fine.
class Meldungstext {
 public:
  Meldungstext() = default;
  Meldungstext(std::string text) : mText(std::move(text)) {  // NOLINT: implicit by design
    if (mText.size() > kMaxText) mText.resize(kMaxText);
  }
  Meldungstext(std::string_view text) : Meldungstext(std::string(text)) {}  // NOLINT
  Meldungstext(const char* text) : Meldungstext(std::string(text)) {}       // NOLINT

  [[nodiscard]] bool empty() const { return mText.empty(); }
  [[nodiscard]] const std::string& Text() const { return mText; }
  operator std::string_view() const { return mText; }  // NOLINT: implicit by design
  void clear() { mText.clear(); }
  bool operator==(const Meldungstext& o) const = default;
  bool operator==(std::string_view o) const { return mText == o; }

 private:
  std::string mText;
};

/// Joins the pieces into one string.
std::string Verbinde(std::initializer_list<std::string_view> teile);

/// An ordered list of texts with a hash index on the ASCII-folded text: lookups without regard
/// to the case of a to z in constant time, entries kept in the order they were added.
class SchluesselListe {
 public:
  /// Index of the first entry equal to s (a to z folded), or -1.
  [[nodiscard]] std::int64_t Finde(std::string_view s) const;
  [[nodiscard]] bool Enthaelt(std::string_view s) const { return Finde(s) >= 0; }
  /// Appends s; the index keeps the first entry of equal texts.
  void Fuege(std::string_view s);
  /// Appends s when no equal entry exists; true when it was appended.
  bool FuegeNeu(std::string_view s);
  void Leere();
  [[nodiscard]] std::size_t size() const { return mEintraege.size(); }
  [[nodiscard]] bool empty() const { return mEintraege.empty(); }
  [[nodiscard]] const std::string& operator[](std::size_t i) const { return mEintraege[i]; }
  [[nodiscard]] const std::vector<std::string>& Eintraege() const { return mEintraege; }

 private:
  std::vector<std::string> mEintraege;
  std::unordered_map<std::string, std::int64_t> mIndex;
  mutable std::string mSuchPuffer;
};

}  // namespace vk::text
