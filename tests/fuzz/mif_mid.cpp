// A MIF file and its MID companion through the header check, the feature catalogue check and the
// find data check. The input is: a byte of choices, a byte of CSV parameters, the MIF text, and
// after the line kTrennung the MID text. The choices name the files (extension spellings, or no
// MID at all), the term-list set and whether the find data follow a catalogue.
//
// Invariants: the header check logs at most one entry, for the MIF and without a line, and leaves
// the layout flag alone for a catalogue; no MID line gets two entries in one check; a missing MID
// is reported under "<name>.MID"; the user's CSV parameters are never changed.

#include <string>

#include "catalogue/mif.h"
#include "catalogue/stellenkatalog.h"
#include "finds/funddaten.h"
#include "fuzz_hilfen.h"
#include "text/ansi.h"

namespace {

constexpr std::string_view kTrennung = "\n==MID==\n";
constexpr std::string_view kMIDNamen[] = {"daten.mid", "daten.MID", "daten.Mid"};

// Entries logged from index ab on for the MIF path.
std::size_t MIFEintraege(const vk::protocol::Protokoll& protokoll, std::size_t ab,
                         const std::string& mif) {
  std::size_t anzahl = 0;
  for (std::size_t i = ab; i < protokoll.Befunde().size(); ++i) {
    const auto& befund = protokoll.Befunde()[i];
    if (*befund.Datei != mif) continue;
    VK_FUZZ_PRUEFE(befund.ZeilenNr == 0);
    ++anzahl;
  }
  return anzahl;
}

void PruefeOhneMID(const vk::protocol::Protokoll& protokoll, std::size_t ab,
                   const std::string& mif) {
  const std::string erwartet = mif.substr(0, mif.size() - 4) + ".MID";
  bool gemeldet = false;
  for (std::size_t i = ab; i < protokoll.Befunde().size(); ++i) {
    const auto& befund = protokoll.Befunde()[i];
    VK_FUZZ_PRUEFE(*befund.Datei == mif || *befund.Datei == erwartet);
    if (*befund.Datei == erwartet) {
      VK_FUZZ_PRUEFE(protokoll.ErgebnisListe[befund.Meldungszeile] ==
                     "MID-Datei zur MIF-Datei nicht gefunden.");
      gemeldet = true;
    }
  }
  VK_FUZZ_PRUEFE(gemeldet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2) return 0;
  const std::uint8_t wahl = daten[0];
  const std::string_view rest(reinterpret_cast<const char*>(daten + 2), groesse - 2);
  const auto trennung = rest.find(kTrennung);
  const std::string_view mifText = rest.substr(0, trennung);
  const std::string_view midText = trennung == std::string_view::npos
                                       ? std::string_view()
                                       : rest.substr(trennung + kTrennung.size());
  const bool ohneMID = (wahl & 3) == 3;
  const bool zor = (wahl & 4) != 0;
  const bool mitKatalog = (wahl & 8) != 0;

  for (const auto name : kMIDNamen) vk::fuzz::LoescheDatei(name);
  vk::fuzz::LoescheDatei("daten.mif");
  vk::fuzz::LoescheDatei("daten.MIF");
  const std::string mif =
      vk::fuzz::SchreibeDatei((wahl & 16) != 0 ? "daten.MIF" : "daten.mif", mifText);
  if (!ohneMID) vk::fuzz::SchreibeDatei(kMIDNamen[wahl & 3], midText);

  // The header check alone, for both layouts.
  for (const bool stellenkatalog : {true, false}) {
    vk::protocol::Protokoll protokoll;
    const bool anfang = (wahl & 32) != 0;
    bool istFundliste = anfang;
    vk::catalogue::PruefeMIFKopf(protokoll, mif, stellenkatalog, istFundliste);
    VK_FUZZ_PRUEFE(protokoll.Befunde().size() <= 1);
    VK_FUZZ_PRUEFE(MIFEintraege(protokoll, 0, mif) == protokoll.Befunde().size());
    if (stellenkatalog) VK_FUZZ_PRUEFE(istFundliste == anfang);
    vk::fuzz::PruefeEintraege(protokoll);
  }

  // The feature catalogue, then the find data of the same run.
  vk::fuzz::Laufkontext lauf(zor);
  vk::PruefKontext& k = lauf.Kontext;
  k.CSVParameter = vk::fuzz::Parameter(daten[1]);
  const vk::csv::CSVParamRec parameter = k.CSVParameter;

  vk::catalogue::PruefeStellenkatalog(k, mif, zor);
  VK_FUZZ_PRUEFE(k.CSVParameter == parameter);
  VK_FUZZ_PRUEFE(MIFEintraege(k.Protokoll, 0, mif) <= 1);
  vk::fuzz::PruefeEintraege(k.Protokoll);
  if (ohneMID) {
    PruefeOhneMID(k.Protokoll, 0, mif);
  } else {
    VK_FUZZ_PRUEFE(!k.Projektion.empty());
  }

  k.Protokoll.FehlerZahl = 0;
  const std::size_t ab = k.Protokoll.Befunde().size();
  k.Projektion.clear();
  vk::finds::PruefeFunddaten(k, mif, mitKatalog);
  VK_FUZZ_PRUEFE(k.CSVParameter == parameter);
  VK_FUZZ_PRUEFE(MIFEintraege(k.Protokoll, ab, mif) <= 1);
  vk::fuzz::PruefeEintraege(k.Protokoll, ab);
  if (ohneMID) PruefeOhneMID(k.Protokoll, ab, mif);
  return 0;
}
