/*
 * Runs the whole-file check of find data against real files and compares everything it leaves
 * behind. A test writes its file into a temporary directory, takes a context from NeuerKontext,
 * calls PruefeFunddaten and then looks at the protocol, the find keys and the fields that outlive
 * a file: layout flag, coordinate frame, processing period, activity list and projection text. The
 * last argument says whether a catalogue came before; tests that pass true first fill the lists,
 * through FuelleKatalog or a real catalogue check. Protocols are compared as complete lists, so an
 * extra, missing or moved line fails the test.
 */
#include "finds/funddaten.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "catalogue/stellenkatalog.h"
#include "fundhilfen.h"
#include "testhilfen.h"

namespace vk::finds {
namespace {

using hilfen::Einzelfundzeile;
using hilfen::Fundzeile;
using hilfen::Kopf;
using hilfen::NeuerKontext;
using platform::DatumAus;
using test::Ansi;
using test::CrLf;
using Zeilen = std::vector<std::string>;

// Second line of a block with row or file messages. The block expected for an unrecognised header
// goes without it, see AHeaderOfNeitherLayoutGetsItsOwnBlock.
const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

// The protocol is held in Windows-1252 while paths and literals here are UTF-8, so both parts are
// converted before they are compared.
std::string Kopfzeile(const std::string& pfad) {
  return Ansi("Fehlerprotokoll für Datei ") + Ansi(pfad);
}

// Ends the last line with CR LF too, so the number of entries is the number of lines. An empty
// entry becomes an empty line, and an empty list gives a file of no bytes.
std::string Datei(const Zeilen& zeilen) {
  std::string inhalt;
  for (const auto& z : zeilen) inhalt += z + "\r\n";
  return inhalt;
}

// The catalogue of a run with find data: activity NW 2018/1009 with features 7 and 8, six-digit
// ETRS89 coordinates and a processing period in February 2018.
void FuelleKatalog(PruefKontext& kontext) {
  kontext.AktivitaetenListe.Fuege("NW 2018/1009");
  // Feature keys must be spelled as the check builds them from a row: activity, hyphen, number
  // without leading zeros.
  kontext.StellenListe.Fuege("NW 2018/1009-7");
  kontext.StellenListe.Fuege("NW 2018/1009-8");
  // Order of the values: lowest and highest east value, lowest and highest north value, kind of
  // frame. The first two are the bounds named in "Wert im Bereich 280000 bis 415500 erwartet."
  kontext.Koordinatenrahmen = {280000, 415500, 5577600, 5754500, 1};
  // Ends before 15.03.2018, the default date of the row helpers, so an accepted default row
  // visibly moves the end of the period.
  kontext.Bearbeitung = {DatumAus(2018, 2, 1), DatumAus(2018, 2, 28)};
}

// The row under each header is valid only in the layout that header stands for, so an empty
// protocol and one find key show that the rows were read with the layout that was recognised.
TEST(Funddaten, TheHeaderRowTellsTheLayout) {
  struct Fall {
    std::string Kopf;
    std::string Zeile;
    bool Fundliste;
  };
  const Fall faelle[] = {
      {Kopf(true), Fundzeile("7", "13", "2"), true},
      {Kopf(false), Einzelfundzeile("7", "13"), false},
      // Letter case is ignored and a column may carry more text after its name.
      {"AKTIVITAET;stellennr;Posnr (Pos);Unternr;Rechts;Hoch;Hoehe;Anzahl;Gewicht;Objkuerzel",
       Fundzeile("7", "13", "2"), true},
      {"Aktivitaet;Stellennr;Punktnr;Rechts;Hoch;Hoehe;Gewicht;ObjKuerzel",
       Einzelfundzeile("7", "13"), false},
      // Too few columns to tell: the Fundliste is tried first.
      {"Aktivitaet;Stellennr", Fundzeile("7", "13", "2"), true},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    const std::string pfad = verzeichnis.Schreibe("funde.csv", Datei({fall.Kopf, fall.Zeile}));
    PruefKontext kontext = NeuerKontext();
    // Starts with the wrong answer, so the expectation below holds only if the check itself sets
    // the flag.
    kontext.IstFundliste = !fall.Fundliste;
    PruefeFunddaten(kontext, pfad, false);
    EXPECT_EQ(kontext.IstFundliste, fall.Fundliste) << fall.Kopf;
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe, Zeilen{}) << fall.Kopf;
    EXPECT_EQ(kontext.FundKennungen.size(), 1u) << fall.Kopf;
  }
}

// When neither layout fits, the protocol gives the reason for both, and the run ends before any
// row is read: no find key is stored and the projection text is not touched.
TEST(Funddaten, AHeaderOfNeitherLayoutGetsItsOwnBlock) {
  struct Fall {
    std::string Kopf;
    bool AlleFelder;
    std::string Fundliste;
    std::string Einzelfundliste;
  };
  const std::string begrenzung = "Feld mit Begrenzung \" erwartet.";
  // Names are compared from the left and the first mismatch is reported.
  // "Aktivitaet;Stellennr;Nummer" passes two columns and fails at the third, where the layouts
  // differ, hence Posnr in one reason and Punktnr in the other. "Nummer" already fails at the
  // first column, which both share. An empty header line counts as one column with an empty name,
  // which leaves two blanks in the message.
  const Fall faelle[] = {
      {"Aktivitaet;Stellennr;Nummer", false, "Posnr erwartet, aber Nummer gefunden.",
       "Punktnr erwartet, aber Nummer gefunden."},
      {"Nummer", false, "Aktivitaet erwartet, aber Nummer gefunden.",
       "Aktivitaet erwartet, aber Nummer gefunden."},
      {"", false, "Aktivitaet erwartet, aber  gefunden.", "Aktivitaet erwartet, aber  gefunden."},
      // Under "alle Felder" an unenclosed header fails in the splitter before any name is
      // compared, for both layouts.
      {Kopf(true), true, begrenzung, begrenzung},
      {"\"Aktivitaet\";Stellennr", true, begrenzung, begrenzung},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    const std::string pfad =
        verzeichnis.Schreibe("funde.csv", Datei({fall.Kopf, Fundzeile("7", "13", "2")}));
    PruefKontext kontext = NeuerKontext();
    if (fall.AlleFelder) {
      // A delimiter set here demands that all fields be enclosed. The header that encloses just
      // its first field therefore still fails, at the second.
      kontext.CSVParameter.BegrenzungAlleFelder = kontext.CSVParameter.Feldbegrenzung;
    }
    // An earlier file's entry: the block follows it without a blank line.
    kontext.Protokoll.ProtokolliereFehler("katalog.csv", "Meldung", "Zeile");
    // Reset after the prepared entry, so the count of 1 expected below belongs to the header block
    // alone.
    kontext.Protokoll.FehlerZahl = 0;
    // A marker that no run would produce; finding it again shows that the text was not rewritten.
    kontext.Projektion = "vorher";
    PruefeFunddaten(kontext, pfad, false);
    // The first five lines come from the prepared entry. The block of the find file follows with
    // its file line and three message lines, without the line that explains the structure.
    const Zeilen erwartet = {Ansi("Fehlerprotokoll für Datei katalog.csv"),
                             kAufbau,
                             "",
                             "Meldung",
                             "Zeile",
                             Kopfzeile(pfad),
                             "Kopfzeile weder von Fundliste noch von Einzelfundliste.",
                             "Keine Fundliste: " + fall.Fundliste,
                             "Keine Einzelfundliste: " + fall.Einzelfundliste};
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet) << fall.Kopf;
    EXPECT_EQ(kontext.Protokoll.FehlerZahl, 1) << fall.Kopf;
    EXPECT_TRUE(kontext.FundKennungen.empty()) << fall.Kopf;
    EXPECT_EQ(kontext.Projektion, "vorher") << fall.Kopf;
  }
}

