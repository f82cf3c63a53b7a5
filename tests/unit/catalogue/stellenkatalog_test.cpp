/*
 * Runs PruefeStellenkatalog on catalogue files, CSV or MIF with its MID, that the tests write into
 * a temporary directory, and compares what it leaves in the PruefKontext: log, projection,
 * processing period, lists and coordinate frame. The rows mostly come from a valid row with a few
 * fields changed, so a finding can be traced to the change. A context is built per checked file,
 * because lists and frame persist in it. Expected texts with umlauts go through Ansi before the
 * comparison, since the log holds them in that encoding.
 */
#include "catalogue/stellenkatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/csv_parameter.h"
#include "csv/spalten.h"
#include "katalog_test_hilfen.h"
#include "testhilfen.h"

namespace vk::catalogue {
namespace {

using namespace test_katalog;  // NOLINT: the column names read best unqualified
using test::Ansi;

// The header check goes through the names in column order and reports the first that differs, so a
// swapped or misspelt name here would put a finding into the CSV tests that use this line.
const std::string kKopfzeile =
    "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;Rechts;"
    "RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;Kommentar;"
    "Bearbeiter;Datum";
// Second line of a log that has findings. A file without findings leaves ErgebnisListe empty,
// without this line or the heading.
const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";
// Expected both when no row gives an east value and when the file has an error, so the text alone
// does not tell which of the two applied.
const std::string kKeineKoordinaten = "Keine Koordinatenangaben vorhanden.";

// A valid row with some fields changed.
std::string Reihe(std::vector<std::pair<Spalte, std::string>> aenderungen, bool mid = false) {
  // The flag switches two things together: the notation of the valid values and the separator.
  // Both must match the file format; a date such as 15.03.2018 in a MID row would be a finding of
  // its own.
  auto felder = GueltigeFelder(mid);
  for (auto& [spalte, wert] : aenderungen) felder[spalte] = std::move(wert);
  return Zeile(felder, mid ? ',' : ';');
}

std::string Kopf(const std::string& pfad) { return Ansi("Fehlerprotokoll für Datei " + pfad); }

// The MIF of a catalogue: projection, 21 columns, a region and optionally more objects.
std::string MifText(const std::string& weitereObjekte = "") {
  // "Columns 21" must equal the number of names the loop writes after it. Extra objects go behind
  // the complete region, so a point or line there is the one thing wrong with the text.
  std::string text =
      "Version 300\r\nCharset \"WindowsLatin1\"\r\nDelimiter \",\"\r\n"
      "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0\r\nColumns 21\r\n";
  for (const auto name : csv::kSpaltenStellenkatalog) {
    text += "  " + std::string(name) + " Char(50)\r\n";
  }
  text += "Data\r\n\r\nRegion  1\r\n  4\r\n350000 5700000\r\n350010 5700000\r\n";
  text += "350010 5700010\r\n350000 5700000\r\n    Pen (1,2,0)\r\n";
  return text + weitereObjekte;
}

TEST(Stellenkatalog, CsvEndToEnd) {
  test::TempVerzeichnis verzeichnis;
  // Both faulty rows carry 01.01.2017. If a row were read on past its fault, the processing period
  // would start in 2017 instead of 2018.
  const std::string zeile3 = Reihe({{Datum, "01.01.2017"}});
  const std::string zeile4 = Reihe({{Nr, "9"}, {TUK, "51"}, {Datum, "01.01.2017"}});
  const std::string pfad = verzeichnis.Schreibe(
      "Stellenkatalog_Süd.csv",
      test::CrLf({kKopfzeile, Reihe({}),
                  Reihe({{Nr, "8"}, {Bearb, "Firma Meier"}, {Datum, "02.04.2019"}}), zeile3, zeile4,
                  "", Reihe({{Nr, "10"}, {Bearb, "Firma Meier"}, {Datum, ""}})}));
  PruefKontext kontext = NeuerKontext(false);
  kontext.Koordinatenrahmen.Rahmenart = 4;
  // The dates of the file lie inside this period, so without a reset it would stay at 2000 to 2023
  // and the expectations below would fail.
  kontext.Bearbeitung = {platform::DatumAus(2000, 1, 1), platform::DatumAus(2023, 1, 1)};
  const csv::CSVParamRec vorher = kontext.CSVParameter;

  PruefeStellenkatalog(kontext, pfad, false);

  const std::string name = Ansi(pfad);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            (std::vector<std::string>{
                Kopf(pfad), kAufbau, "", Ansi("Mehrere Einträge für NW 2018/1009-7"), zeile3, "",
                Ansi("Messwert für Oberkante unterhalb der Unterkante???"), zeile4, "",
                "Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?", "",
                Ansi("Warnungen für ") + name,
                " *** Problem bei Eintrag Bearbeiter Firma Meier: Vorname Nachname erwartet, "
                "keine Firma"}));
  // ZeilenNr counts from 1 with the header included, so the third data row is 4.
  std::vector<std::size_t> zeilenNummern;
  for (const auto& befund : kontext.Protokoll.Befunde()) {
    EXPECT_EQ(*befund.Datei, name);
    zeilenNummern.push_back(befund.ZeilenNr);
  }
  EXPECT_EQ(zeilenNummern, (std::vector<std::size_t>{4, 5, 6}));
  EXPECT_EQ(kontext.Protokoll.FehlerZahl, 3);
  // The collected warnings have moved into the log under their own heading. They are not counted
  // in FehlerZahl.
  EXPECT_EQ(kontext.Protokoll.WarnungsText, "");
  EXPECT_EQ(kontext.Projektion, kKeineKoordinaten);
  // The frame and the period start afresh with the file.
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 1);
  EXPECT_EQ(kontext.Bearbeitung.Von, platform::DatumAus(2018, 3, 15));
  EXPECT_EQ(kontext.Bearbeitung.Bis, platform::DatumAus(2019, 4, 2));
  // Feature 9 is listed although its heights fail, because the key is stored before that check.
  // The repeated 7 adds no second entry.
  EXPECT_EQ(kontext.StellenListe.Eintraege(),
            (std::vector<std::string>{"NW 2018/1009-7", "NW 2018/1009-8", "NW 2018/1009-9",
                                      "NW 2018/1009-10"}));
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(), std::vector<std::string>{"NW 2018/1009"});
  EXPECT_EQ(kontext.CSVParameter, vorher);
}

