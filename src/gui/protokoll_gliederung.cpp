/*
 * Builds the outline of a protocol from the groups a run recorded, and maps a protocol line back
 * to its entry. GliedereProtokoll goes through the steps and each step's range of groups, reads
 * the header line of every error group through the callback and notes which entries the group
 * covers. BefundZurZeile needs only the entries, which must be sorted by message line.
 */
#include "protokoll_gliederung.h"

#include <algorithm>

#include "text/ansi.h"

namespace vk::gui {

namespace {

using text::literale::operator""_ansi;

constexpr std::string_view kDateiKopf = "Fehlerprotokoll für Datei "_ansi;
constexpr std::string_view kVerzeichnisKopf = "Fehlerprotokoll für Verzeichnis "_ansi;

std::string OhneKopf(std::string_view zeile) {
  for (const auto kopf : {kDateiKopf, kVerzeichnisKopf}) {
    if (zeile.starts_with(kopf)) return std::string(zeile.substr(kopf.size()));
  }
  return std::string(zeile);
}

}  // namespace

Protokollgliederung GliedereProtokoll(const Zeilenleser& zeile,
                                      const std::vector<protocol::Gruppe>& gruppen,
                                      const std::vector<run::Pruefschritt>& schritte,
                                      std::size_t befunde) {
  Protokollgliederung gliederung;
  // Entries that no outlined group covers keep 0, the same value as entries of the first group.
  gliederung.GruppeJeBefund.assign(befunde, 0);
  for (std::size_t s = 0; s < schritte.size(); ++s) {
    const run::Pruefschritt& schritt = schritte[s];
    for (std::size_t g = schritt.ErsteGruppe; g < schritt.GruppenEnde && g < gruppen.size(); ++g) {
      const protocol::Gruppe& gruppe = gruppen[g];
      if (gruppe.Warnungen) continue;
      const std::string_view kopf = zeile(gruppe.Kopfzeile);
      Protokollgruppe eintrag;
      eintrag.Kopfzeile = gruppe.Kopfzeile;
      eintrag.Verzeichnis = report::GruppeImVerzeichnis(gruppe, schritt, kopf);
      eintrag.Name = OhneKopf(kopf);
      eintrag.ErsterBefund = gruppe.ErsterBefund;
      eintrag.Anzahl = gruppe.Anzahl;
      eintrag.Gruppe = g;
      eintrag.Schritt = s;
      for (std::size_t b = gruppe.ErsterBefund;
           b < gruppe.ErsterBefund + gruppe.Anzahl && b < befunde; ++b) {
        // The index this group will get, since it is appended only after the loop.
        gliederung.GruppeJeBefund[b] = gliederung.Gruppen.size();
      }
      gliederung.Gruppen.push_back(std::move(eintrag));
    }
  }
  return gliederung;
}

std::optional<std::size_t> BefundZurZeile(const std::vector<protocol::Befund>& befunde,
                                          std::size_t i) {
  const auto nach = std::upper_bound(
      befunde.begin(), befunde.end(), i,
      [](std::size_t zeile, const protocol::Befund& b) { return zeile < b.Meldungszeile; });
  if (nach == befunde.begin()) return std::nullopt;
  const auto befund = std::prev(nach);
  const std::size_t letzte =
      befund->Meldungszeile + (befund->HatZeile ? 1 : 0) + befund->Zusatzzeilen;
  if (i > letzte) return std::nullopt;
  return static_cast<std::size_t>(befund - befunde.begin());
}

}  // namespace vk::gui
