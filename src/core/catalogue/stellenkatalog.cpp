/*
 * Checks a feature catalogue row by row, from a CSV file or from the MID file beside a MIF file,
 * and logs what breaks the rules. The file-level function settles which file is read and with
 * which CSV parameters, checks the header, resets the coordinate frame and the Bearbeitung dates
 * in the context, and then sends each line through the same row check that the single-row entry
 * point uses. Rows are not independent: the context carries the keys already seen and the
 * coordinate frame found by an earlier row, so they must be checked in file order. The projection
 * text is settled only after the last row.
 */
#include "catalogue/stellenkatalog.h"

#include <cstdint>
#include <string>

#include "catalogue/mif.h"
#include "csv/datei_zeilen.h"
#include "csv/kopfzeile.h"
#include "csv/spalten.h"
#include "csv/zeilenleser.h"
#include "csv/zerleger.h"
#include "platform/dateisystem.h"
#include "rules/feldregeln.h"
#include "terms/begriffslisten.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::catalogue {

using text::Meldungstext;
using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

// Positions of the 21 columns in a row.
enum Spalte : std::size_t {
  kAktivitaet,
  kStellenNr,
  kBefundKode,
  kBefAnsprac,
  kDatkode,
  kDatierung,
  // Columns from here on may be absent from a short row; the six before them may not.
  kKeinBefund,
  kRestBefund,
  kRechts,
  kRechtsBis,
  kHoch,
  kHochBis,
  kTiefeOK,
  kTiefeUK,
  kPlanum,
  kProfil,
  kSichtbar,
  kZeichnung,
  kKommentar,
  kBearbeiter,
  kDatum,
};

constexpr std::size_t kSpaltenzahl = csv::kSpaltenStellenkatalog.size();
// Ties the enum to the column table by count only: a column added to one but not the other stops
// the build, whereas two swapped columns would go unnoticed.
static_assert(kDatum + 1 == kSpaltenzahl);
constexpr std::size_t kMindestFelder = 6;
// An activity number in its required form has this length.
constexpr std::size_t kAktivitaetLaenge = 12;

// Buffers reused from row to row.
struct ZeilenPuffer {
  csv::Felder Felder;
  std::string Meldung;
  std::string Schluessel;
};

// "" or "X" in either case.
bool IstKreuzfeld(std::string_view wert) { return wert.empty() || wert == "X" || wert == "x"; }
bool IstKreuz(std::string_view wert) { return wert == "X" || wert == "x"; }

Meldungstext KreuzMeldung(std::string_view feld, std::string_view wert) {
  return Verbinde({"Feldinhalt im Feld ", feld, ": ", wert,
                   ", erlaubt sind jedoch nur ein leerer Eintrag oder X"});
}

// Letter case counts, and an empty text is not accepted, so the caller tests for that first.
bool IstSichtbarkeit(std::string_view wert) {
  return wert == "sehr gut" || wert == "gut" || wert == "mäßig"_ansi || wert == "schlecht";
}

// Both texts filled, both numbers not 0, and the first not below the second (gleichErlaubt:
// the first above the second).
bool FalscheFolge(std::string_view text1, std::string_view text2, double zahl1, double zahl2,
                  bool gleichErlaubt) {
  // A zero counts as "no value", so such a pair is never reported. With both numbers at 5, the
  // pair is wrong when gleichErlaubt is false and right when it is true.
  if (text1.empty() || text2.empty() || zahl1 == 0 || zahl2 == 0) return false;
  return gleichErlaubt ? zahl1 > zahl2 : zahl1 >= zahl2;
}