TEST(Stellenkatalog, MifMidEndToEnd) {
  test::TempVerzeichnis verzeichnis;
  // The point makes the MIF itself faulty. The check still goes on to the MID rows, so findings of
  // both files end up in one log, headed by the MIF.
  const std::string mifPfad =
      verzeichnis.Schreibe("Stellen.MIF", MifText("Point 350005 5700005\r\n"));
  // Here the dotted CSV date is the fault. Datum is the last column, so the key is already stored
  // and the feature list still reaches three entries.
  const std::string zeile2 = Reihe({{Nr, "8"}, {Datum, "15.03.2018"}}, true);
  const std::string zeile3 = Reihe({{Nr, "9"}, {Bearb, "Eva"}, {Datum, "20190402"}}, true);
  // Quoted texts and the "0" of empty numbers, as an export writes them.
  const std::string zeile1 =
      "\"NW 2018/1009\",7,1,\"Grube\",40,\"Bronzezeit\",\"\",\"\",350000,350010,5700000,0,50,"
      "49.5,\"\",\"\",\"gut\",\"93-5\",\"\",\"Hans Meier\",\"20180315\"";
  const std::string midPfad =
      verzeichnis.Schreibe("Stellen.mid", test::CrLf({zeile1, zeile2, zeile3}));
  PruefKontext kontext = NeuerKontext(false);
  // The user's parameters would split none of these rows.
  kontext.CSVParameter.Trennzeichen = "\t";
  kontext.CSVParameter.Feldbegrenzung = "'";
  kontext.CSVParameter.BegrenzungAlleFelder = "'";
  // Kept for the comparison at the end: MID rows are split by comma and double quote whatever the
  // user has set, and that setting must survive the run.
  const csv::CSVParamRec vorher = kontext.CSVParameter;

  PruefeStellenkatalog(kontext, mifPfad, false);

  EXPECT_EQ(
      kontext.Protokoll.ErgebnisListe,
      (std::vector<std::string>{
          Kopf(mifPfad), kAufbau, "",
          Ansi("Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei "
               "enthält mindestens ein Objekt vom Typ Punkt"),
          "", "In Datumsfeld Datum werden im MID-Format 8 Zeichen erwartet (jjjjmmtt).", zeile2, "",
          Ansi("Warnungen für " + midPfad), " *** Problem bei Eintrag Bearbeiter Eva: zu kurz"}));
  ASSERT_EQ(kontext.Protokoll.Befunde().size(), 2u);
  EXPECT_EQ(*kontext.Protokoll.Befunde()[0].Datei, Ansi(mifPfad));
  // 0 marks a finding on the MIF as a whole, with no row to point to. The MID has no header, so
  // its second row is number 2.
  EXPECT_EQ(kontext.Protokoll.Befunde()[0].ZeilenNr, 0u);
  EXPECT_EQ(*kontext.Protokoll.Befunde()[1].Datei, Ansi(midPfad));
  EXPECT_EQ(kontext.Protokoll.Befunde()[1].ZeilenNr, 2u);
  EXPECT_EQ(kontext.Projektion, kKeineKoordinaten);
  EXPECT_EQ(kontext.Bearbeitung.Von, platform::DatumAus(2018, 3, 15));
  EXPECT_EQ(kontext.Bearbeitung.Bis, platform::DatumAus(2019, 4, 2));
  EXPECT_EQ(kontext.StellenListe.size(), 3u);
  EXPECT_EQ(kontext.CSVParameter, vorher);
}

