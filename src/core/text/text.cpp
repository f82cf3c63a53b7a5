/*
 * Folds a to z, compares, trims and hashes byte strings, and keeps an ordered list of texts with a
 * hash index. Equality, hash and natural order agree with one another, and the list relies on it:
 * while entries arrive in ascending natural order they are appended without a lookup, and the
 * first lookup or the first entry out of order builds the index. Copies of a list share one
 * content block; a change first detaches it through Eigener, and a lock covers index building by
 * concurrent lookups.
 */
#include "text/text.h"

#include <charconv>
#include <cstring>

namespace vk::text {

std::string Gross(std::string_view s) {
  std::string ergebnis(s);
  for (char& c : ergebnis) c = GrossAscii(c);
  return ergebnis;
}

bool GleichOhneFall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (GrossAscii(a[i]) != GrossAscii(b[i])) return false;
  }
  return true;
}

bool BeginntMitOhneFall(std::string_view s, std::string_view praefix) {
  return s.size() >= praefix.size() && GleichOhneFall(s.substr(0, praefix.size()), praefix);
}

bool EnthaeltOhneFall(std::string_view s, std::string_view teil) {
  if (teil.empty()) return true;
  if (s.size() < teil.size()) return false;
  return Gross(s).find(Gross(teil)) != std::string::npos;
}

// The result is a view into s and lives no longer than its bytes. Of "  ab " it keeps positions 2
// to 3; when all is blank, ende stops at anfang and the view is empty.
std::string_view Trimme(std::string_view s) {
  std::size_t anfang = 0;
  std::size_t ende = s.size();
  while (anfang < ende && IstLeerraum(s[anfang])) ++anfang;
  while (ende > anfang && IstLeerraum(s[ende - 1])) --ende;
  return s.substr(anfang, ende - anfang);
}

std::string ZahlText(std::int64_t zahl) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room. to_chars writes no terminating zero; ende gives the length.
  char puffer[24];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof(puffer), zahl);
  (void)fehler;
  return std::string(puffer, ende);
}

std::string Verbinde(std::initializer_list<std::string_view> teile) {
  std::size_t laenge = 0;
  for (auto t : teile) laenge += t.size();
  std::string ergebnis;
  ergebnis.reserve(laenge);
  for (auto t : teile) ergebnis.append(t);
  return ergebnis;
}

namespace {

// Raises a to z to A to Z in the eight bytes of a word at once; bytes from 0x80 stay.
constexpr std::uint64_t FaltWort(std::uint64_t wort) {
  constexpr std::uint64_t kEins = 0x0101010101010101ULL;
  // With the top bits cleared no sum carries into the next byte: the largest is 0x7F + 0x1F =
  // 0x9E. For 'z' the second sum is 0x7A + 5 = 0x7F, for '{' it is 0x80.
  const std::uint64_t sieben = wort & (0x7F * kEins);
  const std::uint64_t abA = sieben + (0x80 - 'a') * kEins;         // top bit: at least 'a'
  const std::uint64_t ueberZ = sieben + (0x80 - 'z' - 1) * kEins;  // top bit: above 'z'
  const std::uint64_t klein = abA & ~ueberZ & ~wort & (0x80 * kEins);
  // 0x80 >> 2 is 0x20, the bit in which 'a' (0x61) and 'A' (0x41) differ.
  return wort ^ (klein >> 2);
}

// Brings the upper half down into the lower, since FaltIndex uses only the low 32 bits of a hash.
constexpr std::uint64_t Mische(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  return h;
}

}  // namespace

std::uint64_t FaltHash(std::string_view s) {
  // The length goes in because the last partial word is padded with zeros; otherwise "a" and "a"
  // followed by a zero byte would fold to the same word and hash alike.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ s.size();
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t wort = 0;
    std::memcpy(&wort, s.data() + i, 8);
    h = (h ^ FaltWort(wort)) * 0x100000001b3ULL;
    h ^= h >> 29;
  }
  if (i < s.size()) {
    std::uint64_t wort = 0;
    std::memcpy(&wort, s.data() + i, s.size() - i);
    h = (h ^ FaltWort(wort)) * 0x100000001b3ULL;
  }
  return Mische(h);
}

