/*
 * Checks finds data delivered as a MIF/MID pair, where the MIF declares the columns and the MID
 * holds the comma-separated rows. The helpers build both texts, a temporary directory receives
 * them, and PruefeFunddaten is given the MIF path and looks for the MID beside it. The tests then
 * compare the log and what the run left in the context: identifiers, dates, frame, projection and
 * reading parameters. One heading serves the whole log and names the file of the first finding, so
 * a finding in the MIF header also puts later row findings under the MIF. The last argument tells
 * whether a catalogue was read before, in which case the context's lists, frame and dates are
 * built upon.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/spalten.h"
#include "finds/funddaten.h"
#include "fundhilfen.h"
#include "testhilfen.h"

namespace vk::finds {
namespace {

using hilfen::Fundzeile;
using hilfen::MIDFundzeile;
using hilfen::NeuerKontext;
using platform::DatumAus;
using test::Ansi;
using Zeilen = std::vector<std::string>;

const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

// The path is converted like the fixed text, because the log is compared byte by byte in
// Windows-1252.
std::string Kopfzeile(const std::string& pfad) {
  return Ansi("Fehlerprotokoll für Datei ") + Ansi(pfad);
}

// A MIF file as an export writes it: header, the column definitions of the names and point
// objects.
std::string MIF(csv::Spaltentabelle namen, const Zeilen& objekte = {"Point 2550000 5600000"}) {
  // The number after "Columns" is taken from the table itself, so it agrees with the definitions
  // that follow, 17 for a Fundliste.
  std::string text =
      "Version 300\r\nCharset \"WindowsLatin1\"\r\nDelimiter \",\"\r\n"
      "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0\r\n"
      "Columns " +
      std::to_string(namen.size()) + "\r\n";
  for (const auto name : namen) text += "  " + std::string(name) + " Char(20)\r\n";
  // The "Data" line ends the column definitions; what comes after it is read as map objects.
  text += "Data\r\n\r\n";
  for (const auto& objekt : objekte) text += objekt + "\r\n";
  return text;
}

// MID rows as written on Linux: LF line ends.
std::string MID(const Zeilen& zeilen) {
  std::string text;
  for (const auto& z : zeilen) text += z + "\n";
  return text;
}

// Builds an Einzelfundliste row with commas and turns its default date into the eight-digit form,
// so that a plain row causes no date finding.
std::string MIDEinzelfundzeile(std::string_view stelle, std::string_view punkt,
                               hilfen::Aenderungen aenderungen = {}) {
  std::string zeile = hilfen::Einzelfundzeile(stelle, punkt, aenderungen, ',');
  // Default date in the MID form unless the case sets its own.
  const std::string csvDatum = "15.03.2018";
  // This relies on the date being the last field: a row ending in 15.03.2018 then ends in
  // 20180315. A row with another date at its end stays as the case wrote it.
  if (zeile.ends_with(csvDatum))
    zeile.replace(zeile.size() - csvDatum.size(), csvDatum.size(), "20180315");
  return zeile;
}

// The user's parameters in these tests: nothing like the MID reading parameters.
csv::CSVParamRec Benutzerparameter() {
  // If the rows were read with these values, the tab would never split a comma-separated line and
  // the first row would be lost as field names. They also show whether the check puts the user's
  // settings back.
  csv::CSVParamRec parameter;
  parameter.Trennzeichen = "\t";
  parameter.Feldbegrenzung = "'";
  parameter.BegrenzungAlleFelder = "'";
  parameter.FeldnamenInErsterZeile = true;
  return parameter;
}

// The five rows are a quoted one, a plain one, one with Posnr 0, one with a dotted date and one
// with a later date. Only the third and fourth may cause findings, and the first must be read as
// data although the user's parameters announce field names.
TEST(FunddatenMIF, FundlisteWithoutCatalogueReadsEveryMIDLineAsARow) {
  test::TempVerzeichnis verzeichnis;
  const Zeilen zeilen = {
      "\"NW 2018/1009\",7,13,1,0,0,52.5,3,120,\"KE\",\"Keramik\",\"Scherbe\",\"aus Planum "
      "1\",\"\",\"Neolithikum\",\"Hans Meier\",20180315",
      MIDFundzeile("7", "13", "2"),
      Fundzeile("7", "0", "3", {{"Datum", "20180315"}}, ','),
      Fundzeile("7", "14", "1", {{"Datum", "15.03.2018"}}, ','),
      Fundzeile("7", "15", "1", {{"Datum", "20180401"}}, ','),
  };
  const std::string mif = verzeichnis.Schreibe("funde.MIF", MIF(csv::kSpaltenFundliste));
  const std::string mid = verzeichnis.Schreibe("funde.MID", MID(zeilen));
  PruefKontext kontext = NeuerKontext();
  kontext.CSVParameter = Benutzerparameter();
  // This frame is set so that the test can see it discarded: without a catalogue the run begins
  // with a new one.
  kontext.Koordinatenrahmen = {280000, 415500, 5577600, 5754500, 1};
  PruefeFunddaten(kontext, mif, false);
  // Posnr 0 counts as not filled. That row stands between 13 and 14, yet it brings no sorting
  // finding in addition.
  const Zeilen erwartet = {
      Kopfzeile(mid),
      kAufbau,
      "",
      Ansi("Pflichtfeld Posnr nicht gefüllt."),
      zeilen[2],
      "",
      "In Datumsfeld Datum werden im MID-Format 8 Zeichen erwartet (jjjjmmtt).",
      zeilen[3],
  };
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_TRUE(kontext.IstFundliste);
  // Reading the MID needs other parameters, so this comparison shows that they do not remain in
  // the context.
  EXPECT_EQ(kontext.CSVParameter, Benutzerparameter());
  // An identifier joins activity, Stelle, Posnr and Unternr. The row with Posnr 0 yields none,
  // while the one with the malformed date still does.
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (Zeilen{"NW 2018/1009-7-13-1", "NW 2018/1009-7-13-2", "NW 2018/1009-7-14-1",
                    "NW 2018/1009-7-15-1"}));
  // MID coordinates are not read, so the frame started afresh stays open.
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 0);
  // The span comes from the rows: 20180315 is the earliest date and 20180401 the latest.
  EXPECT_EQ(kontext.Bearbeitung.Von, DatumAus(2018, 3, 15));
  EXPECT_EQ(kontext.Bearbeitung.Bis, DatumAus(2018, 4, 1));
  EXPECT_EQ(kontext.Projektion, "Keine Koordinatenangaben vorhanden.");
}

TEST(FunddatenMIF, EinzelfundlisteWithoutCatalogue) {
  test::TempVerzeichnis verzeichnis;
  // Point 1, point 0, point 1 again and point 2 with height 0. The second counts as not filled,
  // the third as a duplicate, and the height of 0 is accepted without a message.
  const Zeilen zeilen = {MIDEinzelfundzeile("7", "1"), MIDEinzelfundzeile("7", "0"),
                         MIDEinzelfundzeile("7", "1"),
                         MIDEinzelfundzeile("7", "2", {{"Hoehe", "0"}})};
  const std::string mif =
      verzeichnis.Schreibe("einzelfunde.mif", MIF(csv::kSpaltenEinzelfundliste));
  // The extension differs in case from that of the MIF; the file must still be found, and the
  // heading must show its name as written here.
  const std::string mid = verzeichnis.Schreibe("einzelfunde.MID", MID(zeilen));
  PruefKontext kontext = NeuerKontext();
  PruefeFunddaten(kontext, mif, false);
  const Zeilen erwartet = {
      Kopfzeile(mid),
      kAufbau,
      "",
      Ansi("Pflichtfeld Punktnr nicht gefüllt."),
      zeilen[1],
      "",
      "Zweiter Eintrag mit dieser Punktnummer: NW 2018/1009-7-1-1",
      zeilen[2],
  };
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  // The kind of list follows from the columns the MIF declares, not from the caller.
  EXPECT_FALSE(kontext.IstFundliste);
  // Without a catalogue the activity is taken from the rows, and four rows naming the same one
  // leave a single entry.
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(), Zeilen{"NW 2018/1009"});
}

TEST(FunddatenMIF, WithCatalogueTheCataloguesFrameNamesTheProjection) {
  struct Fall {
    csv::Spaltentabelle Spalten;
    Zeilen MIDZeilen;
    Zeilen Meldungen;  // message and affected line of each entry
    std::string Projektion;
  };
  // The first two cases refer only to known Stellen and get the projection of the catalogue's
  // frame. The third has an unknown activity and the unlisted Stelle 9; there the projection text
  // says that no coordinates exist, although the frame itself is kept.
  const Fall faelle[] = {
      {csv::kSpaltenFundliste,
       {MIDFundzeile("7", "13", "2"), MIDFundzeile("8", "1", "1")},
       {},
       "ETRS89, Rechtswerte sechsstellig"},
      {csv::kSpaltenEinzelfundliste,
       {MIDEinzelfundzeile("7", "1"), MIDEinzelfundzeile("8", "1")},
       {},
       "ETRS89, Rechtswerte sechsstellig"},
      {csv::kSpaltenFundliste,
       {MIDFundzeile("7", "13", "2"),
        Fundzeile("7", "1", "1", {{"Aktivitaet", "NI 2018/1009"}, {"Datum", "20180315"}}, ','),
        MIDFundzeile("9", "1", "1")},
       {Ansi("Aktivität NI 2018/1009 bei Funddaten, aber nicht im Stellenkatalog"),
        Fundzeile("7", "1", "1", {{"Aktivitaet", "NI 2018/1009"}, {"Datum", "20180315"}}, ','),
        "Stellennummer NW 2018/1009-9 von Fund nicht in Stellenkatalog erfasst.",
        MIDFundzeile("9", "1", "1")},
       "Keine Koordinatenangaben vorhanden."},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    const std::string mif = verzeichnis.Schreibe("funde.mif", MIF(fall.Spalten));
    const std::string mid = verzeichnis.Schreibe("funde.mid", MID(fall.MIDZeilen));
    PruefKontext kontext = NeuerKontext();
    // These entries stand for what a catalogue would have left: one activity with the Stellen 7
    // and 8. Stelle 9 is left out on purpose for the third case.
    kontext.AktivitaetenListe.Fuege("NW 2018/1009");
    kontext.StellenListe.Fuege("NW 2018/1009-7");
    kontext.StellenListe.Fuege("NW 2018/1009-8");
    kontext.Koordinatenrahmen = {280000, 415500, 5577600, 5754500, 1};
    // The span starts as February 2018. Rows dated 15 March move its end to that day and leave its
    // start alone, so dates widen the catalogue's span instead of replacing it.
    kontext.Bearbeitung = {DatumAus(2018, 2, 1), DatumAus(2018, 2, 28)};
    PruefeFunddaten(kontext, mif, true);
    Zeilen erwartet;
    // A log without findings has no heading either, so the expected list stays empty then.
    if (!fall.Meldungen.empty()) erwartet = {Kopfzeile(mid), kAufbau};
    // Meldungen holds pairs, hence the step of two and the need for an even number of entries.
    // Each pair is preceded by a blank line.
    for (std::size_t i = 0; i < fall.Meldungen.size(); i += 2) {
      erwartet.insert(erwartet.end(), {"", fall.Meldungen[i], fall.Meldungen[i + 1]});
    }
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet) << fall.Spalten.size();
    EXPECT_EQ(kontext.Projektion, fall.Projektion) << fall.Spalten.size();
    EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 1);
    EXPECT_EQ(kontext.Bearbeitung.Von, DatumAus(2018, 2, 1));
    EXPECT_EQ(kontext.Bearbeitung.Bis, DatumAus(2018, 3, 15));
    // The unknown NI activity is reported but must not enter the list, or later rows with it would
    // pass unnoticed.
    EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(), Zeilen{"NW 2018/1009"});
  }
}

// Covers a missing MID, one with too few rows, and findings in the MIF header that must not stop
// the row check.
TEST(FunddatenMIF, FileLevelFindingsAndTheUsersParameters) {
  struct Fall {
    std::string Name;
    std::string MIFInhalt;
    std::string MIDName;  // empty: no MID file
    std::string MIDInhalt;
    Zeilen Protokoll;  // with {mif} and {mid} for the two headers
  };
  const std::string midFehlt = "MID-Datei zur MIF-Datei nicht gefunden.";
  const std::string zweiZeilen = "Fund/Proben-Datei mit mindestens 2 Zeilen erwartet.";
  // Where a case needs a row finding, the Unternr "2x" supplies it, and a correct row goes before
  // it because a MID with fewer than two lines is refused as a whole. An empty MID gets the same
  // message as one with a single line.
  const Fall faelle[] = {
      {"no MID", MIF(csv::kSpaltenFundliste), "", "", {"{mid}", kAufbau, "", midFehlt}},
      {"no MID after a header finding",
       "Columns 17\r\n",
       "",
       "",
       {"{mif}", kAufbau, "", "Keine CoordSys-Zeile in Mif-Datei gefunden", "", midFehlt}},
      {"a MID of one line",
       MIF(csv::kSpaltenFundliste),
       "funde.MID",
       MID({MIDFundzeile("7", "13", "2")}),
       {"{mid}", kAufbau, "", zweiZeilen}},
      {"an empty MID",
       MIF(csv::kSpaltenFundliste),
       "funde.Mid",
       "",
       {"{mid}", kAufbau, "", zweiZeilen}},
      {"a MID found in small letters",
       MIF(csv::kSpaltenFundliste),
       "funde.mid",
       MID({MIDFundzeile("7", "13", "2"), MIDFundzeile("7", "13", "2x")}),
       {"{mid}", kAufbau, "", "Illegaler Eintrag in Feld Unternr: 2x",
        MIDFundzeile("7", "13", "2x")}},
      {"rows are checked after a header finding, under the MIF's header",
       MIF(csv::kSpaltenFundliste, {"Line 1 2 3 4"}),
       "funde.MID",
       MID({MIDFundzeile("7", "13", "2"), MIDFundzeile("7", "13", "2x")}),
       {"{mif}", kAufbau, "",
        Ansi("Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei enthält "
             "mindestens ein Objekt vom Typ Linie"),
        "", "Illegaler Eintrag in Feld Unternr: 2x", MIDFundzeile("7", "13", "2x")}},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    const std::string mif = verzeichnis.Schreibe("funde.MIF", fall.MIFInhalt);
    // With no MID name only the path is formed and no file is written. The path is still needed,
    // since the heading names the expected MID even when it does not exist.
    const std::string mid = fall.MIDName.empty()
                                ? verzeichnis.Datei("funde.MID")
                                : verzeichnis.Schreibe(fall.MIDName, fall.MIDInhalt);
    PruefKontext kontext = NeuerKontext();
    kontext.CSVParameter = Benutzerparameter();
    PruefeFunddaten(kontext, mif, false);
    Zeilen erwartet = fall.Protokoll;
    // The temporary path is known only at run time, so the table carries placeholders that are
    // replaced by complete heading lines here.
    for (auto& zeile : erwartet) {
      if (zeile == "{mif}") zeile = Kopfzeile(mif);
      if (zeile == "{mid}") zeile = Kopfzeile(mid);
    }
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet) << fall.Name;
    // The user's parameters must survive every case, including those that end before a row is
    // read.
    EXPECT_EQ(kontext.CSVParameter, Benutzerparameter()) << fall.Name;
  }
}

TEST(FunddatenMIF, AFundlisteMIFEndingBeforeItsLastColumnStillChecksTheRows) {
  // Sixteen Fundliste definitions and nothing after them: enough lines for the fifteen the
  // check demands, but the seventeenth is missing.
  test::TempVerzeichnis verzeichnis;
  std::string inhalt =
      "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0\r\nColumns 17\r\n";
  // Stops one short of the declared 17 columns, so Datum, the last one, is missing, and neither a
  // "Data" line nor an object follows.
  for (std::size_t k = 0; k < 16; ++k) {
    inhalt += "  " + std::string(csv::kSpaltenFundliste[k]) + " Char(20)\r\n";
  }
  const std::string mif = verzeichnis.Schreibe("funde.MIF", inhalt);
  // The Unternr falls from 2 to 1. The sorting finding this causes proves that the rows were
  // checked despite the incomplete header.
  const Zeilen zeilen = {MIDFundzeile("7", "13", "2"), MIDFundzeile("7", "13", "1")};
  const std::string mid = verzeichnis.Schreibe("funde.MID", MID(zeilen));
  PruefKontext kontext = NeuerKontext();
  // Preset to the opposite of the expected result, so that the final true can only come from the
  // check.
  kontext.IstFundliste = false;
  PruefeFunddaten(kontext, mif, false);
  const Zeilen erwartet = {Kopfzeile(mif),
                           kAufbau,
                           "",
                           "FeldName Datum nicht gefunden.",
                           "",
                           Ansi("Fehler in der Sortierung der Funddatensätze"),
                           zeilen[1]};
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet);
  EXPECT_TRUE(kontext.IstFundliste);
}

}  // namespace
}  // namespace vk::finds
