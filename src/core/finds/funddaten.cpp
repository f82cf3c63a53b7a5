#include "finds/funddaten.h"

#include "catalogue/mif.h"
#include "csv/datei_zeilen.h"
#include "csv/kopfzeile.h"
#include "csv/spalten.h"
#include "csv/zeilenleser.h"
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

  // The first line is kept aside: whether the file has a second one decides first.
  Eingabedatei datei(datenPfad, kontext.MitKodierungshinweisen);
  csv::Zeilenleser& zeilen = datei.Zeilen;
  std::string_view zeile;
  const bool mitErster = zeilen.Naechste(zeile);
  const std::string ersteZeile(mitErster ? zeile : std::string_view());
  const std::uint64_t endeErste = zeilen.Ende();
  if (!mitErster || !zeilen.Naechste(zeile)) {
    kontext.DateiGelesen(datenPfad, datei);
    protokoll.ProtokolliereFehler(
        datenName, Verbinde({kBeschreibung, " mit mindestens 2 Zeilen erwartet."}), {});
    return;
  }
  const bool mitKopf = parameter.FeldnamenInErsterZeile;
  if (mitKopf && !ErkenneLayout(kontext, datenName, ersteZeile, parameter)) {
    kontext.DateiGelesen(datenPfad, datei);
    return;
  }

  if (!mitKatalog) {
    kontext.Koordinatenrahmen = rules::Koordinatenrahmen{};
    kontext.Bearbeitung = {kontext.Kalender.Nulldatum, kontext.Kalender.Nulldatum};
  }
  FundZeilenZustand zustand;
  // One find key per row: room for all of them at once saves growing the list.
  const std::size_t zeilenGeschaetzt = zeilen.GeschaetzteZeilen(zeile.size());
  kontext.FundKennungen.Reserviere(kontext.FundKennungen.size() + zeilenGeschaetzt,
                                   (kontext.FundKennungen.size() + zeilenGeschaetzt) * 24);
  kontext.Fortschritt.Beginne(FortschrittsEinheit::Bytes, zeilen.Groesse());
  std::size_t zeilenNr = 1;
  if (!mitKopf) {
    PruefeFundZeilen(kontext, zustand, datenName, zeilenNr, ersteZeile, mid, kontext.IstFundliste,
                     mitKatalog, parameter);
    kontext.Fortschritt.Weiter(endeErste);
  }
  do {
    PruefeFundZeilen(kontext, zustand, datenName, ++zeilenNr, zeile, mid, kontext.IstFundliste,
                     mitKatalog, parameter);
    kontext.Fortschritt.Weiter(zeilen.Ende());
  } while (zeilen.Naechste(zeile));
  kontext.DateiGelesen(datenPfad, datei);

  kontext.Projektion = rules::ProjektionsText(0);
  if (protokoll.FehlerZahl == 0) {
    kontext.Projektion = rules::ProjektionsText(kontext.Koordinatenrahmen.Rahmenart);
  }
}

}  // namespace vk::finds
