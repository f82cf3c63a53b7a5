/*
 * Checks PruefeMIFKopf, which examines the head and the objects of a Mif file, and FindeMIDDatei,
 * which looks for its companion. Most cases start from a MifAufbau that is valid as it stands,
 * change one part of it and turn it into text. Pruefe writes that text to a real file, runs the
 * check with a fresh protocol and hands back the one message, or an empty string. The flag
 * istFundliste goes in and out by reference, so the cases run with both starting values to tell
 * "set" from "left alone".
 */
#include "catalogue/mif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/spalten.h"
#include "testhilfen.h"

namespace vk::catalogue {
namespace {

using test::Ansi;

// The coordinate line of the valid starting point; cases about the projection replace it or change
// its letters.
constexpr std::string_view kKoordSys =
    "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0";

// Column definitions as an export writes them: indented, name and type.
std::vector<std::string> Definitionen(csv::Spaltentabelle namen) {
  // All columns get the same type, because the check goes by the names alone.
  std::vector<std::string> zeilen;
  for (auto name : namen) zeilen.push_back("  " + std::string(name) + " Char(20)");
  return zeilen;
}

// The parts of a Mif file in the order in which Text() writes them. The defaults form a valid
// catalogue with 21 columns and one region, so a case shows the effect of just what it changes.
struct MifAufbau {
  std::vector<std::string> Vorspann = {"Version 300", "Charset \"WindowsLatin1\"",
                                       "Delimiter \",\""};
  std::string KoordSys = std::string(kKoordSys);
  // Lines between CoordSys and Columns; empty by default, as Columns has to follow directly.
  std::vector<std::string> Zwischen;
  std::string Columns = "Columns 21";
  std::vector<std::string> Spalten = Definitionen(csv::kSpaltenStellenkatalog);
  std::vector<std::string> Objekte = {"Data",
                                      "",
                                      "Region  1",
                                      "  4",
                                      "3500000 5600000",
                                      "3500010 5600000",
                                      "3500010 5600010",
                                      "3500000 5600000",
                                      "    Pen (1,2,0)",
                                      "    Brush (2,16777215,16777215)"};
  // Used for the whole file, so a case can switch all line ends at once.
  std::string Zeilenende = "\r\n";

