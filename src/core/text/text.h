// Byte-wise text helpers: ASCII-only case folding, trimming of codes 0..32, the 255 cut, and the
// message type every rule returns.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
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

/// A hash of the bytes with a to z folded: equal for texts that GleichOhneFall finds equal.
std::uint64_t FaltHash(std::string_view s);

/// Compares texts with a to z folded and runs of digits taken as numbers ("NW 2018/1009-9"
/// before "NW 2018/1009-10"); of two runs of one value the shorter comes first ("7" before
/// "07"). Negative, 0 or positive; 0 exactly when GleichOhneFall(a, b).
int VergleicheNatuerlich(std::string_view a, std::string_view b);

/// An open-addressing hash index of entry numbers, keyed by texts with a to z folded. It holds
/// no text: the owner hands in a function that gives the text of an entry number. Each slot
/// keeps 32 bits of the hash beside the number, so that a probe compares texts only when those
/// bits agree and growing needs no text at all.
class FaltIndex {
 public:
  /// Number of the entry whose text equals s (a to z folded), or -1; hash is FaltHash(s).
  template <class TextVon>
  [[nodiscard]] std::int64_t Finde(std::string_view s, std::uint64_t hash,
                                   const TextVon& textVon) const {
    if (mPlaetze.empty()) return -1;
    const auto marke = static_cast<std::uint32_t>(hash);
    const std::size_t maske = mPlaetze.size() - 1;
    for (std::size_t i = marke & maske;; i = (i + 1) & maske) {
      const std::uint64_t platz = mPlaetze[i];
      if (platz == 0) return -1;
      if (static_cast<std::uint32_t>(platz >> 32) != marke) continue;
      const std::size_t nummer = static_cast<std::uint32_t>(platz) - 1;
      if (GleichOhneFall(textVon(nummer), s)) return static_cast<std::int64_t>(nummer);
    }
  }
  template <class TextVon>
  [[nodiscard]] std::int64_t Finde(std::string_view s, const TextVon& textVon) const {
    return Finde(s, FaltHash(s), textVon);
  }

  /// Adds entry nummer under the hash of its text; the caller has made sure that no equal text
  /// is indexed.
  void Fuege(std::size_t nummer, std::uint64_t hash) {
    if ((mAnzahl + 1) * 2 > mPlaetze.size()) {
      Wachse(std::max<std::size_t>(16, mPlaetze.size() * 2));
    }
    Setze((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hash)) << 32) |
          static_cast<std::uint32_t>(nummer + 1));
    ++mAnzahl;
  }

  void Leere() {
    mPlaetze.clear();
    mAnzahl = 0;
  }

  /// Asks the processor to fetch the first slot for hash, ahead of a Fuege or Finde with it.
  void Vormerke(std::uint64_t hash) const {
#if defined(__GNUC__) || defined(__clang__)
    if (!mPlaetze.empty()) {
      __builtin_prefetch(&mPlaetze[static_cast<std::uint32_t>(hash) & (mPlaetze.size() - 1)]);
    }
#else
    (void)hash;
#endif
  }

  /// Makes room for at least eintraege entries, so that adding them needs no growing.
  void Reserviere(std::size_t eintraege) {
    std::size_t plaetze = std::max<std::size_t>(16, mPlaetze.size());
    while ((eintraege + 1) * 2 > plaetze) plaetze *= 2;
    if (plaetze > mPlaetze.size()) Wachse(plaetze);
  }

 private:
  // Per slot: 32 bits of the hash above the entry number + 1; 0 is a free slot. The size is a
  // power of two and the hash bits choose the first slot.
  std::vector<std::uint64_t> mPlaetze;
  std::size_t mAnzahl = 0;

  void Setze(std::uint64_t platz) {
    const std::size_t maske = mPlaetze.size() - 1;
    std::size_t i = static_cast<std::size_t>(platz >> 32) & maske;
    while (mPlaetze[i] != 0) i = (i + 1) & maske;
    mPlaetze[i] = platz;
  }

  void Wachse(std::size_t plaetze) {
    std::vector<std::uint64_t> alt(plaetze, 0);
    alt.swap(mPlaetze);
    for (const std::uint64_t platz : alt) {
      if (platz != 0) Setze(platz);
    }
  }
};

/// An ordered list of texts with a hash index on the ASCII-folded text: lookups without regard
/// to the case of a to z in constant time, entries kept in the order they were added. The texts
/// share one buffer, so a long list costs little more than its bytes.
///
/// A copy shares the entries with the list it was made from until one of the two is changed
/// (then the changed one takes a copy of its own), so that a check handed a copy of the run's
/// state on a second thread costs no memory for it. Copies may be read on several threads at
/// once; a list is changed only while no other thread reads a copy of it.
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
  /// Makes room for eintraege entries of bytes bytes in all, so that adding them moves nothing.
  /// A list shared with a copy takes its own entries first.
  void Reserviere(std::size_t eintraege, std::size_t bytes);
  [[nodiscard]] std::size_t size() const { return mInhalt ? mInhalt->Enden.size() : 0; }
  [[nodiscard]] bool empty() const { return size() == 0; }
  [[nodiscard]] std::string_view operator[](std::size_t i) const {
    const std::size_t anfang = i == 0 ? 0 : mInhalt->Enden[i - 1];
    return std::string_view(mInhalt->Puffer).substr(anfang, mInhalt->Enden[i] - anfang);
  }
  /// A copy of the entries in order.
  [[nodiscard]] std::vector<std::string> Eintraege() const;

 private:
  struct Inhalt {
    Inhalt() = default;
    Inhalt(const Inhalt& anderer);
    Inhalt& operator=(const Inhalt&) = delete;

    std::string Puffer;
    // End of each entry in Puffer; an entry begins where the one before it ends.
    std::vector<std::size_t> Enden;
    // Keys mostly come in order (a catalogue by feature, find data by find, file names as the
    // rows run). While each entry follows the one before it in the order of
    // VergleicheNatuerlich, no two are equal, and an entry is added without asking the index;
    // the index is made at the first lookup or when an entry comes out of order.
    FaltIndex Index;
    std::atomic<bool> Indiziert{false};
    mutable std::mutex
        Sperre;  // for making the index on a lookup, which copies may do on two threads

    void Indiziere();
  };
  // Null while the list is empty; shared by copies until one of them is changed.
  std::shared_ptr<Inhalt> mInhalt;

  /// The entries for a change: created, or copied when another list shares them.
  Inhalt& Eigener();
  /// The index of the entries, made first if need be.
  const FaltIndex& Index() const;
};

}  // namespace vk::text