// These faults concern the file as a whole, so the protocol ends with the message and no affected
// line follows it.
TEST(Funddaten, AFileNeedsTwoLinesAndTheRightExtension) {
  struct Fall {
    std::string Name;
    std::string Inhalt;
    bool Kopfzeile;
    std::string Meldung;
  };
  // The minimum is two lines with or without a header row: the third case has a valid find row as
  // its single line and FeldnamenInErsterZeile off, and is refused all the same.
  const std::string zweiZeilen = "Fund/Proben-Datei mit mindestens 2 Zeilen erwartet.";
  const Fall faelle[] = {
      {"funde.csv", Datei({Kopf(true)}), true, zweiZeilen},
      {"funde.csv", "", true, zweiZeilen},
      {"funde.csv", Datei({Fundzeile("7", "13", "2")}), false, zweiZeilen},
      {"funde.xls", Datei({Kopf(true), Fundzeile("7", "13", "2")}), true,
       Ansi("Erlaubte Dateierweiterungen für Fund/Proben-Datei: .CSV;.MIF")},
      {"funde", Datei({Kopf(true), Fundzeile("7", "13", "2")}), true,
       Ansi("Erlaubte Dateierweiterungen für Fund/Proben-Datei: .CSV;.MIF")},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    const std::string pfad = verzeichnis.Schreibe(fall.Name, fall.Inhalt);
    PruefKontext kontext = NeuerKontext();
    kontext.CSVParameter.FeldnamenInErsterZeile = fall.Kopfzeile;
    PruefeFunddaten(kontext, pfad, false);
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe, (Zeilen{Kopfzeile(pfad), kAufbau, "", fall.Meldung}))
        << fall.Name << " " << fall.Inhalt;
  }
}

