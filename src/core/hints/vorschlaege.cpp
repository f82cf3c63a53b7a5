#include "hints/vorschlaege.h"

#include <algorithm>
#include <array>

#include "text/ansi.h"
#include "text/text.h"

namespace vk::hints {

namespace {

// The largest edit distance of a suggestion, and a value beyond it that a table cell keeps.
constexpr std::size_t kHoechstabstand = 2;
constexpr std::size_t kZuWeit = kHoechstabstand + 1;
// Shortest common beginning that makes a term a suggestion, and how many terms on each side of
// the query's place in sorted order are weighed for it.
constexpr std::size_t kMindestAnfang = 5;
constexpr std::size_t kNachbarn = 8;

constexpr std::array<unsigned char, 256> FaltTabelle() {
  std::array<unsigned char, 256> t{};
  for (std::size_t i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (std::size_t i = 'a'; i <= 'z'; ++i) t[i] = static_cast<unsigned char>(i - 32);
  for (std::size_t i = 0xE0; i <= 0xFE; ++i) {
    if (i != 0xF7) t[i] = static_cast<unsigned char>(i - 0x20);
  }
  t[0x9A] = 0x8A;  // š
  t[0x9C] = 0x8C;  // œ
  t[0x9E] = 0x8E;  // ž
  t[0xFF] = 0x9F;  // ÿ
  return t;
}
constexpr std::array<unsigned char, 256> kFalten = FaltTabelle();

std::size_t GemeinsamerAnfang(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

std::string FalteFuerVorschlag(std::string_view a) {
  std::string ergebnis(a);
  for (char& c : ergebnis) c = static_cast<char>(kFalten[static_cast<unsigned char>(c)]);
  return ergebnis;
}

std::size_t Editierabstand(std::string_view a, std::string_view b, std::size_t grenze) {
  if (a.size() < b.size()) std::swap(a, b);
  if (a.size() - b.size() > grenze) return grenze + 1;
  // Kept from call to call: a query measures several candidates.
  thread_local std::vector<std::size_t> vorher;
  thread_local std::vector<std::size_t> jetzt;
  vorher.resize(b.size() + 1);
  jetzt.resize(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) vorher[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    jetzt[0] = i;
    std::size_t kleinster = jetzt[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t ersetzen = vorher[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      jetzt[j] = std::min({vorher[j] + 1, jetzt[j - 1] + 1, ersetzen});
      kleinster = std::min(kleinster, jetzt[j]);
    }
    if (kleinster > grenze) return grenze + 1;
    std::swap(vorher, jetzt);
  }
  return std::min(vorher[b.size()], grenze + 1);
}

Vorschlagsindex::Vorschlagsindex(std::vector<std::string> begriffe)
    : mBegriffe(std::move(begriffe)) {
  std::sort(mBegriffe.begin(), mBegriffe.end());
  mBegriffe.erase(std::unique(mBegriffe.begin(), mBegriffe.end()), mBegriffe.end());
  const std::size_t n = mBegriffe.size();
  mGefaltet.reserve(n);
  for (const auto& begriff : mBegriffe) mGefaltet.push_back(FalteFuerVorschlag(begriff));
  mNachGefaltet.resize(n);
  for (std::size_t i = 0; i < n; ++i) mNachGefaltet[i] = static_cast<std::uint32_t>(i);
  // Terms are unique and sorted by bytes, so a stable sort by folded form breaks ties by bytes.
  std::stable_sort(mNachGefaltet.begin(), mNachGefaltet.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return mGefaltet[a] < mGefaltet[b]; });
  // The trie in depth-first order, made from the sorted terms: each term adds a node for every
  // character after the beginning it shares with the term before it. A node's end is where the
  // nodes below it end.
  std::vector<std::size_t> pfad;  // node of each depth on the way to the current term
  std::string_view vorige;
  for (std::size_t stelle = 0; stelle < mNachGefaltet.size(); ++stelle) {
    const std::string_view wort = mGefaltet[mNachGefaltet[stelle]];
    const std::size_t gemeinsam = GemeinsamerAnfang(vorige, wort);
    // Terms that fold to the same text follow each other and share the node.
    if (stelle > 0 && gemeinsam == wort.size() && gemeinsam == vorige.size() && !pfad.empty()) {
      ++mKnoten[pfad.back()].Anzahl;
      continue;
    }
    for (std::size_t d = gemeinsam; d < pfad.size(); ++d) mKnoten[pfad[d]].Ende = mKnoten.size();
    pfad.resize(gemeinsam);
    for (std::size_t d = gemeinsam; d < wort.size(); ++d) {
      pfad.push_back(mKnoten.size());
      mKnoten.push_back({wort[d], static_cast<std::uint32_t>(d + 1), 0, 0, 0});
    }
    if (!pfad.empty()) {
      mKnoten[pfad.back()].Erster = static_cast<std::uint32_t>(stelle);
      mKnoten[pfad.back()].Anzahl = 1;
    }
    vorige = wort;
  }
  for (const std::size_t knoten : pfad) mKnoten[knoten].Ende = mKnoten.size();
}

std::vector<std::string> Vorschlagsindex::Vorschlaege(std::string_view begriff,
                                                      std::size_t hoechstens) const {
  std::vector<std::string> ergebnis;
  const std::string_view gesucht = text::Trimme(text::Kuerze(begriff));
  if (hoechstens == 0 || mBegriffe.empty() || gesucht.empty()) return ergebnis;

  // 1. The term re-read as UTF-8.
  if (std::any_of(gesucht.begin(), gesucht.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    const std::string neu = text::Utf8NachAnsi(gesucht);
    if (neu != gesucht && text::AnsiNachUtf8(neu) == gesucht &&
        std::binary_search(mBegriffe.begin(), mBegriffe.end(), neu)) {
      ergebnis.push_back(neu);
    }
  }

  struct Kandidat {
    std::uint32_t Nummer;
    std::size_t Abstand;
    std::size_t Anfang;
  };
  std::vector<Kandidat> kandidaten;
  const std::string gefaltet = FalteFuerVorschlag(gesucht);

  // 2. Within the edit distance: a search in the trie of the folded terms. Each node's row of
  // the edit-distance table comes from its parent's; a node whose row is everywhere above the
  // limit is skipped with everything below it.
  {
    const std::size_t m = gefaltet.size();
    const std::size_t tiefe = m + kHoechstabstand;
    thread_local std::vector<std::uint8_t> zeilen;
    zeilen.assign((tiefe + 2) * (m + 1), static_cast<std::uint8_t>(kZuWeit));
    for (std::size_t j = 0; j <= m; ++j)
      zeilen[j] = static_cast<std::uint8_t>(std::min(j, kZuWeit));
    for (std::size_t i = 0; i < mKnoten.size();) {
      const Knoten& knoten = mKnoten[i];
      const std::size_t d = knoten.Tiefe;
      if (d > tiefe) {
        i = knoten.Ende;
        continue;
      }
      const std::uint8_t* oben = &zeilen[(d - 1) * (m + 1)];
      std::uint8_t* zeile = &zeilen[d * (m + 1)];
      // Only the cells within kHoechstabstand of the diagonal can stay within it; the cells just
      // outside that band hold kZuWeit for the next row to read.
      const std::size_t von = d > kHoechstabstand ? d - kHoechstabstand : 1;
      const std::size_t bis = std::min(m, d + kHoechstabstand);
      zeile[0] = static_cast<std::uint8_t>(std::min(d, kZuWeit));
      if (von >= 2) zeile[von - 1] = kZuWeit;
      if (bis + 1 <= m) zeile[bis + 1] = kZuWeit;
      std::uint8_t kleinster = d <= kHoechstabstand ? zeile[0] : static_cast<std::uint8_t>(kZuWeit);
      for (std::size_t j = von; j <= bis; ++j) {
        const int ersetzen = oben[j - 1] + (knoten.Zeichen == gefaltet[j - 1] ? 0 : 1);
        const int wert = std::min({oben[j] + 1, zeile[j - 1] + 1, ersetzen});
        zeile[j] = static_cast<std::uint8_t>(std::min<int>(wert, kZuWeit));
        kleinster = std::min(kleinster, zeile[j]);
      }
      if (kleinster > kHoechstabstand) {
        i = knoten.Ende;
        continue;
      }
      if (knoten.Anzahl > 0 && zeile[m] <= kHoechstabstand) {
        for (std::uint32_t k = 0; k < knoten.Anzahl; ++k) {
          const std::uint32_t nummer = mNachGefaltet[knoten.Erster + k];
          kandidaten.push_back({nummer, zeile[m], GemeinsamerAnfang(mGefaltet[nummer], gefaltet)});
        }
      }
      ++i;
    }
  }

  // 3. A common beginning: the neighbours of the query's place in folded order.
  if (gefaltet.size() >= kMindestAnfang) {
    const auto stelle = std::lower_bound(
        mNachGefaltet.begin(), mNachGefaltet.end(), gefaltet,
        [&](std::uint32_t nummer, const std::string& s) { return mGefaltet[nummer] < s; });
    const auto weiter = [&](std::uint32_t nummer) {
      const std::size_t anfang = GemeinsamerAnfang(mGefaltet[nummer], gefaltet);
      if (anfang < kMindestAnfang) return false;
      const bool schonDa = std::any_of(kandidaten.begin(), kandidaten.end(),
                                       [&](const Kandidat& k) { return k.Nummer == nummer; });
      if (!schonDa) {
        const std::size_t grenze = std::max(mGefaltet[nummer].size(), gefaltet.size());
        kandidaten.push_back({nummer, Editierabstand(mGefaltet[nummer], gefaltet, grenze), anfang});
      }
      return true;
    };
    auto links = stelle;
    for (std::size_t k = 0; k < kNachbarn && links != mNachGefaltet.begin(); ++k) {
      if (!weiter(*--links)) break;
    }
    auto rechts = stelle;
    for (std::size_t k = 0; k < kNachbarn && rechts != mNachGefaltet.end(); ++k, ++rechts) {
      if (!weiter(*rechts)) break;
    }
  }

  std::sort(kandidaten.begin(), kandidaten.end(), [&](const Kandidat& a, const Kandidat& b) {
    if (a.Abstand != b.Abstand) return a.Abstand < b.Abstand;
    if (a.Anfang != b.Anfang) return a.Anfang > b.Anfang;
    return mBegriffe[a.Nummer] < mBegriffe[b.Nummer];
  });
  for (const Kandidat& k : kandidaten) {
    if (ergebnis.size() >= hoechstens) break;
    const std::string& vorschlag = mBegriffe[k.Nummer];
    if (vorschlag == gesucht) continue;
    if (std::find(ergebnis.begin(), ergebnis.end(), vorschlag) != ergebnis.end()) continue;
    ergebnis.push_back(vorschlag);
  }
  if (ergebnis.size() > hoechstens) ergebnis.resize(hoechstens);
  return ergebnis;
}

}  // namespace vk::hints