int VergleicheNatuerlich(std::string_view a, std::string_view b) {
  const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (ziffer(a[i]) && ziffer(b[j])) {
      std::size_t endeA = i;
      std::size_t endeB = j;
      while (endeA < a.size() && ziffer(a[endeA])) ++endeA;
      while (endeB < b.size() && ziffer(b[endeB])) ++endeB;
      // Without leading zeros, the longer number is the larger; of equal lengths the digits
      // decide.
      std::size_t vonA = i;
      // One digit of a run always remains, so "0" and "00" both compare as "0". The digits are
      // never turned into an integer, so a run of any length works.
      std::size_t vonB = j;
      while (vonA + 1 < endeA && a[vonA] == '0') ++vonA;
      while (vonB + 1 < endeB && b[vonB] == '0') ++vonB;
      if (endeA - vonA != endeB - vonB) return endeA - vonA < endeB - vonB ? -1 : 1;
      const int ziffern = a.substr(vonA, endeA - vonA).compare(b.substr(vonB, endeB - vonB));
      if (ziffern != 0) return ziffern < 0 ? -1 : 1;
      // Same value, different number of zeros: "07" against "007" is decided here as 2 < 3. Past
      // this line both runs are byte for byte equal, which keeps the result 0 for equal texts
      // only.
      if (endeA - i != endeB - j) return endeA - i < endeB - j ? -1 : 1;
      i = endeA;
      j = endeB;
      continue;
    }
    // Unsigned, so that bytes from 0x80 sort after ASCII whether or not char is signed.
    const auto x = static_cast<unsigned char>(GrossAscii(a[i]));
    const auto y = static_cast<unsigned char>(GrossAscii(b[j]));
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  const std::size_t restA = a.size() - i;
  const std::size_t restB = b.size() - j;
  if (restA == restB) return 0;
  return restA < restB ? -1 : 1;
}

// Waits for a lookup that may be building the index of the shared source on another thread, so
// index and flag are copied as a matching pair. The new content gets its own unlocked mutex.
SchluesselListe::Inhalt::Inhalt(const Inhalt& anderer) {
  const std::lock_guard<std::mutex> sperre(anderer.Sperre);
  Puffer = anderer.Puffer;
  Enden = anderer.Enden;
  Index = anderer.Index;
  Indiziert.store(anderer.Indiziert.load());
}