TEST(Stellenkatalog, ProjectionFollowsTheFrameOfAnErrorFreeFile) {
  struct Fall {
    std::string Rechts;
    std::string RechtsBis;
    std::string Hoch;
    bool Fehler;
    std::string Projektion;  // UTF-8
  };
  // The east value decides the name: 350000 is six-digit ETRS89, 32350000 has the zone in front
  // and so eight digits, and 2550000 or 3350000 are Gauss-Krüger with the zone as first digit.
  // Without an east value, or with one error in the file, the text for missing coordinates is
  // expected.
  const Fall faelle[] = {
      {"350000", "350010", "5700000", false, "ETRS89, Rechtswerte sechsstellig"},
      {"32350000", "32350010", "5700000", false, "ETRS89, Rechtswerte achtstellig"},
      {"2550000", "2550010", "5600000", false, "Gauss-Krüger, Zone 2"},
      {"3350000", "3350010", "5600000", false, "Gauss-Krüger, Zone 3"},
      {"", "", "5600000", false, kKeineKoordinaten},
      {"350000", "350010", "5700000", true, kKeineKoordinaten},
      {"3350000", "3350010", "5600000", true, kKeineKoordinaten},
  };
  for (const bool mif : {false, true}) {
    for (const auto& fall : faelle) {
      test::TempVerzeichnis verzeichnis;
      std::vector<std::string> zeilen;
      if (!mif) zeilen.push_back(kKopfzeile);
      for (int nr = 1; nr <= 3; ++nr) {
        // Row 2 has a name that earns just a warning, which must not suppress the projection. The
        // fault of the error cases sits in row 3, after earlier rows have fixed the frame. HochBis
        // is cleared so that Hoch can vary without a second north value to fit.
        zeilen.push_back(Reihe({{Nr, std::to_string(nr)},
                                {Re, fall.Rechts},
                                {ReBis, fall.RechtsBis},
                                {Ho, fall.Hoch},
                                {HoBis, ""},
                                {Bearb, nr == 2 ? "Eva" : "Hans Meier"},
                                {Sicht, fall.Fehler && nr == 3 ? "Gut" : "gut"}},
                               mif));
      }
      std::string inhalt;
      for (const auto& z : zeilen) inhalt += z + "\r\n";
      std::string pfad;
      // The path handed to the check is that of the MIF; the MID is found through its name and
      // must exist by then.
      if (mif) {
        verzeichnis.Schreibe("k.MID", inhalt);
        pfad = verzeichnis.Schreibe("k.MIF", MifText());
      } else {
        pfad = verzeichnis.Schreibe("k.csv", inhalt);
      }
      PruefKontext kontext = NeuerKontext(false);
      PruefeStellenkatalog(kontext, pfad, false);
      EXPECT_EQ(kontext.Protokoll.FehlerZahl, fall.Fehler ? 1 : 0) << fall.Rechts << " " << mif;
      EXPECT_EQ(kontext.Projektion, Ansi(fall.Projektion)) << fall.Rechts << " " << mif;
    }
  }

  // A finding of the MIF header alone is an error of the file too.
  test::TempVerzeichnis verzeichnis;
  verzeichnis.Schreibe("k.MID", Reihe({}, true) + "\r\n");
  const std::string pfad = verzeichnis.Schreibe("k.MIF", MifText("Line 1 2 3 4\r\n"));
  PruefKontext kontext = NeuerKontext(false);
  PruefeStellenkatalog(kontext, pfad, false);
  EXPECT_EQ(kontext.Protokoll.FehlerZahl, 1);
  // The row itself is valid and the frame has its value, yet the projection is withheld: the error
  // count decides.
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 1);
  EXPECT_EQ(kontext.Projektion, kKeineKoordinaten);
}

