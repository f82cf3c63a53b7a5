#include "protokoll_gliederung.h"

#include <algorithm>

namespace vk::gui {

namespace {

constexpr std::string_view kDateiKopf = "Fehlerprotokoll f\xFCr Datei ";
constexpr std::string_view kVerzeichnisKopf = "Fehlerprotokoll f\xFCr Verzeichnis ";
constexpr std::string_view kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";
constexpr std::string_view kFundKopfBlock =
    "Kopfzeile weder von Fundliste noch von Einzelfundliste.";

/// The group a header line opens, or nothing when the line is no header.
std::optional<Protokollgruppe> Kopf(std::string_view text, std::size_t index) {
  Protokollgruppe gruppe;
  gruppe.Kopfzeile = index;
  if (text.starts_with(kDateiKopf)) {
    gruppe.Name = std::string(text.substr(kDateiKopf.size()));
  } else if (text.starts_with(kVerzeichnisKopf)) {
    gruppe.Verzeichnis = true;
    gruppe.Name = std::string(text.substr(kVerzeichnisKopf.size()));
  } else {
    return std::nullopt;
  }
  return gruppe;
}

std::string_view OhneSchlusstrenner(std::string_view pfad) {
  while (pfad.size() > 1 && (pfad.back() == '/' || pfad.back() == '\\')) pfad.remove_suffix(1);
  return pfad;
}

bool NenntVerzeichnis(const Protokollgruppe& gruppe, const Schrittnamen& namen) {
  return gruppe.Verzeichnis && !namen.Verzeichnis.empty() &&
         OhneSchlusstrenner(gruppe.Name) == OhneSchlusstrenner(namen.Verzeichnis);
}

bool NenntDatei(const Protokollgruppe& gruppe, const Schrittnamen& namen) {
  return !gruppe.Verzeichnis && ((!namen.Datei.empty() && gruppe.Name == namen.Datei) ||
                                 (!namen.MIDDatei.empty() && gruppe.Name == namen.MIDDatei));
}

}  // namespace

bool HatBetroffeneZeile(std::size_t anzahl, const Zeilenleser& zeile,
                        const protocol::Befund& befund) {
  const std::size_t folgende = befund.Meldungszeile + 1;
  if (befund.ZeilenNr == 0 || folgende >= anzahl || zeile(folgende).empty()) return false;
  // The block of a find-data header of neither layout follows without a blank line.
  return !(zeile(folgende).starts_with(kDateiKopf) && folgende + 1 < anzahl &&
           zeile(folgende + 1) == kFundKopfBlock);
}

Protokollgliederung GliedereProtokoll(std::size_t anzahl, const Zeilenleser& zeile,
                                      const std::vector<protocol::Befund>& befunde,
                                      const std::array<Schrittnamen, 6>& schritte,
                                      const Verzeichnisprobe& probe) {
  Protokollgliederung gliederung;
  gliederung.GruppeJeBefund.reserve(befunde.size());

  // Groups opened by entries, in order.
  std::vector<Protokollgruppe> gruppen;
  std::vector<std::size_t> gruppeJeBefund;
  gruppeJeBefund.reserve(befunde.size());
  for (std::size_t b = 0; b < befunde.size(); ++b) {
    const std::size_t m = befunde[b].Meldungszeile;
    const bool abstand = b == 0 || m >= befunde[b - 1].Meldungszeile + 4;
    std::optional<Protokollgruppe> kopf;
    if (abstand && m >= 2 && m < anzahl) {
      kopf = Kopf(zeile(m - 2), m - 2);
      if (!kopf && m == 3 && zeile(1) == kAufbau) kopf = Kopf(zeile(0), 0);
    }
    if (kopf || gruppen.empty()) {
      gruppen.push_back(kopf ? std::move(*kopf) : Protokollgruppe{});
    }
    ++gruppen.back().Anzahl;
    gruppeJeBefund.push_back(gruppen.size() - 1);
  }

  // The find-data blocks, which have no entries.
  std::vector<Protokollgruppe> bloecke;
  for (std::size_t i = 1; i < anzahl; ++i) {
    if (zeile(i).size() != kFundKopfBlock.size() || zeile(i) != kFundKopfBlock) continue;
    if (auto kopf = Kopf(zeile(i - 1), i - 1); kopf && !kopf->Verzeichnis) {
      kopf->Anzahl = 1;
      bloecke.push_back(std::move(*kopf));
    }
  }

  // Merge both in line order; the entries' group indices shift by the blocks before them.
  std::vector<std::size_t> neuerIndex(gruppen.size());
  std::size_t g = 0;
  std::size_t k = 0;
  while (g < gruppen.size() || k < bloecke.size()) {
    if (k < bloecke.size() &&
        (g == gruppen.size() || bloecke[k].Kopfzeile < gruppen[g].Kopfzeile)) {
      gliederung.Gruppen.push_back(std::move(bloecke[k++]));
    } else {
      neuerIndex[g] = gliederung.Gruppen.size();
      gliederung.Gruppen.push_back(std::move(gruppen[g++]));
    }
  }
  for (const std::size_t alt : gruppeJeBefund) gliederung.GruppeJeBefund.push_back(neuerIndex[alt]);

  // The file checks run in a fixed order, so the groups name their inputs in that order too.
  // A check has at most one group under its file's name (its MIF's or its MID's), so a file
  // named in two rows is told apart by its place.
  std::size_t schritt = 0;
  bool dateiGruppe = false;
  for (Protokollgruppe& gruppe : gliederung.Gruppen) {
    for (std::size_t s = schritt; s < schritte.size() && gruppe.Schritt < 0; ++s) {
      if (NenntVerzeichnis(gruppe, schritte[s]) ||
          (NenntDatei(gruppe, schritte[s]) && !(s == schritt && dateiGruppe))) {
        gruppe.Schritt = static_cast<int>(s);
      }
    }
    for (std::size_t s = schritt; s < schritte.size() && gruppe.Schritt < 0 && probe; ++s) {
      if (!gruppe.Verzeichnis && !schritte[s].Verzeichnis.empty() && probe(s, gruppe.Name)) {
        gruppe.Schritt = static_cast<int>(s);
      }
    }
    if (gruppe.Schritt >= 0) {
      const auto s = static_cast<std::size_t>(gruppe.Schritt);
      dateiGruppe = NenntDatei(gruppe, schritte[s]) || (s == schritt && dateiGruppe);
      schritt = s;
    }
  }
  return gliederung;
}

std::optional<std::size_t> BefundZurZeile(std::size_t anzahl, const Zeilenleser& zeile,
                                          const std::vector<protocol::Befund>& befunde,
                                          std::size_t i) {
  // The entries stand in the order of their message lines.
  const auto nach = std::upper_bound(befunde.begin(), befunde.end(), i,
                                     [](std::size_t zeilenIndex, const protocol::Befund& b) {
                                       return zeilenIndex < b.Meldungszeile;
                                     });
  if (nach == befunde.begin()) return std::nullopt;
  const auto befund = std::prev(nach);
  const auto index = static_cast<std::size_t>(befund - befunde.begin());
  if (befund->Meldungszeile == i) return index;
  if (befund->Meldungszeile + 1 == i && HatBetroffeneZeile(anzahl, zeile, *befund)) return index;
  return std::nullopt;
}

}  // namespace vk::gui
