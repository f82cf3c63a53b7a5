#include "hints/vorschlaege.h"

#include <algorithm>
#include <array>
#include <bit>

#include "text/ansi.h"
#include "text/text.h"

namespace vk::hints {

namespace {

// The largest edit distance of a suggestion.
constexpr std::size_t kHoechstabstand = 2;
// A term is cut into two pieces more than that: within kHoechstabstand edits at least two
// pieces are left as they are, and the index leads from each pair of pieces to its terms.
constexpr std::size_t kStuecke = kHoechstabstand + 2;
// Shortest common beginning that makes a term a suggestion, and how many terms on each side of
// the query's place in sorted order are weighed for it.
constexpr std::size_t kMindestAnfang = 5;
constexpr std::size_t kNachbarn = 8;
// The longest folded term the pieces cover: a query is at most text::kMaxText bytes long, and
// a longer term is more than kHoechstabstand edits away from it.
constexpr std::size_t kLaengsterBegriff = text::kMaxText + kHoechstabstand;
// The bit-parallel edit distance handles a text of up to this many bytes.
constexpr std::size_t kWortBits = 64;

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

// The edit distance of one text of 1 to kWortBits bytes to others, a column of the table at a
// time: each bit of a word stands for one byte of the text and tells whether the cell below
// differs by +1 or -1 from the one above (the bit-parallel algorithm of Myers, in Hyyrö's form).
class Bitmuster {
 public:
  explicit Bitmuster(std::string_view muster)
      : mUnten(std::uint64_t{1} << (muster.size() - 1)), mLaenge(muster.size()) {
    for (std::size_t i = 0; i < muster.size(); ++i) {
      mGleich[static_cast<unsigned char>(muster[i])] |= std::uint64_t{1} << i;
    }
  }

  [[nodiscard]] std::size_t Abstand(std::string_view text) const {
    std::uint64_t plus = ~std::uint64_t{0};
    std::uint64_t minus = 0;
    std::size_t abstand = mLaenge;
    for (const char c : text) {
      const std::uint64_t gleich = mGleich[static_cast<unsigned char>(c)];
      const std::uint64_t xv = gleich | minus;
      const std::uint64_t xh = (((gleich & plus) + plus) ^ plus) | gleich;
      std::uint64_t hplus = minus | ~(xh | plus);
      std::uint64_t hminus = plus & xh;
      if ((hplus & mUnten) != 0) {
        ++abstand;
      } else if ((hminus & mUnten) != 0) {
        --abstand;
      }
      // The top row grows by one per column.
      hplus = (hplus << 1) | 1;
      hminus <<= 1;
      plus = hminus | ~(xv | hplus);
      minus = hplus & xv;
    }
    return abstand;
  }