// Without a catalogue the frame and period in the context are dropped before the first row. Were
// the old frame kept, the east value 2550000 would lie outside 280000 to 415500 and be reported;
// were the old period kept, it would still begin in 2017.
TEST(Funddaten, FundlisteWithoutCatalogueStartsFrameAndPeriodAfresh) {
  test::TempVerzeichnis verzeichnis;
  // The first row has no coordinates and so leaves the frame open; the second fixes it with
  // 2550000. The third repeats the key of the second with another comment, which is allowed, so
  // four rows give three keys. The last row brings the second activity and the latest date.
  const std::string pfad = verzeichnis.Schreibe(
      "funde.csv",
      Datei({Kopf(true), Fundzeile("7", "13", "1", {{"Rechts", ""}, {"Hoch", ""}}),
             Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Kommentar", "zweite Zeile"}}),
             Fundzeile("8", "1", "1", {{"Aktivitaet", "NW 2018/1010"}, {"Datum", "02.04.2018"}})}));
  PruefKontext kontext = NeuerKontext();
  // Left from an earlier file of the run: an ETRS89 frame and a period.
  kontext.Koordinatenrahmen = {280000, 415500, 5577600, 5754500, 1};
  kontext.Bearbeitung = {DatumAus(2017, 1, 1), DatumAus(2017, 2, 1)};
  PruefeFunddaten(kontext, pfad, false);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, Zeilen{});
  EXPECT_TRUE(kontext.IstFundliste);
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 3);
  EXPECT_EQ(kontext.Projektion, Ansi("Gauss-Krüger, Zone 2"));
  EXPECT_EQ(kontext.Bearbeitung.Von, DatumAus(2018, 3, 15));
  EXPECT_EQ(kontext.Bearbeitung.Bis, DatumAus(2018, 4, 2));
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(), (Zeilen{"NW 2018/1009", "NW 2018/1010"}));
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (Zeilen{"NW 2018/1009-7-13-1", "NW 2018/1009-7-13-2", "NW 2018/1010-8-1-1"}));
}

// A faulty row does not stop the run. The rows fail one after the other for order, term and
// coordinate, and each message is followed by its row as read.
TEST(Funddaten, FundlisteWithoutCatalogueReportsEveryFaultyRow) {
  test::TempVerzeichnis verzeichnis;
  const Zeilen zeilen = {
      Kopf(true),
      Fundzeile("7", "13", "2"),
      Fundzeile("7", "14", "1"),
      Fundzeile("7", "13", "2"),
      Fundzeile("7", "15", "1", {{"Material", "Plastik"}}),
      Fundzeile("7", "16", "1", {{"Rechts", "350000"}}),
  };
  const std::string pfad = verzeichnis.Schreibe("funde.csv", Datei(zeilen));
  PruefKontext kontext = NeuerKontext();
  PruefeFunddaten(kontext, pfad, false);
  const Zeilen erwartet = {
      Kopfzeile(pfad),
      kAufbau,
      "",
      "Fehlende Sortierung, betrifft eindeutige Fundbezeichnung NW 2018/1009-7-13-2",
      zeilen[3],
      "",
      "Material-Begriff Plastik nicht in ZOR-Liste verzeichnet.",
      zeilen[4],
      "",
      "Wert im Bereich 2490000 bis 2626260 erwartet.",
      zeilen[5],
  };
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_EQ(kontext.Protokoll.FehlerZahl, 3);
  EXPECT_EQ(kontext.Protokoll.Befunde()[0].ZeilenNr, 4u);
  // With errors in the rows the text for missing coordinates is expected, although the accepted
  // rows had some.
  EXPECT_EQ(kontext.Projektion, "Keine Koordinatenangaben vorhanden.");
}

