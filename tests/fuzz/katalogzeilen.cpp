// The row rules of the feature catalogue over the lines of the input. The first byte chooses the
// term-list set, CSV or MID rows and the CSV parameters. Every row gets at most one entry, every
// feature is listed once, and what the rows leave for later checks stays consistent.

#include <string>
#include <unordered_set>

#include "catalogue/stellenkatalog.h"
#include "csv/datei_zeilen.h"
#include "fuzz_hilfen.h"
#include "text/text.h"

namespace {

constexpr std::string_view kDatei = "stellen.csv";

std::string Gefaltet(std::string_view s) {
  std::string ergebnis(s);
  for (char& c : ergebnis) c = vk::text::GrossAscii(c);
  return ergebnis;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  const std::uint8_t wahl = daten[0];
  const bool zor = (wahl & 1) != 0;
  const bool mid = (wahl & 2) != 0;
  const vk::csv::CSVParamRec parameter =
      mid ? vk::csv::MIDParameter() : vk::fuzz::Parameter(static_cast<std::uint8_t>(wahl >> 2));
  const auto zeilen = vk::csv::DateiZeilen::AusInhalt(
      std::string(reinterpret_cast<const char*>(daten + 1), groesse - 1));

  vk::fuzz::Laufkontext lauf(zor);
  vk::PruefKontext& k = lauf.Kontext;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const std::size_t befunde = k.Protokoll.Befunde().size();
    const std::size_t stellen = k.StellenListe.size();
    const std::size_t aktivitaeten = k.AktivitaetenListe.size();
    vk::catalogue::PruefeStellenZeilen(k, kDatei, zeilen[i], i + 1, mid, zor, parameter);
    VK_FUZZ_PRUEFE(k.Protokoll.Befunde().size() <= befunde + 1);
    for (std::size_t b = befunde; b < k.Protokoll.Befunde().size(); ++b) {
      VK_FUZZ_PRUEFE(k.Protokoll.Befunde()[b].ZeilenNr == i + 1);
      VK_FUZZ_PRUEFE(*k.Protokoll.Befunde()[b].Datei == kDatei);
    }
    VK_FUZZ_PRUEFE(k.StellenListe.size() <= stellen + 1);
    VK_FUZZ_PRUEFE(k.AktivitaetenListe.size() <= aktivitaeten + 1);
    // An activity is listed only together with a feature of its own.
    if (k.AktivitaetenListe.size() > aktivitaeten) VK_FUZZ_PRUEFE(k.StellenListe.size() > 0);
  }
  vk::fuzz::PruefeEintraege(k.Protokoll);

  // Each feature key once, of the form activity "-" number above 0, its activity listed.
  std::unordered_set<std::string> schluessel;
  for (const auto& stelle : k.StellenListe.Eintraege()) {
    VK_FUZZ_PRUEFE(schluessel.insert(Gefaltet(stelle)).second);
    VK_FUZZ_PRUEFE(stelle.size() > 13 && stelle[12] == '-');
    VK_FUZZ_PRUEFE(stelle[13] >= '1' && stelle[13] <= '9');
    VK_FUZZ_PRUEFE(k.AktivitaetenListe.Enthaelt(std::string_view(stelle).substr(0, 12)));
  }
  std::unordered_set<std::string> aktivitaeten;
  for (const auto& aktivitaet : k.AktivitaetenListe.Eintraege()) {
    VK_FUZZ_PRUEFE(aktivitaet.size() == 12);
    VK_FUZZ_PRUEFE(aktivitaeten.insert(Gefaltet(aktivitaet)).second);
  }
  VK_FUZZ_PRUEFE(k.Koordinatenrahmen.Rahmenart <= 4);
  VK_FUZZ_PRUEFE(!(k.Bearbeitung.Bis < k.Bearbeitung.Von));

  if (!k.Protokoll.WarnungsText.empty()) {
    const std::size_t zeilenVorher = k.Protokoll.ErgebnisListe.size();
    k.Protokoll.GibWarnungenAus(kDatei);
    VK_FUZZ_PRUEFE(k.Protokoll.WarnungsText.empty());
    VK_FUZZ_PRUEFE(k.Protokoll.ErgebnisListe.size() > zeilenVorher);
  }
  return 0;
}