TEST(Stellenkatalog, FileLevelFindings) {
  struct Datei {
    std::string Name;
    std::string Inhalt;
  };
  // An empty Protokoll means that not even a heading is logged. An empty Projektion means the file
  // must be refused before its rows are read.
  struct Fall {
    std::string Name;
    std::vector<Datei> Dateien;  // the first is the one checked
    bool Kopfzeile;
    std::vector<std::string> Protokoll;  // UTF-8; "@" stands for the directory
    std::string Projektion;              // empty: left as it was
  };
  const std::string endung = "Erlaubte Dateierweiterungen für Stellenkatalog: .CSV;.MIF";
  const std::string midFehlt = "MID-Datei zur MIF-Datei nicht gefunden.";
  const std::string gueltig = Reihe({});
  const std::string gueltigMid = Reihe({}, true);
  const std::string aufbau = kAufbau;
  // The last extension counts, so k.csv.bak is refused. The MID name replaces the extension
  // instead of adding to it, so k.mif.mid does not serve k.mif, while k.mid serves k.MIF despite
  // the case. A missing MID is reported under k.MID if the MIF has no findings, otherwise under
  // the heading the MIF already opened. With the header option off, the header row is an ordinary
  // row and fails on its first field, Aktivitaet.
  const Fall faelle[] = {
      {"text file",
       {{"k.txt", test::CrLf({kKopfzeile, "x"})}},
       true,
       {"Fehlerprotokoll für Datei @/k.txt", aufbau, "", endung},
       ""},
      {"no extension",
       {{"k", ""}},
       true,
       {"Fehlerprotokoll für Datei @/k", aufbau, "", endung},
       ""},
      {"extension after csv",
       {{"k.csv.bak", ""}},
       true,
       {"Fehlerprotokoll für Datei @/k.csv.bak", aufbau, "", endung},
       ""},
      {"csv in mixed case",
       {{"k.Csv", test::CrLf({kKopfzeile, gueltig})}},
       true,
       {},
       "ETRS89, Rechtswerte sechsstellig"},
      {"header only", {{"k.csv", test::CrLf({kKopfzeile})}}, true, {}, kKeineKoordinaten},
      {"header row with another name",
       {{"k.csv", test::CrLf({"Aktivitaet;Nummer;BefundKode", gueltig})}},
       true,
       {"Fehlerprotokoll für Datei @/k.csv", aufbau, "",
        "Kopfzeile von @/k.csv: StellenNr erwartet, aber Nummer gefunden.",
        "Aktivitaet;Nummer;BefundKode"},
       kKeineKoordinaten},
      {"empty file, header option on",
       {{"k.csv", ""}},
       true,
       {"Fehlerprotokoll für Datei @/k.csv", aufbau, "",
        "Kopfzeile von @/k.csv: Aktivitaet erwartet, aber  gefunden."},
       kKeineKoordinaten},
      {"empty file, header option off", {{"k.csv", ""}}, false, {}, kKeineKoordinaten},
      {"no header row, option off",
       {{"k.csv", test::CrLf({gueltig, gueltig})}},
       false,
       {"Fehlerprotokoll für Datei @/k.csv", aufbau, "", "Mehrere Einträge für NW 2018/1009-7",
        gueltig},
       kKeineKoordinaten},
      {"header row checked as a data row",
       {{"k.csv", test::CrLf({kKopfzeile, gueltig})}},
       false,
       {"Fehlerprotokoll für Datei @/k.csv", aufbau, "",
        "Aktivitätsnummer im Format NW 2018/1009 erwartet", kKopfzeile},
       kKeineKoordinaten},
      {"line feeds only",
       {{"k.csv", kKopfzeile + "\n" + gueltig + "\n" + gueltig + "\n"}},
       true,
       {"Fehlerprotokoll für Datei @/k.csv", aufbau, "", "Mehrere Einträge für NW 2018/1009-7",
        gueltig},
       kKeineKoordinaten},
      {"MIF without MID",
       {{"k.mif", MifText()}},
       true,
       {"Fehlerprotokoll für Datei @/k.MID", aufbau, "", midFehlt},
       ""},
      {"MIF with findings, without MID",
       {{"k.mif", "Version 300\r\n"}, {"k.mif.mid", "x"}},
       true,
       {"Fehlerprotokoll für Datei @/k.mif", aufbau, "",
        "Keine CoordSys-Zeile in Mif-Datei gefunden", "", midFehlt},
       ""},
      {"MID in small letters",
       {{"k.MIF", MifText()}, {"k.mid", Reihe({{Nr, "x"}}, true)}},
       true,
       {"Fehlerprotokoll für Datei @/k.mid", aufbau, "", "Illegaler Eintrag in Feld StellenNr: x",
        Reihe({{Nr, "x"}}, true)},
       kKeineKoordinaten},
      {"empty MID", {{"k.MIF", MifText()}, {"k.MID", ""}}, true, {}, kKeineKoordinaten},
      {"empty MIF, valid MID",
       {{"k.MIF", ""}, {"k.MID", gueltigMid}},
       true,
       {"Fehlerprotokoll für Datei @/k.MIF", aufbau, "",
        "Keine CoordSys-Zeile in Mif-Datei gefunden"},
       kKeineKoordinaten},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    for (const auto& datei : fall.Dateien) verzeichnis.Schreibe(datei.Name, datei.Inhalt);
    PruefKontext kontext = NeuerKontext(false);
    kontext.CSVParameter.FeldnamenInErsterZeile = fall.Kopfzeile;
    const csv::CSVParamRec vorher = kontext.CSVParameter;
    // These three values differ from what a run over the rows would leave, so an untouched context
    // can be told from a reset one.
    kontext.Projektion = "vorher";
    kontext.Koordinatenrahmen.Rahmenart = 2;
    kontext.Koordinatenrahmen.RechtsMin = 32280000;

    PruefeStellenkatalog(kontext, verzeichnis.Datei(fall.Dateien[0].Name), false);

    const std::string ort = verzeichnis.Pfad().string();
    std::vector<std::string> erwartet;
    for (std::string zeile : fall.Protokoll) {
      for (auto pos = zeile.find('@'); pos != std::string::npos; pos = zeile.find('@')) {
        // "@/name" is the name inside the directory, with the system's separator.
        const bool mitTrenner = zeile.compare(pos + 1, 1, "/") == 0;
        zeile.replace(pos, mitTrenner ? 2 : 1, mitTrenner ? ort + test::kTrenner : ort);
      }
      // Converted last, so that the inserted directory gets the same encoding as the text around
      // it.
      erwartet.push_back(Ansi(zeile));
    }
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe, erwartet) << fall.Name;
    EXPECT_EQ(kontext.CSVParameter, vorher) << fall.Name;
    if (fall.Projektion.empty()) {
      // Refused before the rows: projection and frame are untouched.
      EXPECT_EQ(kontext.Projektion, "vorher") << fall.Name;
      EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 2) << fall.Name;
      EXPECT_EQ(kontext.Koordinatenrahmen.RechtsMin, 32280000) << fall.Name;
    } else {
      EXPECT_EQ(kontext.Projektion, Ansi(fall.Projektion)) << fall.Name;
    }
  }
}