  [[nodiscard]] std::string Text() const {
    std::string text;
    // Every line gets its end, the last one too. Cases that need a file without a final line end
    // build their text by hand.
    auto zeile = [&](const std::string& z) { text += z + Zeilenende; };
    for (const auto& z : Vorspann) zeile(z);
    zeile(KoordSys);
    for (const auto& z : Zwischen) zeile(z);
    zeile(Columns);
    for (const auto& z : Spalten) zeile(z);
    for (const auto& z : Objekte) zeile(z);
    return text;
  }
};

// A file for one of the two find layouts. The number in the Columns line is taken from the table,
// but it stays as it is when a case shortens Spalten afterwards.
MifAufbau Funddaten(csv::Spaltentabelle namen) {
  MifAufbau mif;
  mif.Columns = "Columns " + std::to_string(namen.size());
  mif.Spalten = Definitionen(namen);
  return mif;
}

// Runs the header check on a real file and returns the protocol's message line (empty when
// nothing was logged).
std::string Pruefe(const std::string& inhalt, bool stellenkatalog, bool& istFundliste) {
  test::TempVerzeichnis verzeichnis;
  const std::string pfad = verzeichnis.Schreibe("stellen.mif", inhalt);
  protocol::Protokoll protokoll;
  PruefeMIFKopf(protokoll, pfad, stellenkatalog, istFundliste);
  if (protokoll.FehlerZahl == 0) return {};
  EXPECT_EQ(protokoll.FehlerZahl, 1);
  // Heading, explanation of the layout, an empty line and the message: a single finding makes four
  // lines, with the message last.
  EXPECT_EQ(protokoll.ErgebnisListe.size(), 4u);
  return std::string(protokoll.ErgebnisListe.back());
}

// For cases that do not look at the flag.
std::string Pruefe(const std::string& inhalt, bool stellenkatalog) {
  bool istFundliste = true;
  return Pruefe(inhalt, stellenkatalog, istFundliste);
}

// Only the sentence is converted to Windows-1252; typ is appended unchanged and should therefore
// be plain ASCII.
std::string Objektmeldung(std::string_view typ) {
  return Ansi(
             "Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei enthält "
             "mindestens ein Objekt vom Typ ") +
         std::string(typ);
}

TEST(MIFKopf, CatalogueLayoutFindings) {
  struct Fall {
    std::string Name;
    std::string Inhalt;
    std::string Meldung;
  };
  std::vector<Fall> faelle;
  // Adds a case: a fresh valid file, the change made by aendern, and the expected message. An
  // empty message means that the file passes.
  auto mit = [&](std::string name, auto aendern, std::string meldung) {
    MifAufbau mif;
    aendern(mif);
    faelle.push_back({std::move(name), mif.Text(), std::move(meldung)});
  };
  const std::string keinCoordSys = "Keine CoordSys-Zeile in Mif-Datei gefunden";
  const std::string keineProjektion = Ansi("Keine Gauss-Krüger- bzw. ETRS89-Projektion");
  const std::string keinColumns = "Keine Columns-Zeile hinter CoordSys-Zeile in Mif-Datei gefunden";

  faelle.push_back({"empty file", "", keinCoordSys});
  // The length is given because the text begins with a NUL, which would end a plain literal at
  // once. CoordSys behind it must not be found.
  faelle.push_back({"binary", std::string("\0CoordSys Earth Projection 8\r\n", 31), keinCoordSys});
  faelle.push_back(
      {"binary noise", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x01", 11), keinCoordSys});
  mit(
      "valid header with bounds clause",
      [](MifAufbau& m) {
        m.KoordSys += " Bounds (-7745844.29605, -9997964.94315) (8745844.29605, 9997964.94315)";
      },
      "");
  // Without the lines before it, CoordSys is the first line of the file, and that is enough.
  mit(
      "plain valid header", [](MifAufbau& m) { m.Vorspann.clear(); }, "");
  mit(
      "header lines Unique and Index",
      [](MifAufbau& m) {
        m.Vorspann.push_back("Unique 1,2");
        m.Vorspann.push_back("Index 1");
      },
      "");
  // CoordSys counts only at the very start of a line and only in this spelling, unlike column
  // names and object types, where indentation and letter case do not matter.
  mit(
      "indented CoordSys", [](MifAufbau& m) { m.KoordSys = " " + m.KoordSys; }, keinCoordSys);
  mit(
      "CoordSys in small letters", [](MifAufbau& m) { m.KoordSys[0] = 'c'; }, keinCoordSys);
  mit(
      "non-earth system", [](MifAufbau& m) { m.KoordSys = "CoordSys NonEarth Units \"m\""; },
      keineProjektion);
  mit(
      "other projection", [](MifAufbau& m) { m.KoordSys = "CoordSys Earth Projection 1, 104"; },
      keineProjektion);
  mit(
      "projection in other letter case",
      [](MifAufbau& m) { m.KoordSys = "CoordSys Earth projection 8, 104"; }, keineProjektion);
  // The number of lines behind CoordSys is judged before their content, so the message is about
  // the definitions and not about the missing Columns line.
  faelle.push_back({"CoordSys as last line", "Version 300\r\n" + std::string(kKoordSys),
                    "Mindestens 21 Felddefinitionen erwartet"});
  faelle.push_back({"CoordSys as last line with its line end",
                    "Version 300\r\n" + std::string(kKoordSys) + "\r\n",
                    "Mindestens 21 Felddefinitionen erwartet"});
  // Here the Columns line is present, but only 20 lines follow it, one short of the minimum.
  mit(
      "twenty definitions and nothing after",
      [](MifAufbau& m) {
        m.Spalten.pop_back();
        m.Objekte.clear();
      },
      "Mindestens 21 Felddefinitionen erwartet");
  // Enough lines follow, so the count passes, and the line directly behind CoordSys is found not
  // to be Columns.
  mit(
      "transform line between CoordSys and Columns",
      [](MifAufbau& m) { m.Zwischen = {"Transform 1, 1, 0, 0"}; }, keinColumns);
  mit(
      "Columns in small letters", [](MifAufbau& m) { m.Columns = "columns 21"; }, keinColumns);
  mit(
      "definitions in any case and type",
      [](MifAufbau& m) {
        m.Spalten[0] = "  AKTIVITAET char(12)";
        m.Spalten[1] = "stellennr Integer";
        m.Spalten[8] = "  Rechts_Wert Float";
      },
      "");
  // One finding is logged at most: the wrong definition ends the check before the point at the end
  // is reached.
  mit(
      "fifth definition without Datkode, point not scanned",
      [](MifAufbau& m) {
        m.Spalten[4] = "  Datum Char(8)";
        m.Objekte.push_back("Point 3500000 5600000");
      },
      "FeldName Datkode nicht gefunden.");
  // Positions count, not just presence. The tenth definition is the first that does not fit, so
  // its name is the one reported.
  mit(
      "definitions swapped", [](MifAufbau& m) { std::swap(m.Spalten[9], m.Spalten[10]); },
      "FeldName RechtsBis nicht gefunden.");
  // The line Data fills the 21st place, so the count is met and the name check reports the last
  // column. Compare the case above with nothing after 20 definitions.
  mit(
      "last definition missing, Data in its place", [](MifAufbau& m) { m.Spalten.pop_back(); },
      "FeldName Datum nicht gefunden.");
  mit(
      "point among regions", [](MifAufbau& m) { m.Objekte.push_back("Point 3500000 5600000"); },
      Objektmeldung("Punkt"));
  mit(
      "line", [](MifAufbau& m) { m.Objekte.push_back("Line 1 2 3 4"); }, Objektmeldung("Linie"));
  // Indentation and small letters do not hide an object type; the next case does the same with a
  // tab and capitals.
  mit(
      "polyline", [](MifAufbau& m) { m.Objekte.push_back("  pline 2"); },
      Objektmeldung("Polylinie"));
  mit(
      "text", [](MifAufbau& m) { m.Objekte.push_back("\tTEXT"); }, Objektmeldung("Textobjekt"));
  mit(
      "multipoint", [](MifAufbau& m) { m.Objekte.push_back("Multipoint 2"); },
      Objektmeldung("Mehrfach-Punkt"));
  mit(
      "collection", [](MifAufbau& m) { m.Objekte.push_back("Collection 2"); },
      Objektmeldung("Gemischter Geometrietyp"));
  mit(
      "arc", [](MifAufbau& m) { m.Objekte.push_back("Arc 1 2 3 4 0 90"); },
      Objektmeldung("Kreisbogen"));
  // The scan stops at the first hit in file order, so the point behind the line is not reported.
  mit(
      "only the first forbidden object",
      [](MifAufbau& m) {
        m.Objekte.push_back("Line 1 2 3 4");
        m.Objekte.push_back("Point 1 2");
      },
      Objektmeldung("Linie"));
  // The scan begins directly behind the 21st definition and does not wait for the Data line.
  mit(
      "object right after the definitions",
      [](MifAufbau& m) {
        m.Objekte = {"Point 1 2", "Data"};
      },
      Objektmeldung("Punkt"));
  mit(
      "LF line ends", [](MifAufbau& m) { m.Zeilenende = "\n"; }, "");
  // The point proves that the lines are really split at CR; a file that passes could also mean
  // that nothing was scanned.
  mit(
      "CR line ends with a point",
      [](MifAufbau& m) {
        m.Zeilenende = "\r";
        m.Objekte.push_back("Point 1 2");
      },
      Objektmeldung("Punkt"));
  mit(
      "LF line ends with a point",
      [](MifAufbau& m) {
        m.Zeilenende = "\n";
        m.Objekte.push_back("Point 1 2");
      },
      Objektmeldung("Punkt"));
  // The text ends at the NUL, so the point behind it is not seen and the file passes.
  mit(
      "NUL ends the text before a point",
      [](MifAufbau& m) { m.Objekte.push_back(std::string("\0Point 1 2", 10)); }, "");
  // The NUL cuts the text off within the fourth definition, which leaves far fewer than 21.
  mit(
      "NUL inside the definitions",
      [](MifAufbau& m) { m.Spalten[3] = std::string("  Bef\0Ansprac", 13); },
      "Mindestens 21 Felddefinitionen erwartet");

  for (const auto& fall : faelle) {
    // The catalogue check must not touch the flag. Starting with one value only would miss a check
    // that happens to set the same value.
    for (const bool vorher : {false, true}) {
      bool istFundliste = vorher;
      EXPECT_EQ(Pruefe(fall.Inhalt, true, istFundliste), fall.Meldung) << fall.Name;
      EXPECT_EQ(istFundliste, vorher) << fall.Name << ": the find layout is left alone";
    }
  }
}

// In find data the check also decides which layout it has, Einzelfundliste with 15 columns or
// Fundliste with 17, and reports that through the flag.
TEST(MIFKopf, FindDataLayouts) {
  struct Fall {
    std::string Name;
    MifAufbau Mif;
    int IstFundliste;  // -1: left as it was
    std::string Meldung;
  };
  std::vector<Fall> faelle;
  auto mit = [&](std::string name, csv::Spaltentabelle namen, auto aendern, int fundliste,
                 std::string meldung) {
    MifAufbau mif = Funddaten(namen);
    aendern(mif);
    faelle.push_back({std::move(name), std::move(mif), fundliste, std::move(meldung)});
  };
  // For cases that take the file of their layout unchanged.
  auto nichts = [](MifAufbau&) {};
  const auto einzel = csv::Spaltentabelle(csv::kSpaltenEinzelfundliste);
  const auto fund = csv::Spaltentabelle(csv::kSpaltenFundliste);

  mit("Einzelfundliste", einzel, nichts, false, "");
  mit("Fundliste", fund, nichts, true, "");
  // Points are allowed in find data, while lines, polylines and multipoints are still refused
  // below.
  mit(
      "point passes in find data", einzel,
      [](MifAufbau& m) {
        m.Objekte = {"Data", "Point 3500000 5600000", "Symbol (35,0,12)"};
      },
      false, "");
  // With 15 definitions recognised, the 16th line is already scanned for objects; a Fundliste is
  // scanned from the 18th on.
  mit(
      "Einzelfundliste: object right after its 15 definitions", einzel,
      [](MifAufbau& m) {
        m.Objekte = {"Line 1 2 3 4", "Data"};
      },
      false, Objektmeldung("Linie"));
  mit(
      "Fundliste: object right after its 17 definitions", fund,
      [](MifAufbau& m) {
        m.Objekte = {"Pline 2", "1 2", "3 4"};
      },
      true, Objektmeldung("Polylinie"));
  mit(
      "Fundliste: multipoint in the data", fund,
      [](MifAufbau& m) { m.Objekte.push_back("Multipoint 3"); }, true,
      Objektmeldung("Mehrfach-Punkt"));
  // What does not fit the Einzelfundliste is treated as a Fundliste, so the flag ends up true even
  // though an error is logged.
  mit(
      "columns of neither layout", einzel, [](MifAufbau& m) { m.Spalten[4] = "  Gewicht Float"; },
      true, "FeldName Posnr nicht gefunden.");
  mit(
      "Fundliste with a wrong twelfth definition", fund,
      [](MifAufbau& m) { m.Spalten[11] = "  Art Char(50)"; }, true,
      "FeldName Ansprache nicht gefunden.");
  // The minimum stays at 15 for both layouts. This file meets it and is therefore reported by the
  // name of its missing 16th column, not by the count.
  mit(
      "Fundliste ending after 15 definitions", fund,
      [](MifAufbau& m) {
        m.Spalten.resize(15);
        m.Objekte.clear();
      },
      true, "FeldName AnspracheVon nicht gefunden.");
  mit(
      "Fundliste ending after 16 definitions", fund,
      [](MifAufbau& m) {
        m.Spalten.resize(16);
        m.Objekte.clear();
      },
      true, "FeldName Datum nicht gefunden.");
  // One line below the minimum the check ends before it chooses a layout, so the flag keeps its
  // value; the same holds without a CoordSys line.
  mit(
      "fourteen definitions", einzel,
      [](MifAufbau& m) {
        m.Spalten.resize(14);
        m.Objekte.clear();
      },
      -1, "Mindestens 15 Felddefinitionen erwartet");
  mit(
      "no CoordSys line", einzel, [](MifAufbau& m) { m.KoordSys = "Version 450"; }, -1,
      "Keine CoordSys-Zeile in Mif-Datei gefunden");

  for (const auto& fall : faelle) {
    for (const bool vorher : {false, true}) {
      bool istFundliste = vorher;
      EXPECT_EQ(Pruefe(fall.Mif.Text(), false, istFundliste), fall.Meldung) << fall.Name;
      // -1 expects the starting value back, otherwise 1 stands for true and 0 for false.
      EXPECT_EQ(istFundliste, fall.IstFundliste < 0 ? vorher : fall.IstFundliste == 1)
          << fall.Name << ", before " << vorher;
    }
  }
}

TEST(MIFKopf, EntryNamesTheMifPathWithoutAffectedLine) {
  test::TempVerzeichnis verzeichnis;
  const std::string pfad = verzeichnis.Schreibe("Stellen_Größe.MIF", "Version 300\r\n");
  protocol::Protokoll protokoll;
  bool istFundliste = true;
  PruefeMIFKopf(protokoll, pfad, false, istFundliste);
  // The path is converted too, because the ö and ß in the file name appear in the protocol as
  // Windows-1252.
  const std::vector<std::string> erwartet = {
      Ansi("Fehlerprotokoll für Datei " + pfad),
      "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile", "",
      "Keine CoordSys-Zeile in Mif-Datei gefunden"};
  EXPECT_EQ(protokoll.ErgebnisListe, erwartet);
  ASSERT_EQ(protokoll.Befunde().size(), 1u);
  // The finding concerns the file as a whole, so it carries line number 0 and no affected line.
  EXPECT_EQ(protokoll.Befunde()[0].ZeilenNr, 0u);
}

TEST(MIFKopf, LargeInputsAreScannedToTheEnd) {
  // A data section of a million lines with the forbidden object at its very end.
  MifAufbau mif;
  mif.Objekte = {"Data", "Region 1", "  1000000"};
  std::string text = mif.Text();
  // A line of coordinates has 17 bytes, so a million of them take 17 million; the reserve avoids
  // repeated growth.
  text.reserve(text.size() + 18'000'000);
  for (int i = 0; i < 1'000'000; ++i) text += "3500000 5600000\r\n";
  EXPECT_EQ(Pruefe(text + "Point 1 2\r\n", true), Objektmeldung("Punkt"));
  // The same data without the last line passes, so the finding above can only come from that line.
  EXPECT_EQ(Pruefe(text, true), "");

  // A column definition of several megabytes that holds its name at the end.
  MifAufbau lang;
  // The name may stand anywhere in the definition, here behind four million other characters. The
  // arc after three million blanks then shows that the check got past this line and ignores
  // indentation of any length.
  lang.Spalten[2] = std::string(4'000'000, 'x') + "BefundKode";
  lang.Objekte.push_back(std::string(3'000'000, ' ') + "Arc 1 2 3 4 0 90");
  EXPECT_EQ(Pruefe(lang.Text(), true), Objektmeldung("Kreisbogen"));
}

TEST(MIDDatei, CompanionInAnyLetterCase) {
  struct Fall {
    std::string Mif;
    std::vector<std::string> Dateien;
    std::string Erwartet;
  };
  // With two candidates the one in capitals wins, and with none the name in capitals is returned
  // although no such file exists. The part before the extension must match exactly, only the last
  // extension is exchanged, and a name that consists of the extension alone works too.
  const Fall faelle[] = {
      {"stellen.mif", {"stellen.MID"}, "stellen.MID"},
      {"stellen.MIF", {"stellen.mid"}, "stellen.mid"},
      {"stellen.Mif", {"stellen.MiD"}, "stellen.MiD"},
      {"stellen.mif", {"stellen.mid", "stellen.MID"}, "stellen.MID"},
      {"stellen.mif", {}, "stellen.MID"},
      {"stellen.mif", {"Stellen.mid", "stellen.mid.bak", "stellen.mi"}, "stellen.MID"},
      {"st.ellen.mif", {"st.ellen.mid"}, "st.ellen.mid"},
      {".mif", {".mid"}, ".mid"},
  };
  for (const auto& fall : faelle) {
    test::TempVerzeichnis verzeichnis;
    for (const auto& datei : fall.Dateien) verzeichnis.Schreibe(datei, "x");
    EXPECT_EQ(FindeMIDDatei(verzeichnis.Datei(fall.Mif)), verzeichnis.Datei(fall.Erwartet))
        << fall.Mif;
  }

  // A directory of that name is no companion.
  test::TempVerzeichnis verzeichnis;
  verzeichnis.Unterverzeichnis("stellen.mid");
  // The directory is passed over, so the result is the same name as when nothing is there.
  EXPECT_EQ(FindeMIDDatei(verzeichnis.Datei("stellen.mif")), verzeichnis.Datei("stellen.MID"));
}

}  // namespace
}  // namespace vk::catalogue