void SchluesselListe::Inhalt::Indiziere() {
  const std::size_t n = Enden.size();
  const auto text = [this](std::size_t i) {
    const std::size_t anfang = i == 0 ? 0 : Enden[i - 1];
    return std::string_view(Puffer).substr(anfang, Enden[i] - anfang);
  };
  Index.Leere();
  // Room for all n comes first: growing midway would move the slots and waste the fetches, and
  // Vormerke does nothing on an empty table.
  Index.Reserviere(n);
  // No two entries are equal. The slot of an entry a few ahead is fetched while this one is
  // placed, so that the waits for memory overlap.
  constexpr std::size_t kVorlauf = 8;
  std::uint64_t hashes[kVorlauf] = {};
  for (std::size_t i = 0; i < std::min(n, kVorlauf); ++i) {
    hashes[i] = FaltHash(text(i));
    Index.Vormerke(hashes[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    // hashes is a ring: place i % 8 is read for entry i, then reused for entry i + 8. With n = 10,
    // place 0 serves entries 0 and 8.
    const std::uint64_t hash = hashes[i % kVorlauf];
    if (i + kVorlauf < n) {
      hashes[i % kVorlauf] = FaltHash(text(i + kVorlauf));
      Index.Vormerke(hashes[i % kVorlauf]);
    }
    Index.Fuege(i, hash);
  }
  // Set last and with release, so a thread that reads true with acquire also sees the finished
  // index.
  Indiziert.store(true, std::memory_order_release);
}

// Needs a non-null mInhalt. The flag is tested again under the lock because another thread may
// have built the index during the wait; the mutex already gives the ordering there, so relaxed is
// enough.
const FaltIndex& SchluesselListe::Index() const {
  Inhalt& inhalt = *mInhalt;
  if (!inhalt.Indiziert.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> sperre(inhalt.Sperre);
    if (!inhalt.Indiziert.load(std::memory_order_relaxed)) inhalt.Indiziere();
  }
  return inhalt.Index;
}

std::int64_t SchluesselListe::Finde(std::string_view s) const {
  if (!mInhalt) return -1;
  return Index().Finde(s, [this](std::size_t i) { return (*this)[i]; });
}

// Call it before every change and use the reference it returns: one taken earlier may belong to
// the block still held by a copy.
SchluesselListe::Inhalt& SchluesselListe::Eigener() {
  if (!mInhalt) {
    mInhalt = std::make_shared<Inhalt>();
  } else if (mInhalt.use_count() > 1) {
    mInhalt = std::make_shared<Inhalt>(*mInhalt);
  }
  return *mInhalt;
}

void SchluesselListe::Fuege(std::string_view s) {
  // When FuegeNeu returns false it has already made the index, so the equal entry is never seen by
  // Indiziere, which expects distinct texts.
  if (!FuegeNeu(s)) {
    // An equal entry stays the one the index finds.
    Inhalt& inhalt = Eigener();
    inhalt.Puffer.append(s);
    inhalt.Enden.push_back(inhalt.Puffer.size());
  }
}

bool SchluesselListe::FuegeNeu(std::string_view s) {
  if (mInhalt && !mInhalt->Indiziert.load(std::memory_order_acquire)) {
    // In order after the last entry: new, and nothing to look up.
    if (mInhalt->Enden.empty() || VergleicheNatuerlich((*this)[size() - 1], s) < 0) {
      Inhalt& inhalt = Eigener();
      inhalt.Puffer.append(s);
      inhalt.Enden.push_back(inhalt.Puffer.size());
      return true;
    }
  }
  if (!mInhalt) {
    Inhalt& inhalt = Eigener();
    inhalt.Puffer.append(s);
    inhalt.Enden.push_back(inhalt.Puffer.size());
    return true;
  }
  const std::uint64_t hash = FaltHash(s);
  // A text already there changes nothing, so entries shared with a copy stay shared.
  if (Index().Finde(s, hash, [this](std::size_t i) { return (*this)[i]; }) >= 0) return false;
  Inhalt& inhalt = Eigener();
  inhalt.Puffer.append(s);
  inhalt.Enden.push_back(inhalt.Puffer.size());
  // Entered only after Eigener, so that the number goes into this list's own index and not into
  // one shared with a copy.
  inhalt.Index.Fuege(inhalt.Enden.size() - 1, hash);
  return true;
}

std::vector<std::string> SchluesselListe::Eintraege() const {
  std::vector<std::string> eintraege;
  eintraege.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) eintraege.emplace_back((*this)[i]);
  return eintraege;
}

void SchluesselListe::Leere() { mInhalt.reset(); }

void SchluesselListe::Reserviere(std::size_t eintraege, std::size_t bytes) {
  // On a cleared list this leaves a block without entries, which FuegeNeu handles by testing
  // Enden.empty().
  Inhalt& inhalt = Eigener();
  inhalt.Puffer.reserve(bytes);
  inhalt.Enden.reserve(eintraege);
  // An index not yet made gets its room when it is made.
  if (inhalt.Indiziert.load(std::memory_order_acquire)) inhalt.Index.Reserviere(eintraege);
}

}  // namespace vk::text