TEST(Stellenkatalog, HostileInputGivesFindings) {
  test::TempVerzeichnis verzeichnis;
  const std::string megabyte(2'000'000, 'a');
  // The length 43 keeps the NUL inside the term; without it the string would end after 22
  // characters. The row has six fields, the minimum, and fails because the term no longer equals
  // Grube.
  const std::string mitNul = std::string("\"NW 2018/1009\",7,1,\"Gr\0ube\",40,\"Bronzezeit\"", 43);
  const std::string langerKommentar = Reihe({{Nr, "8"}, {Komm, megabyte}}, true);
  std::string breit = Reihe({{Nr, "9"}}, true);
  for (int i = 0; i < 500; ++i) breit += ",x";
  const std::string zehn = "\"NW 2018/1009\",10,1,\"Grube\",40,\"Bronzezeit\",y,,350000,350010";
  // Reading must go on after each bad row. Rows 1, 3, 4 and 5 store their keys, which gives the
  // four features expected below; row 2 is a single field and stores none. Row 4 passes with its
  // 500 surplus fields.
  std::string mid = test::CrLf({mitNul, megabyte, langerKommentar, breit, zehn});
  mid += std::string("\0\0\0", 3);
  verzeichnis.Schreibe("k.MID", mid);
  // The literal is split because a hex escape takes in following hex digits and would swallow the
  // E.
  std::string mif =
      "\x7f"
      "ELF\x02\x01\x01";
  mif += std::string(1000, '\xff');
  const std::string pfad = verzeichnis.Schreibe("k.MIF", mif);

  PruefKontext kontext = NeuerKontext(false);
  PruefeStellenkatalog(kontext, pfad, false);

  // One message comes from the MIF, the others from rows 1, 2, 3, 5 and 6. The one for the
  // overlong comment is cut to 255 characters, prefix included.
  EXPECT_EQ(Meldungen(kontext.Protokoll),
            (std::vector<std::string>{
                "Keine CoordSys-Zeile in Mif-Datei gefunden",
                std::string("Zu Befundkode 1 wird Befundansprache <Grube> erwartet."),
                "Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?",
                ("Zu langer Eintrag in Feld Kommentar: " + megabyte).substr(0, 255),
                "Feldinhalt im Feld KeinBefund: y, erlaubt sind jedoch nur ein leerer Eintrag "
                "oder X",
                "Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?",
            }));
  // The NUL bytes after the last line end form one more row.
  EXPECT_EQ(kontext.Protokoll.Befunde().back().ZeilenNr, 6u);
  EXPECT_EQ(kontext.StellenListe.size(), 4u);
}