// Points may come in any order, so 7-1 after 7-2 passes, but a point number may not return within
// its feature. The first row also shows that a decimal comma is read and that 350000,5 fixes the
// six-digit ETRS89 frame.
TEST(Funddaten, EinzelfundlisteWithoutCatalogue) {
  test::TempVerzeichnis verzeichnis;
  const Zeilen zeilen = {
      Kopf(false),
      Einzelfundzeile("7", "2", {{"Rechts", "350000,5"}}),
      Einzelfundzeile("7", "1", {{"Rechts", "350000"}}),
      Einzelfundzeile("7", "2", {{"Rechts", "350000"}}),
      Einzelfundzeile("7", "3", {{"Rechts", ""}}),
  };
  const std::string pfad = verzeichnis.Schreibe("einzelfunde.csv", Datei(zeilen));
  PruefKontext kontext = NeuerKontext();
  PruefeFunddaten(kontext, pfad, false);
  const Zeilen erwartet = {
      Kopfzeile(pfad),
      kAufbau,
      "",
      "Zweiter Eintrag mit dieser Punktnummer: NW 2018/1009-7-2-1",
      zeilen[3],
      "",
      Ansi("Pflichtfeld Rechts nicht gefüllt."),
      zeilen[4],
  };
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_FALSE(kontext.IstFundliste);
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 1);
  EXPECT_EQ(kontext.Projektion, "Keine Koordinatenangaben vorhanden.");
  // This layout has no sub-number, so the keys end in a fixed 1. The repeated point adds nothing,
  // while the row without an east value is listed, because its key is stored before the
  // coordinates are checked.
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (Zeilen{"NW 2018/1009-7-2-1", "NW 2018/1009-7-1-1", "NW 2018/1009-7-3-1"}));
}

// Counterpart to the test above: no row fails, so the projection text names the frame that
// 32350000 fixed.
TEST(Funddaten, EinzelfundlisteWithoutErrorsNamesItsProjection) {
  test::TempVerzeichnis verzeichnis;
  const std::string pfad = verzeichnis.Schreibe(
      "einzelfunde.csv", Datei({Kopf(false), Einzelfundzeile("7", "2", {{"Rechts", "32350000"}}),
                                Einzelfundzeile("7", "1", {{"Rechts", "32350001"}})}));
  PruefKontext kontext = NeuerKontext();
  PruefeFunddaten(kontext, pfad, false);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, Zeilen{});
  EXPECT_EQ(kontext.Projektion, "ETRS89, Rechtswerte achtstellig");
}

// With a catalogue the frame is kept and the period is widened, not restarted. The default east
// value 2550000 in zeilen[2] is therefore refused, although without a catalogue it would be valid.
TEST(Funddaten, WithCatalogueFrameAndPeriodCarryOn) {
  test::TempVerzeichnis verzeichnis;
  const Zeilen zeilen = {
      Kopf(true),
      Fundzeile("7", "13", "2", {{"Rechts", "350000"}, {"Hoch", "5600000"}}),
      Fundzeile("7", "14", "1"),
      Fundzeile("x", "1", "1", {{"Aktivitaet", "NW 2018/1010"}}),
      Fundzeile("9", "1", "1"),
      Fundzeile("8", "1", "1", {{"Rechts", ""}, {"Datum", "10.04.2018"}}),
  };
  const std::string pfad = verzeichnis.Schreibe("funde.csv", Datei(zeilen));
  PruefKontext kontext = NeuerKontext();
  FuelleKatalog(kontext);
  PruefeFunddaten(kontext, pfad, true);
  const Zeilen erwartet = {
      Kopfzeile(pfad),
      kAufbau,
      "",
      "Wert im Bereich 280000 bis 415500 erwartet.",
      zeilen[2],
      "",
      Ansi("Aktivität NW 2018/1010 bei Funddaten, aber nicht im Stellenkatalog"),
      zeilen[3],
      "",
      "Stellennummer NW 2018/1009-9 von Fund nicht in Stellenkatalog erfasst.",
      zeilen[4],
  };
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  // An activity the catalogue lacks is reported and not added, unlike in a run without a
  // catalogue.
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(), Zeilen{"NW 2018/1009"});
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 1);
  EXPECT_EQ(kontext.Bearbeitung.Von, DatumAus(2018, 2, 1));
  EXPECT_EQ(kontext.Bearbeitung.Bis, DatumAus(2018, 4, 10));
  EXPECT_EQ(kontext.Projektion, "Keine Koordinatenangaben vorhanden.");
}

