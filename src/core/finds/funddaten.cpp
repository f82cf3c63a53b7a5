#include "finds/funddaten.h"

#include "catalogue/mif.h"
#include "csv/datei_zeilen.h"
#include "csv/kopfzeile.h"
#include "csv/spalten.h"
#include "platform/dateisystem.h"
#include "rules/feldregeln.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::finds {

using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

constexpr std::string_view kBeschreibung = "Fund/Proben-Datei";

// Tells the layout from the header row. A header of neither layout gets a block of its own:
// both findings under the file header, without the blank line and the layout note of an error
// entry, and counts as one error. Returns false then.
bool ErkenneLayout(PruefKontext& kontext, std::string_view dateiname, std::string_view kopfzeile,
                   const csv::CSVParamRec& parameter) {
  auto& protokoll = kontext.Protokoll;
  const auto keineFundliste = csv::PruefeKopfzeile(protokoll, csv::kSpaltenFundliste, dateiname,
                                                   kopfzeile, false, parameter);
  kontext.IstFundliste = keineFundliste.empty();
  if (kontext.IstFundliste) return true;
  const auto keineEinzelfundliste = csv::PruefeKopfzeile(protokoll, csv::kSpaltenEinzelfundliste,
                                                         dateiname, kopfzeile, false, parameter);
  if (keineEinzelfundliste.empty()) return true;
  protokoll.ProtokolliereBlock(dateiname,
                               {"Kopfzeile weder von Fundliste noch von Einzelfundliste.",
                                Verbinde({"Keine Fundliste: ", keineFundliste}),
                                Verbinde({"Keine Einzelfundliste: ", keineEinzelfundliste})},
                               1);
  return false;
}

}  // namespace

void PruefeFunddaten(PruefKontext& kontext, const std::string& pfad, bool mitKatalog) {
  auto& protokoll = kontext.Protokoll;
  const std::string dateiname = protokoll.Pfadtext(pfad);
  if (!csv::PruefeDateiendung(protokoll, dateiname, kBeschreibung, ".CSV;.MIF;")) return;
  kontext.IstFundliste = true;

  // A CSV file is read with the user's parameters, a MID file with the MID reading parameters;
  // the user's parameters are only read, so they are the user's again however the check ends.
  const bool mid = text::Gross(platform::Dateiendung(pfad)) == ".MIF";
  const csv::CSVParamRec midParameter = csv::MIDParameter();
  const csv::CSVParamRec& parameter = mid ? midParameter : kontext.CSVParameter;
  std::string datenPfad = pfad;
  std::string datenName = dateiname;
  if (mid) {
    catalogue::PruefeMIFKopf(protokoll, pfad, false, kontext.IstFundliste);
    datenPfad = catalogue::FindeMIDDatei(pfad);
    datenName = protokoll.Pfadtext(datenPfad);
    if (!platform::DateiExistiert(datenPfad)) {
      protokoll.ProtokolliereFehler(datenName, "MID-Datei zur MIF-Datei nicht gefunden.", {});
      return;
    }
  }

  const csv::DateiZeilen zeilen = csv::LiesDateiZeilen(datenPfad);
  kontext.DateiGelesen(datenPfad, zeilen);
  if (zeilen.size() < 2) {
    protokoll.ProtokolliereFehler(
        datenName, Verbinde({kBeschreibung, " mit mindestens 2 Zeilen erwartet."}), {});
    return;
  }
  std::size_t erste = 0;
  if (parameter.FeldnamenInErsterZeile) {
    if (!ErkenneLayout(kontext, datenName, zeilen[0], parameter)) return;
    erste = 1;
  }

  if (!mitKatalog) {
    kontext.Koordinatenrahmen = rules::Koordinatenrahmen{};
    kontext.Bearbeitung = {kontext.Kalender.Nulldatum, kontext.Kalender.Nulldatum};
  }
  FundZeilenZustand zustand;
  kontext.Fortschritt.Beginne(FortschrittsEinheit::Bytes, zeilen.Bytes());
  for (std::size_t i = erste; i < zeilen.size(); ++i) {
    PruefeFundZeilen(kontext, zustand, datenName, i + 1, zeilen[i], mid, kontext.IstFundliste,
                     mitKatalog, parameter);
    kontext.Fortschritt.Weiter(zeilen.EndeVon(i));
  }

  kontext.Projektion = rules::ProjektionsText(0);
  if (protokoll.FehlerZahl == 0) {
    kontext.Projektion = rules::ProjektionsText(kontext.Koordinatenrahmen.Rahmenart);
  }
}

}  // namespace vk::finds