// Works in two stages. Up to the feature number, a failure is logged and ends the row, because the
// key cannot be built without these fields. After that, the first problem stays in meldung, holds
// back the later steps and is logged once at the end.
void PruefeZeile(PruefKontext& kontext, ZeilenPuffer& puffer, std::string_view dateiname,
                 std::string_view zeile, std::size_t zeilenNr, bool mid, bool zor,
                 const csv::CSVParamRec& parameter) {
  protocol::Protokoll& protokoll = kontext.Protokoll;
  auto protokolliere = [&](std::string_view meldung) {
    protokoll.ProtokolliereFehler(dateiname, meldung, zeile, zeilenNr);
  };

  csv::ZerlegeCSVZeile(zeile, parameter, puffer.Felder, puffer.Meldung);
  if (!puffer.Meldung.empty()) {
    protokolliere(puffer.Meldung);
    return;
  }
  csv::Felder& f = puffer.Felder;
  const std::size_t n = f.size();
  std::string_view hinweis;
  // A line break inside a text field splits a row in two, and the second part then starts with
  // leftover text instead of a 12-character activity number. The test n > 0 keeps f[kAktivitaet]
  // from reading an empty list.
  if (n < kSpaltenzahl && n > 0 && f[kAktivitaet].size() != kAktivitaetLaenge) {
    hinweis = ". Zeilenumbruch in Textfeld?";
  }
  if (n < kMindestFelder) {
    protokolliere(
        Meldungstext(Verbinde({"Mindestens ", "6", " Felder pro csv-Zeile erwartet", hinweis})));
    return;
  }
  // Fills a short row up with empty fields, so that every column position below can be read: a row
  // with 6 fields gets 15 empty ones.
  if (n < kSpaltenzahl) f.resize(kSpaltenzahl);

  // Handed to the activity check here and needed again by the date check at the end of the row.
  std::int32_t jahr = 0;
  if (!rules::PruefeAktivitaet(protokoll, dateiname, f[kAktivitaet], zeile, hinweis, jahr,
                               kontext.Kalender.AktuellesJahr(), zeilenNr)) {
    return;
  }

  std::int32_t stellenNr = 0;
  Meldungstext meldung =
      rules::PruefeGanzzahlFeld("StellenNr", f[kStellenNr], stellenNr, true, mid);
  if (!meldung.empty()) {
    protokolliere(meldung);
    return;
  }
  if (stellenNr <= 0) {
    protokolliere("Stellennummer muss größer als 0 sein."_ansi);
    return;
  }

  // The key uses the parsed number, not the field's text, so it depends on the value and not on
  // how it was typed.
  std::string& schluessel = puffer.Schluessel;
  schluessel.assign(f[kAktivitaet]);
  schluessel.push_back('-');
  schluessel.append(text::ZahlText(stellenNr));
  if (!kontext.StellenListe.FuegeNeu(schluessel)) {
    meldung = Verbinde({"Mehrere Einträge für "_ansi, schluessel});
  }
  // Runs for duplicates too, and before the remaining checks, so an activity is listed even if its
  // row fails further down.
  kontext.AktivitaetenListe.FuegeNeu(f[kAktivitaet]);

  // From here on each step runs only while no message stands.
  const bool keinBefund = IstKreuz(f[kKeinBefund]);
  if (meldung.empty() && !IstKreuzfeld(f[kKeinBefund])) {
    meldung = KreuzMeldung("KeinBefund", f[kKeinBefund]);
  }
  if (meldung.empty() && !IstKreuzfeld(f[kRestBefund])) {
    meldung = KreuzMeldung("RestBefund", f[kRestBefund]);
  }
  if (meldung.empty() && keinBefund && IstKreuz(f[kRestBefund])) {
    meldung = "KeinBefund und RestBefund dürfen nicht gleichzeitig angekreuzt werden."_ansi;
  }

  const terms::Begriffslisten& listen = kontext.Begriffe;
  std::int32_t kode = 0;
  if (meldung.empty()) {
    meldung = rules::PruefeGanzzahlFeld("Befundkode", f[kBefundKode], kode, !zor, mid);
  }
  if (meldung.empty()) {
    // With zor the description is checked against the terms alone; otherwise code and description
    // are checked as a pair.
    if (zor) {
      terms::PruefeBegriffe(listen, f[kBefAnsprac], meldung);
    } else {
      terms::PruefeKode(kode, listen.AnspracheKodes, listen.AnspracheBegriffe, "Befundkode",
                        "Befundansprache", f[kBefAnsprac], false, meldung);
    }
  }

  // Clears the Befundkode, which must not pass for a dating code below.
  kode = 0;
  if (meldung.empty()) {
    if (zor) {
      // With zor, an empty dating is let through only when KeinBefund is ticked.
      if (!(keinBefund && f[kDatierung].empty())) {
        terms::PruefeKode(0, listen.DatierungKodes, listen.DatierungBegriffe, "Datkode",
                          "Datierung", f[kDatierung], true, meldung);
      }
    } else {
      meldung = rules::PruefeGanzzahlFeld("Datkode", f[kDatkode], kode, !keinBefund, mid);
      if (kode > 0) {
        // A positive code must fit its dating term. Without one, a KeinBefund row must leave
        // Datierung empty, and any other row is reported: a code of -3 ends as "Illegaler DatKode
        // -3" if the integer check lets it pass.
        terms::PruefeKode(kode, listen.DatierungKodes, listen.DatierungBegriffe, "Datkode",
                          "Datierung", f[kDatierung], false, meldung);
      } else if (meldung.empty()) {
        if (keinBefund) {
          if (!f[kDatierung].empty()) {
            meldung = "Eintrag im Feld Datierung, aber kein passender DatKode";
          }
        } else {
          meldung = Verbinde({"Illegaler DatKode ", f[kDatkode]});
        }
      }
    }
  }

  rules::Koordinatenrahmen& rahmen = kontext.Koordinatenrahmen;
  // The first row that gets this far with Rechts filled in fixes the frame, and later rows are
  // measured against the same limits. While the result is still 0, the next such row tries again.
  if (meldung.empty() && rahmen.Rahmenart == 0 && !f[kRechts].empty()) {
    rahmen.Rahmenart = rules::PruefeKoordinate(f[kRechts], rahmen.RechtsMin, rahmen.RechtsMax,
                                               rahmen.HochMin, rahmen.HochMax, mid);
  }

  double rechts = 0;
  double rechtsBis = 0;
  double hoch = 0;
  double hochBis = 0;
  double tiefeOK = 0;
  double tiefeUK = 0;
  auto bereich = [&](std::string_view feldName, Spalte spalte, double& zahl, double min,
                     double max) {
    // Once a message stands the number stays 0; the order checks below are then skipped as well.
    if (meldung.empty()) {
      meldung = rules::PruefeZahlBereich(feldName, f[spalte], zahl, false, min, max, mid);
    }
  };
  bereich("Rechts", kRechts, rechts, rahmen.RechtsMin, rahmen.RechtsMax);
  bereich("RechtsBis", kRechtsBis, rechtsBis, rahmen.RechtsMin, rahmen.RechtsMax);
  if (meldung.empty() && FalscheFolge(f[kRechts], f[kRechtsBis], rechts, rechtsBis, false)) {
    meldung = "Eintrag in Feld Rechts muss kleiner sein als Wert in Feld RechtsBis.";
  }
  bereich("Hoch", kHoch, hoch, rahmen.HochMin, rahmen.HochMax);
  bereich("HochBis", kHochBis, hochBis, rahmen.HochMin, rahmen.HochMax);
  if (meldung.empty() && FalscheFolge(f[kHoch], f[kHochBis], hoch, hochBis, false)) {
    meldung = "Eintrag in Feld Hoch muss kleiner sein als Wert in Feld HochBis.";
  }
  bereich("TiefeOK", kTiefeOK, tiefeOK, -50, 800);
  bereich("TiefeUK", kTiefeUK, tiefeUK, -50, 800);
  // The lower edge is passed first and equality is allowed: UK 51.8 with OK 52.3 passes, as does
  // 52.3 with 52.3, but UK 52.5 with OK 52.3 is reported.
  if (meldung.empty() && FalscheFolge(f[kTiefeUK], f[kTiefeOK], tiefeUK, tiefeOK, true)) {
    meldung = "Messwert für Oberkante unterhalb der Unterkante???"_ansi;
  }

  auto laenge = [&](std::string_view feldName, Spalte spalte, std::size_t maxLaenge) {
    if (meldung.empty()) meldung = rules::PruefeTextLaenge(feldName, f[spalte], maxLaenge, false);
  };
  laenge("Planum", kPlanum, 254);
  laenge("Profil", kProfil, 254);
  if (meldung.empty() && !f[kSichtbar].empty() && !IstSichtbarkeit(f[kSichtbar])) {
    meldung = Verbinde({"Feldinhalt im Feld Sichtbar: ", f[kSichtbar],
                        ", erlaubt sind jedoch nur: sehr gut, gut, mäßig, schlecht"_ansi});
  }
  if (meldung.empty()) meldung = rules::PruefeZeichnungsFeld(f[kZeichnung]);
  laenge("Kommentar", kKommentar, 254);
  laenge("Bearbeiter", kBearbeiter, 100);
  if (meldung.empty() && !f[kBearbeiter].empty()) {
    // Gets the protocol itself and leaves meldung alone, so the date is still checked whatever it
    // finds in the name.
    rules::PruefePersonenName(protokoll, f[kBearbeiter], "Bearbeiter", false);
  }
  if (meldung.empty()) {
    rules::Datum datum = kontext.Kalender.Nulldatum;
    meldung = rules::PruefeDatumsFeld("Datum", f[kDatum], datum, false, jahr, mid,
                                      kontext.Bearbeitung, kontext.Kalender);
  }

  if (!meldung.empty()) protokolliere(meldung);
}

}  // namespace