TEST(Funddaten, WithCatalogueAndNoErrorsTheCataloguesProjectionStands) {
  test::TempVerzeichnis verzeichnis;
  // Both ends of the frame, 415500 and 280000, count as inside.
  const std::string pfad = verzeichnis.Schreibe(
      "funde.csv", Datei({Kopf(false), Einzelfundzeile("7", "1", {{"Rechts", "415500"}}),
                          Einzelfundzeile("8", "1", {{"Rechts", "280000"}})}));
  PruefKontext kontext = NeuerKontext();
  FuelleKatalog(kontext);
  PruefeFunddaten(kontext, pfad, true);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, Zeilen{});
  // FuelleKatalog sets a frame but no projection text, so this text results from the frame during
  // the run.
  EXPECT_EQ(kontext.Projektion, "ETRS89, Rechtswerte sechsstellig");
  EXPECT_EQ(kontext.Bearbeitung.Bis, DatumAus(2018, 3, 15));
}

// Uses the real catalogue check in place of FuelleKatalog, which shows that the state it leaves in
// the context is the state the find check expects.
TEST(Funddaten, AfterTheCatalogueCheckOfTheSameRun) {
  test::TempVerzeichnis verzeichnis;
  const std::string katalog = verzeichnis.Schreibe(
      "katalog.csv",
      Datei({"Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;"
             "Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;"
             "Kommentar;Bearbeiter;Datum",
             "NW 2018/1009;7;;Grube;;Neolithikum;;;350000;350010;5600000;5600010;54,20;53,85;"
             "Planum 1;;gut;7-1;;Anna Schmidt;01.02.2018",
             "NW 2018/1009;8;;Grube;;Neolithikum;;;350020;350030;5600000;5600010;54,20;53,85;"
             "Planum 1;;gut;8-1;;Anna Schmidt;02.02.2018"}));
  const Zeilen zeilen = {Kopf(true), Fundzeile("7", "1", "1", {{"Rechts", "350005"}}),
                         Fundzeile("8", "1", "1")};
  const std::string funde = verzeichnis.Schreibe("funde.csv", Datei(zeilen));
  PruefKontext kontext = NeuerKontext();
  catalogue::PruefeStellenkatalog(kontext, katalog, true);
  // Stops here if the catalogue itself has messages; they share the protocol and would make the
  // comparison below meaningless.
  ASSERT_EQ(kontext.Protokoll.ErgebnisListe, Zeilen{});
  PruefeFunddaten(kontext, funde, true);
  const Zeilen erwartet = {Kopfzeile(funde), kAufbau, "",
                           "Wert im Bereich 280000 bis 415500 erwartet.", zeilen[2]};
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_EQ(kontext.Bearbeitung.Von, DatumAus(2018, 2, 1));
  EXPECT_EQ(kontext.Bearbeitung.Bis, DatumAus(2018, 3, 15));
  // The second key is present although its row was refused for its east value.
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (Zeilen{"NW 2018/1009-7-1-1", "NW 2018/1009-8-1-1"}));
}

