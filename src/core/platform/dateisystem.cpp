#include "platform/dateisystem.h"

#include <algorithm>
#include <cstdint>

#include "text/text.h"

namespace vk::platform {

namespace {

std::size_t LetzterTrenner(std::string_view pfad, PfadStil stil) {
  for (std::size_t i = pfad.size(); i > 0; --i) {
    if (IstTrenner(pfad[i - 1], stil)) return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view Dateiendung(std::string_view pfad, PfadStil stil) {
  const auto punkt = pfad.rfind('.');
  if (punkt == std::string_view::npos) return {};
  // A separator after the point puts the point into a directory's name.
  for (std::size_t i = punkt + 1; i < pfad.size(); ++i) {
    if (IstTrenner(pfad[i], stil)) return {};
  }
  return pfad.substr(punkt);
}

std::string MitEndung(std::string_view pfad, std::string_view neueEndung, PfadStil stil) {
  const auto endung = Dateiendung(pfad, stil);
  std::string ergebnis(pfad.substr(0, pfad.size() - endung.size()));
  ergebnis.append(neueEndung);
  return ergebnis;
}

std::string_view Verzeichnisteil(std::string_view pfad, PfadStil stil) {
  const auto trenner = LetzterTrenner(pfad, stil);
  if (trenner == std::string_view::npos) return {};
  if (stil == PfadStil::Posix) return trenner == 0 ? pfad.substr(0, 1) : pfad.substr(0, trenner);
  if (pfad[trenner] == ':') return pfad.substr(0, trenner + 1);
  // A backslash stays after a drive's colon or after another separator.
  if (trenner > 0 &&
      (pfad[trenner - 1] == ':' || pfad[trenner - 1] == '\\' || pfad[trenner - 1] == '/')) {
    return pfad.substr(0, trenner + 1);
  }
  if (trenner == 0) return pfad.substr(0, 1);
  return pfad.substr(0, trenner);
}

std::string_view Dateiname(std::string_view pfad, PfadStil stil) {
  const auto trenner = LetzterTrenner(pfad, stil);
  return trenner == std::string_view::npos ? pfad : pfad.substr(trenner + 1);
}

void Namensliste::Fuege(std::string_view name) {
  mPuffer.append(name);
  mEnden.push_back(mPuffer.size());
}

void Namensliste::Sortiere() {
  const std::size_t n = mEnden.size();
  if (n < 2) return;
  const auto gross = [](char c) { return static_cast<unsigned char>(text::GrossAscii(c)); };
  // Names in one directory tend to share a long beginning ("NW_2018_1009_0"). The eight folded
  // bytes after the beginning all names share, packed into a number, decide most comparisons;
  // the full names decide only between equal numbers. A name that ends early is padded with 0,
  // which sorts it before every longer name with the same bytes, as the full comparison does.
  std::size_t gemeinsam = (*this)[0].size();
  for (std::size_t i = 1; i < n && gemeinsam > 0; ++i) {
    const std::string_view a = (*this)[0];
    const std::string_view b = (*this)[i];
    std::size_t k = 0;
    const std::size_t grenze = std::min({gemeinsam, a.size(), b.size()});
    while (k < grenze && gross(a[k]) == gross(b[k])) ++k;
    gemeinsam = k;
  }
  struct Schluessel {
    std::uint64_t Anfang;
    std::uint32_t Nummer;
  };
  std::vector<Schluessel> schluessel(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view name = (*this)[i];
    std::uint64_t wert = 0;
    for (std::size_t k = gemeinsam; k < gemeinsam + 8; ++k) {
      wert = (wert << 8) | (k < name.size() ? gross(name[k]) : 0U);
    }
    schluessel[i] = {wert, static_cast<std::uint32_t>(i)};
  }
  // Sorted by the numbers with a radix sort, one pass per byte in which they differ at all;
  // the passes keep the order of equal bytes, so the last pass leaves the numbers in order.
  std::uint64_t verschieden = 0;
  for (const Schluessel& s : schluessel) verschieden |= s.Anfang ^ schluessel[0].Anfang;
  std::vector<Schluessel> hilfe(n);
  for (unsigned stelle = 0; stelle < 64; stelle += 8) {
    if (((verschieden >> stelle) & 0xFF) == 0) continue;
    std::size_t anfang[257] = {};
    for (const Schluessel& s : schluessel) ++anfang[((s.Anfang >> stelle) & 0xFF) + 1];
    for (std::size_t b = 1; b < 257; ++b) anfang[b] += anfang[b - 1];
    for (const Schluessel& s : schluessel) hilfe[anfang[(s.Anfang >> stelle) & 0xFF]++] = s;
    schluessel.swap(hilfe);
  }
  hilfe = {};
  // Equal numbers mean equal folded bytes up to gemeinsam + 8 (or equal names that end there);
  // each run of them is put in order by the full names.
  const std::size_t entschieden = gemeinsam + 8;
  const auto vorher = [&](const Schluessel& a, const Schluessel& b) {
    const std::string_view x = (*this)[a.Nummer];
    const std::string_view y = (*this)[b.Nummer];
    const std::size_t laenge = std::min(x.size(), y.size());
    for (std::size_t k = std::min(entschieden, laenge); k < laenge; ++k) {
      if (gross(x[k]) != gross(y[k])) return gross(x[k]) < gross(y[k]);
    }
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
  };
  for (std::size_t i = 0; i < n;) {
    std::size_t ende = i + 1;
    while (ende < n && schluessel[ende].Anfang == schluessel[i].Anfang) ++ende;
    if (ende - i > 1) {
      std::sort(schluessel.begin() + static_cast<std::ptrdiff_t>(i),
                schluessel.begin() + static_cast<std::ptrdiff_t>(ende), vorher);
    }
    i = ende;
  }
  Namensliste sortiert;
  sortiert.mPuffer.reserve(mPuffer.size());
  sortiert.mEnden.reserve(n);
  for (const Schluessel& eintrag : schluessel) sortiert.Fuege((*this)[eintrag.Nummer]);
  *this = std::move(sortiert);
}

std::vector<std::string> ListeVerzeichnis(const std::string& verzeichnis) {
  const Namensliste namen = ListeVerzeichnisNamen(verzeichnis);
  std::vector<std::string> ergebnis;
  ergebnis.reserve(namen.size());
  for (std::size_t i = 0; i < namen.size(); ++i) ergebnis.emplace_back(namen[i]);
  return ergebnis;
}

}  // namespace vk::platform