// Checks a single row with a fresh buffer. It resets nothing in the context, so keys and
// coordinate frame carry over from one call to the next.
void PruefeStellenZeilen(PruefKontext& kontext, std::string_view dateiname, std::string_view zeile,
                         std::size_t zeilenNr, bool mid, bool zor,
                         const csv::CSVParamRec& parameter) {
  ZeilenPuffer puffer;
  PruefeZeile(kontext, puffer, dateiname, zeile, zeilenNr, mid, zor, parameter);
}

void PruefeStellenkatalog(PruefKontext& kontext, const std::string& pfad, bool zor) {
  protocol::Protokoll& protokoll = kontext.Protokoll;
  if (!csv::PruefeDateiendung(protokoll, protokoll.Pfadtext(pfad), "Stellenkatalog",
                              ".CSV;.MIF;")) {
    return;
  }

  std::string lesePfad = pfad;
  const bool mid = text::Gross(platform::Dateiendung(pfad)) == ".MIF";
  // The user's parameters stay as they are; a MID file is read with its own.
  csv::CSVParamRec parameter = kontext.CSVParameter;
  if (mid) {
    bool unbenutzt = true;
    // The result is not looked at: the rows of the MID file are checked even if the MIF header was
    // faulty. The flag is only there for the signature, as the catalogue layout leaves it
    // untouched.
    PruefeMIFKopf(protokoll, pfad, true, unbenutzt);
    lesePfad = FindeMIDDatei(pfad);
    if (!platform::DateiExistiert(lesePfad)) {
      protokoll.ProtokolliereFehler(protokoll.Pfadtext(lesePfad),
                                    "MID-Datei zur MIF-Datei nicht gefunden.", {});
      return;
    }
    parameter = csv::MIDParameter();
  }
  // Taken from the path actually read, so for a MIF delivery the row entries name the MID file.
  const std::string dateiname = protokoll.Pfadtext(lesePfad);

  Eingabedatei datei(lesePfad, kontext.MitKodierungshinweisen);
  csv::Zeilenleser& zeilen = datei.Zeilen;
  std::string_view zeile;
  std::size_t zeilenNr = 0;
  if (parameter.FeldnamenInErsterZeile) {
    // A file without any line is checked as if its header row were empty, so that an empty
    // catalogue does not pass unnoticed.
    const std::string_view kopfzeile = zeilen.Naechste(zeile) ? zeile : std::string_view();
    csv::PruefeKopfzeile(protokoll, csv::kSpaltenStellenkatalog, dateiname, kopfzeile, true,
                         parameter);
    zeilenNr = 1;
  }

  // Must come before the first row, or the limits found in a previously checked file would be
  // applied to this one.
  kontext.Koordinatenrahmen = rules::Koordinatenrahmen{};
  kontext.Bearbeitung = {kontext.Kalender.Nulldatum, kontext.Kalender.Nulldatum};

  ZeilenPuffer puffer;
  kontext.Fortschritt.Beginne(FortschrittsEinheit::Bytes, zeilen.Groesse());
  while (zeilen.Naechste(zeile)) {
    PruefeZeile(kontext, puffer, dateiname, zeile, ++zeilenNr, mid, zor, parameter);
    kontext.Fortschritt.Weiter(zeilen.Ende());
  }
  kontext.DateiGelesen(lesePfad, datei);

  kontext.Projektion = rules::ProjektionsText(0);
  // The protocol's whole error count decides, so an error logged before the rows, such as one in
  // the MIF header, also leaves the text for frame 0 in place.
  if (protokoll.FehlerZahl == 0) {
    kontext.Projektion = rules::ProjektionsText(kontext.Koordinatenrahmen.Rahmenart);
  }
  if (!protokoll.WarnungsText.empty()) protokoll.GibWarnungenAus(dateiname);
}

}  // namespace vk::catalogue