TEST(Funddaten, WithoutHeaderRowTheFirstLineIsAFundlisteRow) {
  test::TempVerzeichnis verzeichnis;
  // The Einzelfundliste row has 15 fields, just the minimum of a Fundliste, so it passes the field
  // count and fails later, at its coordinates.
  const Zeilen zeilen = {Einzelfundzeile("7", "1", {}, '\t'), Fundzeile("7", "1", "1", {}, '\t'),
                         Fundzeile("7", "2", "1", {}, '\t')};
  // Lines ended by LF alone are lines all the same.
  const std::string pfad =
      verzeichnis.Schreibe("funde.csv", zeilen[0] + "\n" + zeilen[1] + "\n" + zeilen[2] + "\n");
  PruefKontext kontext = NeuerKontext();
  kontext.CSVParameter.Trennzeichen = "\t";
  kontext.CSVParameter.FeldnamenInErsterZeile = false;
  // Copied before the run to show that the check leaves the user's CSV settings as they were.
  const csv::CSVParamRec benutzer = kontext.CSVParameter;
  PruefeFunddaten(kontext, pfad, false);
  // The Einzelfundliste row read as a Fundliste row: its east value is the sub-number and its
  // north value the east value, which lies in no frame.
  const Zeilen erwartet = {Kopfzeile(pfad), kAufbau, "",
                           "Wert im Bereich 32280000 bis 32415500 erwartet.", zeilen[0]};
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_TRUE(kontext.IstFundliste);
  EXPECT_EQ(kontext.Protokoll.Befunde()[0].ZeilenNr, 1u);
  // Sub-number 1 after 2550000 gives no sorting message, because a row refused for a value leaves
  // no previous row to compare with.
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (Zeilen{"NW 2018/1009-7-1-2550000", "NW 2018/1009-7-1-1", "NW 2018/1009-7-2-1"}));
  EXPECT_EQ(kontext.CSVParameter, benutzer);
}

TEST(Funddaten, AHeaderOfOneFieldMakesEveryRowTooShort) {
  // Written with commas while the user's separator is ";": one field that begins with the
  // first column name, so it is taken as a Fundliste header.
  test::TempVerzeichnis verzeichnis;
  // Split at ";", the find row is one field, far below the 15 required. That field as a whole is
  // no activity number, so the message adds the question about a line break.
  const Zeilen zeilen = {"Aktivitaet,Stellennr,Posnr,Unternr,Rechts,Hoch,Hoehe",
                         hilfen::MIDFundzeile("7", "1", "1")};
  const std::string pfad = verzeichnis.Schreibe("funde.csv", Datei(zeilen));
  PruefKontext kontext = NeuerKontext();
  PruefeFunddaten(kontext, pfad, false);
  const Zeilen erwartet = {
      Kopfzeile(pfad), kAufbau, "",
      "Mindestens 15 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?", zeilen[1]};
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_TRUE(kontext.IstFundliste);
}

// All rows carry the same key, so each one after the first meets a known key and is compared with
// the row before it. That path must not search or copy what has piled up.
TEST(Funddaten, ManyRowsOfOneFindRecordStayLinear) {
  constexpr std::size_t kZeilen = 500000;
  const std::string zeile = Fundzeile("7", "13", "2") + "\r\n";
  std::string inhalt = Kopf(true) + "\r\n";
  inhalt.reserve(inhalt.size() + kZeilen * zeile.size());
  for (std::size_t i = 0; i < kZeilen; ++i) inhalt += zeile;
  test::TempVerzeichnis verzeichnis;
  const std::string pfad = verzeichnis.Schreibe("funde.csv", inhalt);
  PruefKontext kontext = NeuerKontext();
  // Started after the file is written and the term lists are loaded, so only the check is timed.
  const auto anfang = std::chrono::steady_clock::now();
  PruefeFunddaten(kontext, pfad, false);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, Zeilen{});
  EXPECT_EQ(kontext.FundKennungen.size(), 1u);
  // Linear work takes seconds even under the sanitizers; a step that grows with the square of
  // the rows would take hours.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(dauer).count(), 60);
}

// A file with just a header is enough here: it is refused for its length, and that opens a block
// naming the path.
TEST(Funddaten, MessagesNameTheFileInWindows1252) {
  test::TempVerzeichnis verzeichnis;
  const std::string pfad = verzeichnis.Schreibe("fünde.csv", Datei({Kopf(true)}));
  PruefKontext kontext = NeuerKontext();
  PruefeFunddaten(kontext, pfad, false);
  // Guards the access to entry 0 below, which would be out of range on an empty list.
  ASSERT_FALSE(kontext.Protokoll.ErgebnisListe.empty());
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe[0], Ansi("Fehlerprotokoll für Datei " + pfad));
  // Pins the byte itself, which the comparison through Ansi alone would not do. The escape ends
  // after FC because the "n" that follows is no hex digit.
  EXPECT_NE(kontext.Protokoll.ErgebnisListe[0].find("f\xFCnde.csv"), std::string::npos);
}

}  // namespace
}  // namespace vk::finds