 private:
  std::array<std::uint64_t, 256> mGleich{};
  std::uint64_t mUnten;
  std::size_t mLaenge;
};

// Where piece `stueck` of a term of `laenge` bytes begins (stueck == kStuecke: the end).
constexpr std::size_t StueckAnfang(std::size_t laenge, std::size_t stueck) {
  return laenge * stueck / kStuecke;
}

// Asks the processor to fetch the memory at ort, which is read soon, so that many fetches run
// side by side instead of one after the other.
inline void VorabLaden(const void* ort) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(ort);
#else
  (void)ort;
#endif
}

// The part of a key that a place of the table keeps: the bits above those that choose the place.
std::uint32_t Marke(std::uint64_t schluessel) {
  return static_cast<std::uint32_t>(schluessel >> 32);
}

// The first eight bytes of a text as a number that sorts as the texts do: one text's number
// below another's means the text is below it too.
std::uint64_t Vorderteil(std::string_view text) {
  std::uint64_t zahl = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    zahl = (zahl << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
  }
  return zahl;
}

std::uint64_t Mische(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCD;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53;
  h ^= h >> 33;
  return h;
}

// The key of a piece: its bytes, which piece it is and the length of its term, mixed.
std::uint64_t StueckSchluessel(std::size_t laenge, std::size_t stueck, std::string_view text) {
  std::uint64_t h = (laenge * kStuecke + stueck + 1) * 0x9E3779B97F4A7C15;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  return Mische(h);
}

// The key of two pieces of one term, the first before the second.
std::uint64_t PaarSchluessel(std::uint64_t erstes, std::uint64_t zweites) {
  return Mische(erstes ^ (zweites * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019));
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
  // A beginning or an end both share costs no edit.
  const std::size_t anfang = GemeinsamerAnfang(a, b);
  a.remove_prefix(anfang);
  b.remove_prefix(anfang);
  while (!b.empty() && a.back() == b.back()) {
    a.remove_suffix(1);
    b.remove_suffix(1);
  }
  if (b.empty()) return std::min(a.size(), grenze + 1);
  if (b.size() <= kWortBits) return std::min(Bitmuster(b).Abstand(a), grenze + 1);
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

  mVorderteile.reserve(n);
  for (const std::uint32_t nummer : mNachGefaltet)
    mVorderteile.push_back(Vorderteil(mGefaltet[nummer]));

  // Terms that fold alike form a group, and each group of a usable length gives its pieces.
  struct Eintrag {
    std::uint64_t Schluessel;
    std::uint32_t Gruppe;
  };
  std::vector<Eintrag> eintraege;
  for (std::size_t stelle = 0; stelle < n; ++stelle) {
    const std::string_view wort = mGefaltet[mNachGefaltet[stelle]];
    if (stelle > 0 && wort == mGefaltet[mNachGefaltet[stelle - 1]]) continue;
    const auto gruppe = static_cast<std::uint32_t>(mGruppen.size());
    mGruppen.push_back(
        {static_cast<std::uint32_t>(stelle), static_cast<std::uint32_t>(mGruppenTexte.size())});
    mGruppenTexte += wort;
    if (wort.empty() || wort.size() > kLaengsterBegriff) continue;
    std::array<std::uint64_t, kStuecke> stuecke{};
    for (std::size_t stueck = 0; stueck < kStuecke; ++stueck) {
      const std::size_t von = StueckAnfang(wort.size(), stueck);
      const std::size_t bis = StueckAnfang(wort.size(), stueck + 1);
      stuecke[stueck] = StueckSchluessel(wort.size(), stueck, wort.substr(von, bis - von));
    }
    for (std::size_t erstes = 0; erstes < kStuecke; ++erstes) {
      for (std::size_t zweites = erstes + 1; zweites < kStuecke; ++zweites) {
        eintraege.push_back({PaarSchluessel(stuecke[erstes], stuecke[zweites]), gruppe});
      }
    }
  }
  mGruppen.push_back(
      {static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(mGruppenTexte.size())});

  // The groups of each key side by side, and a table with a place for each key.
  std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
    return a.Schluessel != b.Schluessel ? a.Schluessel < b.Schluessel : a.Gruppe < b.Gruppe;
  });
  mStueckGruppen.reserve(eintraege.size());
  for (const Eintrag& e : eintraege) mStueckGruppen.push_back(e.Gruppe);
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    if (i == 0 || eintraege[i].Schluessel != eintraege[i - 1].Schluessel) {
      mLaeufe.push_back(static_cast<std::uint32_t>(i));
    }
  }
  const std::size_t laeufe = mLaeufe.size();
  mLaeufe.push_back(static_cast<std::uint32_t>(eintraege.size()));
  mFaecher.assign(std::bit_ceil(laeufe + laeufe / 2 + 1), Fach{});
  const std::size_t maske = mFaecher.size() - 1;
  for (std::size_t lauf = 0; lauf < laeufe; ++lauf) {
    const std::uint64_t schluessel = eintraege[mLaeufe[lauf]].Schluessel;
    std::size_t platz = schluessel & maske;
    while (mFaecher[platz].Lauf != 0) platz = (platz + 1) & maske;
    mFaecher[platz] = {Marke(schluessel), static_cast<std::uint32_t>(lauf + 1)};
  }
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

  // 2. Within the edit distance. A term within kHoechstabstand edits has two pieces that no
  // edit touches; they stand in the query as they are, each moved by the letters inserted or
  // left out before it. Those shifts and the difference in length after the second piece are
  // edits too, so they add up to at most kHoechstabstand. Every such term is found by looking
  // up, for each term length within reach, each pair of pieces at each pair of places they can
  // have in the query; the groups found are then measured.
  const std::string gefaltet = FalteFuerVorschlag(gesucht);
  const std::size_t m = gefaltet.size();
  thread_local std::vector<std::uint32_t> gruppen;
  thread_local std::vector<std::uint64_t> paare;
  thread_local std::vector<std::uint32_t> treffer;
  gruppen.clear();
  paare.clear();
  const std::size_t maske = mFaecher.size() - 1;
  constexpr auto kWeit = static_cast<std::ptrdiff_t>(kHoechstabstand);
  constexpr std::size_t kVersaetze = 2 * kHoechstabstand + 1;
  const auto betrag = [](std::ptrdiff_t x) { return x < 0 ? -x : x; };
  for (std::size_t laenge = m > kHoechstabstand ? m - kHoechstabstand : 1;
       laenge <= std::min(m + kHoechstabstand, kLaengsterBegriff) && !mFaecher.empty(); ++laenge) {
    const std::ptrdiff_t mehr =
        static_cast<std::ptrdiff_t>(m) - static_cast<std::ptrdiff_t>(laenge);
    // The key of each piece at each shift that keeps it inside the query.
    std::array<std::array<std::uint64_t, kVersaetze>, kStuecke> schluessel{};
    std::array<std::array<bool, kVersaetze>, kStuecke> moeglich{};
    for (std::size_t stueck = 0; stueck < kStuecke; ++stueck) {
      const std::size_t anfang = StueckAnfang(laenge, stueck);
      const std::size_t groesse = StueckAnfang(laenge, stueck + 1) - anfang;
      for (std::ptrdiff_t versatz = -kWeit; versatz <= kWeit; ++versatz) {
        const std::ptrdiff_t stelle = static_cast<std::ptrdiff_t>(anfang) + versatz;
        if (stelle < 0 || static_cast<std::size_t>(stelle) + groesse > m) continue;
        const auto v = static_cast<std::size_t>(versatz + kWeit);
        moeglich[stueck][v] = true;
        schluessel[stueck][v] = StueckSchluessel(
            laenge, stueck,
            std::string_view(gefaltet).substr(static_cast<std::size_t>(stelle), groesse));
      }
    }
    for (std::size_t erstes = 0; erstes < kStuecke; ++erstes) {
      for (std::size_t zweites = erstes + 1; zweites < kStuecke; ++zweites) {
        for (std::ptrdiff_t v1 = -kWeit; v1 <= kWeit; ++v1) {
          for (std::ptrdiff_t v2 = -kWeit; v2 <= kWeit; ++v2) {
            if (betrag(v1) + betrag(v2 - v1) + betrag(mehr - v2) > kWeit) continue;
            const auto i1 = static_cast<std::size_t>(v1 + kWeit);
            const auto i2 = static_cast<std::size_t>(v2 + kWeit);
            if (!moeglich[erstes][i1] || !moeglich[zweites][i2]) continue;
            // The first piece ends in the query before the second begins, as in the term.
            if (static_cast<std::ptrdiff_t>(StueckAnfang(laenge, erstes + 1)) + v1 >
                static_cast<std::ptrdiff_t>(StueckAnfang(laenge, zweites)) + v2) {
              continue;
            }
            paare.push_back(PaarSchluessel(schluessel[erstes][i1], schluessel[zweites][i2]));
          }
        }
      }
    }
  }
  // The table is large and its places are far apart: all are asked for before any is read.
  // A place holds only part of its key, so now and then a key finds groups of another: they are
  // measured like the rest and fall out.
  for (const std::uint64_t paar : paare) VorabLaden(&mFaecher[paar & maske]);
  treffer.clear();
  for (const std::uint64_t paar : paare) {
    for (std::size_t platz = paar & maske; mFaecher[platz].Lauf != 0; platz = (platz + 1) & maske) {
      if (mFaecher[platz].Marke == Marke(paar)) {
        treffer.push_back(mFaecher[platz].Lauf - 1);
        VorabLaden(&mLaeufe[treffer.back()]);
        break;
      }
    }
  }
  for (const std::uint32_t lauf : treffer) {
    gruppen.insert(gruppen.end(), mStueckGruppen.begin() + mLaeufe[lauf],
                   mStueckGruppen.begin() + mLaeufe[lauf + 1]);
  }
  std::sort(gruppen.begin(), gruppen.end());
  gruppen.erase(std::unique(gruppen.begin(), gruppen.end()), gruppen.end());

  struct Kandidat {
    std::uint32_t Nummer;
    std::size_t Abstand;
    std::size_t Anfang;
  };
  std::vector<Kandidat> kandidaten;
  std::size_t brauchbar = 0;  // candidates that may be suggested
  {
    const bool bitweise = m <= kWortBits;
    const Bitmuster muster(bitweise ? std::string_view(gefaltet) : std::string_view("-"));
    // As with the table: the groups, then their texts, are asked for before they are read.
    for (const std::uint32_t gruppe : gruppen) VorabLaden(&mGruppen[gruppe]);
    for (const std::uint32_t gruppe : gruppen) VorabLaden(&mGruppenTexte[mGruppen[gruppe].Text]);
    for (const std::uint32_t gruppe : gruppen) {
      const std::string_view wort(mGruppenTexte.data() + mGruppen[gruppe].Text,
                                  mGruppen[gruppe + 1].Text - mGruppen[gruppe].Text);
      const std::size_t abstand =
          bitweise ? muster.Abstand(wort) : Editierabstand(wort, gefaltet, kHoechstabstand);
      if (abstand > kHoechstabstand) continue;
      const std::size_t anfang = GemeinsamerAnfang(wort, gefaltet);
      for (std::uint32_t stelle = mGruppen[gruppe].Erster; stelle < mGruppen[gruppe + 1].Erster;
           ++stelle) {
        const std::uint32_t nummer = mNachGefaltet[stelle];
        kandidaten.push_back({nummer, abstand, anfang});
        const std::string& b = mBegriffe[nummer];
        if (b != gesucht && (ergebnis.empty() || b != ergebnis.front())) ++brauchbar;
      }
    }
  }

  // 3. A common beginning: the neighbours of the query's place in folded order. Such a term
  // that is not a candidate yet is more than kHoechstabstand away and comes after every
  // candidate, so it is weighed only when those leave room.
  if (m >= kMindestAnfang && ergebnis.size() + brauchbar < hoechstens) {
    // The first bytes narrow the search to a short run of terms before any text is read.
    const std::uint64_t vorn = Vorderteil(gefaltet);
    const auto von = static_cast<std::size_t>(
        std::lower_bound(mVorderteile.begin(), mVorderteile.end(), vorn) - mVorderteile.begin());
    const auto bis = static_cast<std::size_t>(
        std::upper_bound(mVorderteile.begin() + static_cast<std::ptrdiff_t>(von),
                         mVorderteile.end(), vorn) -
        mVorderteile.begin());
    const auto stelle = std::lower_bound(
        mNachGefaltet.begin() + static_cast<std::ptrdiff_t>(von),
        mNachGefaltet.begin() + static_cast<std::ptrdiff_t>(bis), gefaltet,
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
