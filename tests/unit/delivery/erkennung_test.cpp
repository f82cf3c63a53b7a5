// Recognising single files: a list by its first rows, a MIF file by its columns, a document by
// its name.
#include "delivery/erkennung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/spalten.h"

namespace vk::delivery {
namespace {

using E = Eingabe;

// Builds a header row without text delimiters and without a line end; the callers add the latter.
std::string Verbinde(csv::Spaltentabelle spalten, std::string_view trenner) {
  std::string zeile;
  for (std::size_t i = 0; i < spalten.size(); ++i) {
    if (i > 0) zeile += trenner;
    zeile += spalten[i];
  }
  return zeile;
}

/// A data row with an activity number and n fields in all.
std::string Datenzeile(std::size_t n, std::string_view trenner = ";") {
  // The activity number is itself the first field, so the loop starts at 1: n = 4 gives "NW
  // 2023/1047;1;2;3". It also marks the row as data, where an unknown first row would simply fit
  // no list.
  std::string zeile = "NW 2023/1047";
  for (std::size_t i = 1; i < n; ++i) zeile += std::string(trenner) + std::to_string(i);
  return zeile;
}

// Each of the seven tables is tried with each of four separators, which makes 28 texts. Both kinds
// of find list lead to the same input, Funddaten.
TEST(ErkenneListe, HeaderRowsOfEveryTableWithTheUsualSeparators) {
  struct Fall {
    csv::Spaltentabelle Spalten;
    Eingabe Erwartet;
  };
  const Fall tabellen[] = {
      {csv::kSpaltenStellenkatalog, E::Stellenkatalog},
      {csv::kSpaltenFotoliste, E::Fotoliste},
      {csv::kSpaltenFundliste, E::Funddaten},
      {csv::kSpaltenEinzelfundliste, E::Funddaten},
      {csv::kSpaltenFundabbildungen, E::Fundabbildungen},
      {csv::kSpaltenZeichenblaetter, E::Zeichenblaetter},
      {csv::kSpaltenStellenkarten, E::Stellenkarten},
  };
  for (const Fall& fall : tabellen) {
    for (const std::string_view trenner : {";", ",", "\t", "|"}) {
      const std::string inhalt = Verbinde(fall.Spalten, trenner) + "\r\n" +
                                 Datenzeile(fall.Spalten.size(), trenner) + "\r\n";
      // The second argument is the text delimiter; the third says that the text is the whole file
      // and not just its beginning.
      const Listenbefund b = ErkenneListe(inhalt, "\"", true);
      // Ends the test at the first combination that fails; the text is printed because it shows
      // both the table and the separator.
      ASSERT_EQ(b.Eingaben, std::vector<Eingabe>{fall.Erwartet}) << inhalt;
      EXPECT_EQ(b.Trennzeichen, trenner) << inhalt;
      EXPECT_TRUE(b.Kopfzeile) << inhalt;
    }
  }
}

TEST(ErkenneListe, HeaderRowsAsTheCheckComparesThem) {
  struct Fall {
    std::string Inhalt;
    std::vector<Eingabe> Erwartet;
    std::string Grund;
  };
  const std::string foto = Verbinde(csv::kSpaltenFotoliste, ";");
  // The UTF-16 text needs its length given, since it contains zero bytes: 30 characters make 60
  // bytes. Short headers show how columns narrow the choice: three common names leave four inputs,
  // and adding Unternr leaves two. For faulty headers the number of matching names decides: with
  // "Datum" the drawing sheets have five against four for the photo list, while with "Tag" both
  // have four and the result stays open.
  const Fall faelle[] = {
      // Case of a to z, delimiters, extra text after a name, extra columns, LF line ends.
      {"AKTIVITAET;\"stellennr\";Posnr;Fotograf (Name);Fotodatum;Kommentar;Extra\n",
       {E::Fotoliste},
       "Kopfzeile einer Fotoliste"},
      // A UTF-8 byte order mark and UTF-16 are read through; the reason says so.
      {"\xEF\xBB\xBF" + foto + "\r\n", {E::Fotoliste}, "Kopfzeile einer Fotoliste, UTF-8 mit BOM"},
      {std::string(
           "A\0k\0t\0i\0v\0i\0t\0a\0e\0t\0;\0S\0t\0e\0l\0l\0e\0n\0N\0r\0;\0B\0l\0a\0t\0t\0N\0r\0"
           "\r\0\n\0",
           60),
       {E::Stellenkarten},
       "Kopfzeile einer Liste der Stellenkarten, UTF-16"},
      {"Aktivitaet,StellenNr,BlattNr\r\n",
       {E::Stellenkarten},
       "Kopfzeile einer Liste der Stellenkarten, Trennzeichen „,“"},
      // Too few columns to tell the tables apart: the file fits several inputs.
      {"Aktivitaet;Stellennr;Posnr\r\n",
       {E::Fotoliste, E::Funddaten, E::Fundabbildungen, E::Zeichenblaetter},
       "Kopfzeile passt zu Fotoliste, Fund-/Probedaten, Liste der Fundabbildungen und Liste der "
       "Zeichenblätter"},
      {"Aktivitaet;Stellennr;Posnr;Unternr\r\n",
       {E::Funddaten, E::Fundabbildungen},
       "Kopfzeile passt zu Fund-/Probedaten und Liste der Fundabbildungen"},
      // A header with faults that still is most like one table.
      {"Aktivität;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;Rechts;"
       "RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;Bemerkung;"
       "Bearbeiter;Datum\r\n",
       {E::Stellenkatalog},
       "Kopfzeile mit Fehlern, am ehesten eines Stellenkatalogs (19 von 21 Spalten)"},
      {"Aktivitaet;Stellennr;Posnr;Urheber;Datum;Kommentar\r\n",
       {E::Zeichenblaetter},
       "Kopfzeile mit Fehlern, am ehesten einer Liste der Zeichenblätter (5 von 6 Spalten)"},
      // Photo list and drawing sheets share four of six names: too close to tell.
      {"Aktivitaet;Stellennr;Posnr;Urheber;Tag;Kommentar\r\n",
       {E::Fotoliste, E::Zeichenblaetter},
       "Kopfzeile mit Fehlern, passt gleich gut zu Fotoliste und Liste der Zeichenblätter"},
  };
  for (const Fall& fall : faelle) {
    const Listenbefund b = ErkenneListe(fall.Inhalt, "\"", true);
    EXPECT_EQ(b.Eingaben, fall.Erwartet) << fall.Inhalt;
    EXPECT_EQ(b.Grund, fall.Grund) << fall.Inhalt;
    // Holds for faulty and ambiguous headers as well. The row must not be taken for data just
    // because its table is uncertain.
    EXPECT_TRUE(b.Kopfzeile) << fall.Inhalt;
  }
}

// Rows that start with an activity number are data, so the number of fields is all there is to go
// by. It can leave two kinds open, as with 6 fields, or none, as with 9.
TEST(ErkenneListe, RowsWithoutHeaderByTheirNumberOfFields) {
  struct Fall {
    std::size_t Felder;
    std::string_view Trenner;
    std::vector<Eingabe> Erwartet;
    std::string Grund;
  };
  // The row with 15 fields shows a limit that the reason has to spell out: an Einzelfundliste is
  // recognised by its width, but without header names it is checked as a Fundliste.
  const Fall faelle[] = {
      {21, ";", {E::Stellenkatalog}, "ohne Kopfzeile, 21 Felder je Zeile (Stellenkatalog)"},
      {17, ";", {E::Funddaten}, "ohne Kopfzeile, 17 Felder je Zeile (Fundliste)"},
      {15,
       "\t",
       {E::Funddaten},
       "ohne Kopfzeile, 15 Felder je Zeile, Trennzeichen Tabulator (Einzelfundliste; ohne "
       "Kopfzeile wird sie als Fundliste geprüft)"},
      {8,
       ";",
       {E::Fundabbildungen},
       "ohne Kopfzeile, 8 Felder je Zeile (Liste der Fundabbildungen)"},
      {6,
       ",",
       {E::Fotoliste, E::Zeichenblaetter},
       "ohne Kopfzeile, 6 Felder je Zeile, Trennzeichen „,“ (Fotoliste oder Liste der "
       "Zeichenblätter)"},
      {4, ";", {E::Stellenkarten}, "ohne Kopfzeile, 4 Felder je Zeile (Liste der Stellenkarten)"},
      {9, ";", {}, "ohne Kopfzeile, 9 Felder je Zeile: keine Liste hat so viele Spalten"},
  };
  for (const Fall& fall : faelle) {
    std::string inhalt;
    // Three rows of equal length, because a width counts only when most rows agree on it.
    for (int z = 0; z < 3; ++z) inhalt += Datenzeile(fall.Felder, fall.Trenner) + "\r\n";
    const Listenbefund b = ErkenneListe(inhalt, "\"", true);
    EXPECT_EQ(b.Eingaben, fall.Erwartet) << inhalt;
    EXPECT_EQ(b.Grund, fall.Grund) << inhalt;
    EXPECT_FALSE(b.Kopfzeile) << inhalt;
    // The separator is reported even when no list has that many fields, so it does not depend on a
    // match.
    EXPECT_EQ(b.Trennzeichen, fall.Trenner) << inhalt;
    // Having the form of a table is a separate result from fitting an input: the case with 9
    // fields has no input and is still table-like.
    EXPECT_TRUE(b.Tabellenartig);
  }
}

TEST(ErkenneListe, RowsOfDifferentLengthOrNoTableAtAll) {
  // Most rows must agree on their number of fields.
  const std::string ungleich =
      Datenzeile(21) + "\r\n" + Datenzeile(5) + "\r\n" + Datenzeile(7) + "\r\n";
  // The first row has 21 fields, which alone would mean a Stellenkatalog. The others have 5 and 7,
  // so only one row in three agrees and no input is named.
  Listenbefund b = ErkenneListe(ungleich, "\"", true);
  EXPECT_TRUE(b.Eingaben.empty());
  EXPECT_EQ(b.Grund, "ohne Kopfzeile, 21 Felder je Zeile, aber die Zeilen sind verschieden lang");

  b = ErkenneListe("Name;Wert\r\nA;1\r\n", "\"", true);
  EXPECT_TRUE(b.Eingaben.empty());
  // Tells an unknown table from a file that is no table at all, such as the binary data in the
  // next case.
  EXPECT_TRUE(b.Tabellenartig);
  EXPECT_EQ(b.Grund, "erste Zeile passt zu keiner Liste");

  // The length 10 is given because the data ends in two zero bytes, at which a plain literal would
  // be cut off.
  b = ErkenneListe(std::string("\x89PNG\r\n\x1A\n\0\0", 10), "\"", true);
  EXPECT_TRUE(b.Eingaben.empty());
  EXPECT_FALSE(b.Tabellenartig);
  EXPECT_TRUE(ErkenneListe("", "\"", true).Eingaben.empty());
}

// With false as third argument the text is only the beginning of a file, so its last line may be
// cut anywhere and must not be judged.
TEST(ErkenneListe, AnIncompleteLastLineOfABeginningIsNotLookedAt) {
  // The first line alone, cut off: without the whole file it says nothing.
  EXPECT_TRUE(ErkenneListe("Aktivitaet;Stellennr;Posnr;Fotog", "\"", false).Eingaben.empty());
  // The line end proves the first row complete, and the fragment "NW 20" is ignored. Four of the
  // six columns are enough here, since Fotograf sets the photo list apart from the other tables.
  EXPECT_EQ(ErkenneListe("Aktivitaet;Stellennr;Posnr;Fotograf\r\nNW 20", "\"", false).Eingaben,
            std::vector<Eingabe>{E::Fotoliste});
}

// Works on the name alone, so no files are needed. The part after the activity decides: plain
// digits mean a photo, two more groups a picture of a find, Z a drawing sheet and St a
// Stellenkarte.
TEST(ErkenneDokumentname, TheShapesOfTheFourKindsOfDocuments) {
  struct Fall {
    std::string_view Name;
    std::optional<Eingabe> Erwartet;
  };
  // The accepted names show what may vary: the case of letters and extension, and three or four
  // digits in the last group of photos and sheets. The rejected ones each break one rule, such as
  // a group of two digits, a missing or foreign extension, an unknown letter before the number, or
  // digits where the name should start with letters.
  const Fall faelle[] = {
      {"NW_2023_1047_0001_001.jpg", E::Fotoverzeichnis},
      {"ni_2018_1000_0007_1013.TIFF", E::Fotoverzeichnis},
      {"NW_2023_1047_0001_001.jpeg", E::Fotoverzeichnis},
      {"NW_2023_1047_0001_001_001_01.jpg", E::Fundabbildungsverzeichnis},
      {"NW_2023_1047_0001_1001_001_01.tif", E::Fundabbildungsverzeichnis},
      {"NW_2023_1047_Z0001_001.tif", E::Zeichenblattverzeichnis},
      {"NW_2023_1047_Z0001_1001.pdf", E::Zeichenblattverzeichnis},
      {"NW_2023_1047_St0001.pdf", E::Stellenkartenverzeichnis},
      {"NW_2023_1047_ST0001_002.tif", E::Stellenkartenverzeichnis},
      {"Z\xDC_2023_1047_0001_001.jpg", E::Fotoverzeichnis},  // ZÜ in Windows-1252
      {"IMG_4711.jpg", std::nullopt},
      {"NW_2023_1047_0001_01.jpg", std::nullopt},
      {"NW_2023_1047_0001_001.csv", std::nullopt},
      {"NW_2023_1047_0001_001", std::nullopt},
      {"NW_2023_1047_X0001_001.tif", std::nullopt},
      {"12_2023_1047_0001_001.jpg", std::nullopt},
  };
  for (const Fall& fall : faelle)
    EXPECT_EQ(ErkenneDokumentname(fall.Name), fall.Erwartet) << fall.Name;
}

std::string Mif(csv::Spaltentabelle spalten, std::string_view vorColumns = "") {
  std::string mif = "Version 300\r\nCharset \"WindowsLatin1\"\r\nDelimiter \",\"\r\n";
  mif += "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0\r\n";
  // Optional lines go between CoordSys and Columns, so a caller can check that the search for the
  // column definitions passes over them.
  mif += vorColumns;
  mif += "Columns " + std::to_string(spalten.size()) + "\r\n";
  // Each column gets the same type, so recognition has to rest on the names.
  for (const std::string_view spalte : spalten) mif += "  " + std::string(spalte) + " Char(20)\r\n";
  // The Data line ends the definitions; what follows it must not be read as further columns.
  return mif + "Data\r\n\r\nRegion 1\r\n";
}

// Only the catalogue and the two find tables are recognised in a MIF file. The columns of a photo
// list are complete here and still give no result.
TEST(ErkenneMIF, ByItsColumnDefinitions) {
  EXPECT_EQ(ErkenneMIF(Mif(csv::kSpaltenStellenkatalog)), E::Stellenkatalog);
  EXPECT_EQ(ErkenneMIF(Mif(csv::kSpaltenFundliste)), E::Funddaten);
  EXPECT_EQ(ErkenneMIF(Mif(csv::kSpaltenEinzelfundliste, "Transform 1,1,0,0\r\n")), E::Funddaten);
  EXPECT_EQ(ErkenneMIF(Mif(csv::kSpaltenFotoliste)), std::nullopt);
  EXPECT_EQ(ErkenneMIF("Version 300\r\nCoordSys Earth Projection 8\r\n"), std::nullopt);
  // Too few definitions for the table.
  std::string kurz = Mif(csv::kSpaltenStellenkatalog);
  // The two leading spaces tie the search to the indented definition of Datum. The Columns line
  // before it still announces the full number, so the text promises more definitions than it has.
  kurz = kurz.substr(0, kurz.find("  Datum"));
  EXPECT_EQ(ErkenneMIF(kurz), std::nullopt);
}

}  // namespace
}  // namespace vk::delivery
