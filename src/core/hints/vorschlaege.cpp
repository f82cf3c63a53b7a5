#include "hints/vorschlaege.h"

#include <algorithm>
#include <array>

#include "text/ansi.h"
#include "text/text.h"

namespace vk::hints {

namespace {

// Characters of the beginning whose deletion variants are indexed, and deletions per variant.
constexpr std::size_t kAnfang = 7;
constexpr std::size_t kHoechstabstand = 2;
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

std::uint32_t Hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h ^ static_cast<std::uint32_t>(s.size() << 24);
}

// Hashes of every string made by deleting up to kHoechstabstand bytes from the folded
// beginning, each once.
void Varianten(std::string_view gefaltet, std::vector<std::uint32_t>& hashes) {
  hashes.clear();
  const std::string_view anfang = gefaltet.substr(0, std::min(gefaltet.size(), kAnfang));
  std::string puffer;
  hashes.push_back(Hash(anfang));
  for (std::size_t i = 0; i < anfang.size(); ++i) {
    puffer.assign(anfang.substr(0, i));
    puffer.append(anfang.substr(i + 1));
    hashes.push_back(Hash(puffer));
    for (std::size_t j = i; j < puffer.size(); ++j) {
      std::string zwei = puffer.substr(0, j);
      zwei.append(std::string_view(puffer).substr(j + 1));
      hashes.push_back(Hash(zwei));
    }
  }
  std::sort(hashes.begin(), hashes.end());
  hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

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
  std::vector<std::size_t> vorher(b.size() + 1);
  std::vector<std::size_t> jetzt(b.size() + 1);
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
  std::vector<std::uint32_t> hashes;
  for (std::size_t i = 0; i < n; ++i) {
    Varianten(mGefaltet[i], hashes);
    for (const auto h : hashes) mVarianten.emplace_back(h, static_cast<std::uint32_t>(i));
  }
  std::sort(mVarianten.begin(), mVarianten.end());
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

  // 2. Within the edit distance: candidates share a deletion variant of the beginning.
  std::vector<std::uint32_t> hashes;
  Varianten(gefaltet, hashes);
  std::vector<std::uint32_t> nummern;
  for (const auto h : hashes) {
    auto it = std::lower_bound(mVarianten.begin(), mVarianten.end(), std::make_pair(h, 0u));
    for (; it != mVarianten.end() && it->first == h; ++it) nummern.push_back(it->second);
  }
  std::sort(nummern.begin(), nummern.end());
  nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
  for (const auto nummer : nummern) {
    const std::size_t abstand = Editierabstand(mGefaltet[nummer], gefaltet, kHoechstabstand);
    if (abstand <= kHoechstabstand) {
      kandidaten.push_back({nummer, abstand, GemeinsamerAnfang(mGefaltet[nummer], gefaltet)});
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