TEST(Stellenkatalog, LargeCatalogue) {
  // 200,000 features: the key lookups must not search the lists.
  test::TempVerzeichnis verzeichnis;
  std::string inhalt = kKopfzeile + "\r\n";
  const std::string vorne = "NW 2018/1009;";
  // Skips the 13 characters of vorne and one more, the feature number. This works as long as the
  // valid row has a one-digit number.
  const std::string hinten = Reihe({}).substr(vorne.size() + 1);
  // Six digits and the line end need 8 of the 10 extra characters; the 2 left over per row cover
  // the header.
  inhalt.reserve(200'001 * (vorne.size() + hinten.size() + 10));
  for (int nr = 1; nr <= 200'000; ++nr) {
    inhalt += vorne + std::to_string(nr) + hinten + "\r\n";
  }
  // Repeats a number from the middle after the other keys are stored, so the lookup has to find it
  // among 200,000.
  inhalt += vorne + "123456" + hinten + "\r\n";
  const std::string pfad = verzeichnis.Schreibe("gross.csv", inhalt);

  PruefKontext kontext = NeuerKontext(false);
  PruefeStellenkatalog(kontext, pfad, false);

  EXPECT_EQ(Meldungen(kontext.Protokoll),
            std::vector<std::string>{Ansi("Mehrere Einträge für NW 2018/1009-123456")});
  // The repeated key is not added. That single error also withholds the projection.
  EXPECT_EQ(kontext.StellenListe.size(), 200'000u);
  EXPECT_EQ(kontext.Projektion, kKeineKoordinaten);
}

}  // namespace
}  // namespace vk::catalogue
