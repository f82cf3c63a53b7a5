/*
 * Checks the rules for single find rows and for rows in sequence, without any file. Rows built by
 * the helpers go through PruefeZeilen, which feeds them one by one to PruefeFundZeilen and returns
 * one message per row, empty for an accepted one. Two kinds of state link the rows: the previous
 * row, which lives for one PruefeZeilen call, and the context with its activities, find keys,
 * frame and period. The expectations therefore depend on row order and on which earlier rows
 * failed, and at what stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/csv_parameter.h"
#include "finds/funddaten.h"
#include "fundhilfen.h"
#include "testhilfen.h"

namespace vk::finds {
namespace {

using hilfen::Einzelfundzeile;
using hilfen::Fundzeile;
using hilfen::NeuerKontext;
using hilfen::PruefeZeilen;
using test::Ansi;

// The rules run in a fixed order and the first failure ends the row: field count, identification,
// coordinates, values and terms, date. The last cases of the table combine faults to show this:
// height 900 is reported and the material Plastik is not, and with all three numbers 0 the feature
// number is named.
TEST(FundZeilen, OneRowGetsTheFirstMessageOfItsRules) {
  struct Fall {
    std::string Zeile;
    // Also decides the minimum field count. Datierung is the 15th column of a Fundliste and the
    // 13th of an Einzelfundliste, which has one point number in place of two numbers and no
    // Anzahl.
    bool Fundliste;
    // Changes more than the separator. In MID a number 0 counts as empty, so feature 0 is "nicht
    // gefüllt" where CSV says it must be greater than 0; coordinates are not read, so "x" and "y"
    // pass; and the date needs eight characters.
    bool Mid;
    std::string Meldung;
  };
  // Longest comment that is accepted; k255 is one character over.
  const std::string k254(254, 'k');
  const std::string k255(255, 'k');
  // One character more than the interpreter's name may have. Its message stays under 255
  // characters and is expected uncut.
  const std::string v101(101, 'v');
  // The message is expected cut to 255 characters. The text before the entry takes 37, so 218 of
  // the 255 letters remain.
  const std::string lang = "Zu langer Eintrag in Feld Kommentar: " + k255;
  // Several numbers sit on the edges of 32 bits. 2147483647 is accepted and 2147483648 refused;
  // 4294967303 is 2^32 + 7 and would turn into a valid feature 7 if it were cut to 32 bits. Range
  // limits count as inside: heights -50 and 800 pass, -50.5 and 800,1 do not. The question about a
  // line break in a text field is added when the first field is no activity number, as for a row
  // that is the rest of a broken comment; a row without any field goes without it.
  const Fall faelle[] = {
      {Fundzeile("7", "13", "2"), true, false, ""},
      {Einzelfundzeile("7", "13"), false, false, ""},
      // Field count: up to the dating column; a short row is padded.
      {"NW 2018/1009;7;13;2;;;;;;;;;;;Neolithikum", true, false, ""},
      {"NW 2018/1009;7;13;2550000;5600000;;;;;;;;Neolithikum", false, false, ""},
      {"Funde aus Planum 2;7;13;2;;;;;;;;;;x", true, false,
       "Mindestens 15 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?"},
      {"NW 2018/1009;7;13;2;;;;;;;;;;x", true, false,
       "Mindestens 15 Felder pro csv-Zeile erwartet"},
      {"NW 2018/1009;7;13;;;;;;;;;x", false, false, "Mindestens 13 Felder pro csv-Zeile erwartet"},
      {"", true, false, "Mindestens 15 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?"},
      {"\"Funde;7;13", true, false,
       "Mindestens 15 Felder pro csv-Zeile erwartet"},  // the open field is dropped: no field
      // Identification.
      {Fundzeile("7", "13", "2", {{"Aktivitaet", "NW 2018/109"}}), true, false,
       Ansi("Aktivitätsnummer im Format NW 2018/1009 erwartet")},
      {Fundzeile("", "13", "2"), true, false, Ansi("Pflichtfeld StellenNr nicht gefüllt.")},
      {Fundzeile("0", "13", "2"), true, false, Ansi("Stellennummer muss größer als 0 sein.")},
      {Fundzeile("-4", "13", "2"), true, false, Ansi("Stellennummer muss größer als 0 sein.")},
      {Fundzeile("4294967303", "13", "2"), true, false,
       "Illegaler Eintrag in Feld StellenNr: 4294967303"},
      {Fundzeile("0", "13", "2", {{"Datum", "20180315"}}, ','), true, true,
       Ansi("Pflichtfeld StellenNr nicht gefüllt.")},
      {Fundzeile("7", "0", "2"), true, false, Ansi("Posnr muss größer als 0 sein.")},
      {Fundzeile("7", "0", "2", {{"Datum", "20180315"}}, ','), true, true,
       Ansi("Pflichtfeld Posnr nicht gefüllt.")},
      {Fundzeile("7", "2147483647", "2"), true, false, ""},
      {Fundzeile("7", "2147483648", "2"), true, false,
       "Illegaler Eintrag in Feld Posnr: 2147483648"},
      {Fundzeile("7", "13", "0"), true, false, Ansi("Unternummer muss größer als 0 sein.")},
      {Fundzeile("7", "13", ""), true, false, Ansi("Pflichtfeld Unternr nicht gefüllt.")},
      {Fundzeile("7", "13", "-2147483649"), true, false,
       "Illegaler Eintrag in Feld Unternr: -2147483649"},
      {Einzelfundzeile("7", "0"), false, false, Ansi("Punktnr muss größer als 0 sein.")},
      {Einzelfundzeile("7", ""), false, false, Ansi("Pflichtfeld Punktnr nicht gefüllt.")},
      // Coordinates: optional in the Fundliste, mandatory in the Einzelfundliste, CSV only.
      {Fundzeile("7", "13", "2", {{"Rechts", ""}, {"Hoch", ""}}), true, false, ""},
      {Einzelfundzeile("7", "13", {{"Rechts", ""}}), false, false,
       Ansi("Pflichtfeld Rechts nicht gefüllt.")},
      {Einzelfundzeile("7", "13", {{"Hoch", ""}}), false, false,
       Ansi("Pflichtfeld Hoch nicht gefüllt.")},
      {Fundzeile("7", "13", "2", {{"Rechts", "2700000"}}), true, false,
       "Wert im Bereich 3280000 bis 3420000 erwartet."},
      {Fundzeile("7", "13", "2", {{"Hoch", "5800000"}}), true, false,
       "Wert im Bereich 5570000 bis 5755000 erwartet."},
      {Fundzeile("7", "13", "2", {{"Rechts", "350000"}, {"Hoch", "5577599"}}), true, false,
       "Wert im Bereich 5577600 bis 5754500 erwartet."},
      {Fundzeile("7", "13", "2", {{"Rechts", "x"}, {"Hoch", "y"}, {"Datum", "20180315"}}, ','),
       true, true, ""},
      {Fundzeile("7", "13", "2", {{"Rechts", "0"}}), true, false,
       "Wert im Bereich 2490000 bis 3420000 erwartet."},
      // Values and terms.
      {Fundzeile("7", "13", "2", {{"Hoehe", "-50"}}), true, false, ""},
      {Fundzeile("7", "13", "2", {{"Hoehe", "800"}}), true, false, ""},
      {Fundzeile("7", "13", "2", {{"Hoehe", "-50.5"}}), true, false,
       "Wert im Bereich -50 bis 800 erwartet."},
      {Fundzeile("7", "13", "2", {{"Hoehe", "800,1"}}), true, false,
       "Wert im Bereich -50 bis 800 erwartet."},
      {Fundzeile("7", "13", "2", {{"Anzahl", "x"}}), true, false,
       "Illegaler Eintrag in Feld Anzahl: x"},
      {Fundzeile("7", "13", "2", {{"Anzahl", ""}, {"Gewicht", ""}}), true, false, ""},
      {Fundzeile("7", "13", "2", {{"Gewicht", "-1"}}), true, false,
       "Wert im Bereich 0 bis 10000000 erwartet."},
      {Einzelfundzeile("7", "13", {{"Gewicht", "10000000,5"}}), false, false,
       "Wert im Bereich 0 bis 10000000 erwartet."},
      {Fundzeile("7", "13", "2", {{"Material", "Plastik"}}), true, false,
       "Material-Begriff Plastik nicht in ZOR-Liste verzeichnet."},
      {Fundzeile("7", "13", "2", {{"Material", "keramik"}}), true, false,
       "Material-Begriff keramik nicht in ZOR-Liste verzeichnet."},
      {Fundzeile("7", "13", "2", {{"Material", ""}, {"Ansprache", ""}}), true, false, ""},
      {Einzelfundzeile("7", "13", {{"Ansprache", "Keramik"}}), false, false,
       "Fundansprache-Begriff Keramik nicht in ZOR-Liste verzeichnet."},
      {Fundzeile("7", "13", "2", {{"Kommentar", k254}}), true, false, ""},
      {Fundzeile("7", "13", "2", {{"Kommentar", k255}}), true, false, lang.substr(0, 255)},
      {Fundzeile("7", "13", "2", {{"Datierung", "Steinzeit"}}), true, false,
       "Datierung Steinzeit nicht in ZOR-Liste verzeichnet."},
      {Fundzeile("7", "13", "2", {{"Datierung", ""}}), true, false,
       "Datierung  nicht in ZOR-Liste verzeichnet."},
      {Fundzeile("7", "13", "2", {{"Datierung", Ansi("Latènezeit")}}), true, false, ""},
      {Fundzeile("7", "13", "2", {{"AnspracheVon", v101}}), true, false,
       "Zu langer Eintrag in Feld AnspracheVon: " + v101},
      {Fundzeile("7", "13", "2", {{"Datum", "15.03.18"}}), true, false,
       "Keine vierstellige Jahreszahl in Datum: 15.03.18"},
      {Fundzeile("7", "13", "2", {{"Datum", "31.12.2012"}}), true, false,
       "Datum 31.12.2012, aber Datum nach dem 01.01.2013 erwartet"},
      {Fundzeile("7", "13", "2", {{"Datum", "02.06.2024"}}), true, false,
       "Datum 02.06.2024 liegt in der Zukunft"},
      {Fundzeile("7", "13", "2", {{"Datum", "15.03.2018"}}, ','), true, true,
       "In Datumsfeld Datum werden im MID-Format 8 Zeichen erwartet (jjjjmmtt)."},
      {Einzelfundzeile("7", "13", {{"Datum", ""}}), false, false, ""},
      // The first rule that fails names the row's message.
      {Fundzeile("7", "13", "2", {{"Hoehe", "900"}, {"Material", "Plastik"}}), true, false,
       "Wert im Bereich -50 bis 800 erwartet."},
      {Fundzeile("0", "0", "0", {{"Hoehe", "900"}}), true, false,
       Ansi("Stellennummer muss größer als 0 sein.")},
  };
  const csv::CSVParamRec csvParameter;
  const csv::CSVParamRec midParameter = csv::MIDParameter();
  for (const auto& fall : faelle) {
    // A new context for each case, since a frame would carry over: once 2550000 had fixed
    // Gauss-Krüger zone 2, the row with 350000 and 5577599 would be refused for its east value and
    // not for its north value.
    PruefKontext kontext = NeuerKontext();
    const auto meldungen = PruefeZeilen(kontext, {fall.Zeile}, fall.Fundliste, fall.Mid, false,
                                        fall.Mid ? midParameter : csvParameter);
    EXPECT_EQ(meldungen[0], fall.Meldung) << fall.Zeile;
  }
}

// If the splitter fails, its text is passed on unchanged and none of the row rules run.
TEST(FundZeilen, SplitterMessageIsTheRowsMessage) {
  PruefKontext kontext = NeuerKontext();
  csv::CSVParamRec alleFelder;
  // Demands that all fields be enclosed; the row helpers write none that way, so the first field
  // already fails.
  alleFelder.BegrenzungAlleFelder = alleFelder.Feldbegrenzung;
  const auto meldungen =
      PruefeZeilen(kontext, {Fundzeile("7", "13", "2")}, true, false, false, alleFelder);
  EXPECT_EQ(meldungen[0], "Feld mit Begrenzung \" erwartet.");
  // The row was refused before its identification, so neither its key nor its activity may have
  // been stored.
  EXPECT_TRUE(kontext.FundKennungen.empty());
  EXPECT_TRUE(kontext.AktivitaetenListe.empty());
}

// With a catalogue the lists in the context decide which activities and features are known. The
// lookup comes after the format checks: feature 0 is refused for its value and not as missing from
// the catalogue.
TEST(FundZeilen, WithCatalogueActivityAndFeatureMustBeCatalogued) {
  PruefKontext kontext = NeuerKontext();
  kontext.AktivitaetenListe.Fuege("NW 2018/1009");
  // Only feature 7 is known, so the rows for 8 must fail.
  kontext.StellenListe.Fuege("NW 2018/1009-7");
  // The unknown activity is reported before the feature "x" is looked at. A missing feature is
  // reported on each of its rows, also when the row before had the same one, so a remembered
  // lookup result must not swallow the message.
  const auto meldungen = PruefeZeilen(
      kontext,
      {
          Fundzeile("7", "13", "2"), Fundzeile("x", "13", "2", {{"Aktivitaet", "NW 2018/1010"}}),
          Fundzeile("8", "1", "1"), Fundzeile("8", "2", "1"),  // the same missing feature once more
          Fundzeile("07", "13", "3"),  // the key has the number without leading zeros
          Fundzeile("0", "13", "2"), Fundzeile("8", "3", "1"),  // missing again after a known one
      },
      true, false, true);
  const std::vector<std::string> erwartet = {
      "",
      Ansi("Aktivität NW 2018/1010 bei Funddaten, aber nicht im Stellenkatalog"),
      "Stellennummer NW 2018/1009-8 von Fund nicht in Stellenkatalog erfasst.",
      "Stellennummer NW 2018/1009-8 von Fund nicht in Stellenkatalog erfasst.",
      "",
      Ansi("Stellennummer muss größer als 0 sein."),
      "Stellennummer NW 2018/1009-8 von Fund nicht in Stellenkatalog erfasst.",
  };
  EXPECT_EQ(meldungen, erwartet);
  // The catalogue's activities stay as they were.
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(), std::vector<std::string>{"NW 2018/1009"});
  // Refused rows leave no key. The row written with feature 07 is stored under 7, which is also
  // how it was found in the catalogue.
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (std::vector<std::string>{"NW 2018/1009-7-13-2", "NW 2018/1009-7-13-3"}));
}

// Shows at which stage a failing row has already left its mark in the context: the activity joins
// once its own format is right, the key once the whole identification is right, both before the
// values are checked.
TEST(FundZeilen, WithoutCatalogueActivitiesJoinAndKeysAreKeptOnceInOrder) {
  PruefKontext kontext = NeuerKontext();
  const auto meldungen =
      PruefeZeilen(kontext,
                   {
                       Fundzeile("7", "13", "2", {{"Aktivitaet", "NW 2018/1010"}}),
                       Fundzeile("7", "13", "2", {{"Aktivitaet", "NW 2018/10X9"}}),
                       Fundzeile("0", "1", "1", {{"Aktivitaet", "NI 2019/1001"}}),
                       Fundzeile("7", "13", "2", {{"Material", "Plastik"}}),
                       Fundzeile("7", "13", "2"),
                       Fundzeile("7", "13", "2", {{"Aktivitaet", "NW 2018/1010"}}),
                   },
                   true);
  // The fourth and fifth rows share a key. The fourth fails for its material, so the fifth has no
  // previous row and passes. The sixth returns to the key of the first row after another record
  // has come between, and is reported although its activity is higher than that of the row before.
  const std::vector<std::string> erwartet = {
      "",
      Ansi("Aktivitätsnummer NW 2018/10X9: lfd. Nummer ???"),
      Ansi("Stellennummer muss größer als 0 sein."),
      "Material-Begriff Plastik nicht in ZOR-Liste verzeichnet.",
      "",
      "Fehlende Sortierung, betrifft eindeutige Fundbezeichnung NW 2018/1010-7-13-2",
  };
  EXPECT_EQ(meldungen, erwartet);
  // A faulty activity does not join; one whose row fails later does.
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(),
            (std::vector<std::string>{"NW 2018/1010", "NI 2019/1001", "NW 2018/1009"}));
  // A key enters the list also when a later rule of its row fails.
  EXPECT_EQ(kontext.FundKennungen.Eintraege(),
            (std::vector<std::string>{"NW 2018/1010-7-13-2", "NW 2018/1009-7-13-2"}));
}

// For each row the key decides. The same key as the previous row means the same record, and the
// shared fields must agree. A key seen earlier but not in the previous row means a record was torn
// apart. A new key must be greater than the previous one, compared by activity, feature, position
// and sub-number in that order.
TEST(FundZeilen, GroupingAndOrderOfTheFundliste) {
  struct Fall {
    std::string Name;
    std::vector<std::string> Zeilen;
    // One entry per row, "" where the row is accepted.
    std::vector<std::string> Meldungen;
  };
  // Converted because of the umlaut; the two texts below are plain ASCII and are completed by a
  // field name or a key.
  const std::string sortierung = Ansi("Fehler in der Sortierung der Funddatensätze");
  const std::string abweichung = "Abweichung bei gleicher Funddatensatzbezeichnung in Feld ";
  const std::string fehlend = "Fehlende Sortierung, betrifft eindeutige Fundbezeichnung ";
  // Two points explain most of the expected lists. A row with a message for value, difference or
  // order is not kept as previous row, so the next one is compared with nothing: positions 5, 4,
  // 3, 2, 1 give messages at 4 and 2 only. A row that fails its identification changes nothing, so
  // 13 is still measured against 14 across the row with position 0. Features compare as numbers, 9
  // before 10, where text order would be the reverse.
  const Fall faelle[] = {
      {"rows of one record may differ in the free fields",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2",
                                             {{"Material", "Eisen"},
                                              {"Ansprache", "Nagel"},
                                              {"Anzahl", "1"},
                                              {"Gewicht", "12"},
                                              {"Kommentar", "anders"},
                                              {"ObjKuerzel", "FE"},
                                              {"Datkode", "9"}})},
       {"", ""}},
      {"numbers compare by value",
       {Fundzeile("7", "13", "2", {{"Hoehe", "52,5"}}), Fundzeile("7", "13", "2")},
       {"", ""}},
      {"Datum differs",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Datum", "16.03.2018"}})},
       {"", abweichung + "Datum"}},
      {"AnspracheVon differs in letter case",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"AnspracheVon", "hans meier"}})},
       {"", abweichung + "AnspracheVon"}},
      {"Hoehe differs",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Hoehe", "52.6"}})},
       {"", abweichung + "Hoehe"}},
      {"Hoch differs",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Hoch", "5600001"}})},
       {"", abweichung + "Hoch"}},
      {"Rechts differs",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Rechts", "2550001"}})},
       {"", abweichung + "Rechts"}},
      {"Datierung differs",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Datierung", "Neuzeit"}})},
       {"", abweichung + "Datierung"}},
      {"the last differing field is named",
       {Fundzeile("7", "13", "2"),
        Fundzeile("7", "13", "2", {{"Datum", "16.03.2018"}, {"Datierung", "Neuzeit"}}),
        Fundzeile("7", "13", "2"),
        Fundzeile("7", "13", "2", {{"Datum", "16.03.2018"}, {"Hoehe", "1"}, {"Hoch", "5600002"}})},
       {"", abweichung + "Datierung", "", abweichung + "Hoch"}},
      {"a record whose rows do not follow each other",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "14", "1"), Fundzeile("7", "13", "2")},
       {"", "", fehlend + "NW 2018/1009-7-13-2"}},
      {"features compare as numbers",
       {Fundzeile("9", "13", "2"), Fundzeile("10", "1", "1")},
       {"", ""}},
      {"a lower position",
       {Fundzeile("7", "14", "1"), Fundzeile("7", "13", "1")},
       {"", sortierung}},
      {"a higher position decides before the sub-number",
       {Fundzeile("7", "13", "5"), Fundzeile("7", "14", "1")},
       {"", ""}},
      {"a lower sub-number",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "1")},
       {"", sortierung}},
      {"a lower feature", {Fundzeile("8", "1", "1"), Fundzeile("7", "20", "9")}, {"", sortierung}},
      {"activities compare as byte strings",
       {Fundzeile("7", "13", "2", {{"Aktivitaet", "NW 2018/1010"}}), Fundzeile("1", "1", "1")},
       {"", sortierung}},
      {"a higher activity may restart the numbers",
       {Fundzeile("7", "13", "2"), Fundzeile("1", "1", "1", {{"Aktivitaet", "NW 2018/1010"}})},
       {"", ""}},
      {"after a row with a value message there is no previous row",
       {Fundzeile("7", "14", "1"), Fundzeile("7", "13", "1", {{"Material", "Plastik"}}),
        Fundzeile("7", "12", "1"), Fundzeile("7", "11", "1")},
       {"", "Material-Begriff Plastik nicht in ZOR-Liste verzeichnet.", "", sortierung}},
      {"a row that fails its identification leaves the previous row",
       {Fundzeile("7", "14", "1"), Fundzeile("7", "0", "1"), Fundzeile("7", "13", "1")},
       {"", Ansi("Posnr muss größer als 0 sein."), sortierung}},
      {"a known key right after a failed row is not compared",
       {Fundzeile("7", "13", "2"), Fundzeile("7", "13", "2", {{"Hoehe", "900"}}),
        Fundzeile("7", "13", "2", {{"Datum", "16.03.2018"}}),
        Fundzeile("7", "13", "2", {{"Datum", "17.03.2018"}})},
       {"", "Wert im Bereich -50 bis 800 erwartet.", "", abweichung + "Datum"}},
      {"rows in reverse order",
       {Fundzeile("7", "5", "1"), Fundzeile("7", "4", "1"), Fundzeile("7", "3", "1"),
        Fundzeile("7", "2", "1"), Fundzeile("7", "1", "1")},
       {"", sortierung, "", sortierung, ""}},
  };
  for (const auto& fall : faelle) {
    // Keys must not carry over between cases: 7-14-1 occurs in several, and a key already known
    // would be reported as missing sorting when it follows another record.
    PruefKontext kontext = NeuerKontext();
    EXPECT_EQ(PruefeZeilen(kontext, fall.Zeilen, true), fall.Meldungen) << fall.Name;
  }
}

// In MID rows the coordinates are ignored, so the first two rows belong together despite different
// Rechts and Hoch values. This holds for the comparison within a record as well as for the range
// check.
TEST(FundZeilen, MIDRowsOfOneRecordNeverDifferInCoordinates) {
  PruefKontext kontext = NeuerKontext();
  const auto meldungen = PruefeZeilen(
      kontext,
      {Fundzeile("7", "13", "2", {{"Rechts", "1"}, {"Datum", "20180315"}}, ','),
       Fundzeile("7", "13", "2", {{"Rechts", "2"}, {"Hoch", "3"}, {"Datum", "20180315"}}, ','),
       Fundzeile("7", "13", "2", {{"Hoehe", "0"}, {"Datum", "20180315"}}, ','),
       Fundzeile("7", "13", "1", {{"Datum", "20180316"}}, ',')},
      true, true, false, csv::MIDParameter());
  // "0" in a MID number is empty, so the third row's height is 0 and differs from 52.5.
  const std::vector<std::string> erwartet = {
      "", "", "Abweichung bei gleicher Funddatensatzbezeichnung in Feld Hoehe", ""};
  EXPECT_EQ(meldungen, erwartet);
  // Still 0: no row has fixed a frame, since no coordinate was read.
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 0);
}

// The feature is part of the key, so point 13 may occur in 7 and in 8. The second 7-13 is refused
// as a duplicate whatever its other fields say; rows of one record, as in the Fundliste, do not
// exist here. Points 14, 13, 12 pass in falling order.
TEST(FundZeilen, EinzelfundlisteWantsUniquePointsAndNoOrder) {
  PruefKontext kontext = NeuerKontext();
  const auto meldungen = PruefeZeilen(
      kontext,
      {Einzelfundzeile("7", "14"), Einzelfundzeile("7", "13"), Einzelfundzeile("8", "13"),
       Einzelfundzeile("7", "13", {{"Datum", "16.03.2018"}}), Einzelfundzeile("7", "12")},
      false);
  const std::vector<std::string> erwartet = {
      "", "", "", "Zweiter Eintrag mit dieser Punktnummer: NW 2018/1009-7-13-1", ""};
  EXPECT_EQ(meldungen, erwartet);
  // Five rows, four keys: the duplicate adds none.
  EXPECT_EQ(kontext.FundKennungen.size(), 4u);
}

// The period grows as soon as a date can be read, before the rule on its range is applied.
// 31.12.2012 is therefore reported and still becomes the start of the period. 31.02.2019 does not
// exist and changes nothing.
TEST(FundZeilen, EveryReadableDateWidensTheProcessingPeriod) {
  PruefKontext kontext = NeuerKontext();
  // Positions rise from 1 to 5, so no sorting message can take the place of a date message.
  const auto meldungen =
      PruefeZeilen(kontext,
                   {Fundzeile("7", "1", "1", {{"Datum", "15.03.2018"}}),
                    Fundzeile("7", "2", "1", {{"Datum", "31.12.2012"}}),
                    Fundzeile("7", "3", "1", {{"Datum", "31.02.2019"}}),
                    Fundzeile("7", "4", "1", {{"Datum", "10.05.2019"}, {"Material", "Plastik"}}),
                    Fundzeile("7", "5", "1", {{"Datum", "01.04.2018"}})},
                   true);
  EXPECT_EQ(meldungen[1], "Datum 31.12.2012, aber Datum nach dem 01.01.2013 erwartet");
  EXPECT_EQ(meldungen[2], Ansi("Ungültiger Eintrag in Feld Datum: 31.02.2019"));
  // The row with the bad material fails before its date is read.
  EXPECT_EQ(kontext.Bearbeitung.Von, platform::DatumAus(2012, 12, 31));
  // From the last row. Had either date of 2019 been counted, the end would lie in that year.
  EXPECT_EQ(kontext.Bearbeitung.Bis, platform::DatumAus(2018, 4, 1));
}

}  // namespace
}  // namespace vk::finds
