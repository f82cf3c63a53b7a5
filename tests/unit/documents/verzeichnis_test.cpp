/*
 * Runs the two directory checks and the name lookup behind file references, the checks against
 * real, empty files in a temporary directory with an umlaut. PruefeDateinamenFormat returns its
 * summary as text and logs wrong extensions besides, while PruefeDateienOhneListenEintrag reports
 * through the log alone. The latter needs VerzeichnisName set in the log object first, as the
 * heading is built from it. File names go in as UTF-8; expected texts pass through Ansi, because
 * messages and list entries are in Windows-1252.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/dateinamen.h"
#include "testhilfen.h"
#include "verzeichnis_hilfen.h"

namespace vk::documents {
namespace {

using test::Ansi;

// Each name breaks the format in its own way: free text, a running number 0013 with a leading
// fourth digit, and the extension .jpeg. With no correct name beside them, the text gives neither
// a count nor examples.
TEST(PruefeDateinamenFormat, AllWrongNamesGiveTheDirectoryMessage) {
  Verzeichnis v;
  v.Datei("Bild 1.jpg");
  v.Datei("NI_2018_1000_0007_0013.jpg");
  v.Datei("NI_2018_1000_0007_013.jpeg");
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad),
            Ansi(v.Pfad + ": Alle Dateien im falschen Format, richtiges Format ist "
                          "NI_2018_1000_0007_013.jpg"));
  // The wrong extension is logged for the bare name.
  const std::vector<std::string> erwartet = {
      Ansi("Fehlerprotokoll für Datei NI_2018_1000_0007_013.jpeg"), kAufbau, "",
      Ansi("Erlaubte Dateierweiterungen für Fotodatei: .JPG;.TIF;.TIFF")};
  EXPECT_EQ(p.ErgebnisListe, erwartet);
}

// Ten files, three of them correct, give the count 7. Listing order ignores case, so B.jpg comes
// between a.jpg and c?.jpg, where plain byte order would put it first.
TEST(PruefeDateinamenFormat, SomeWrongNamesAreCountedWithFourExamples) {
  Verzeichnis v;
  v.Datei("NI_2018_1000_0007_001.jpg");
  v.Datei("NI_2018_1000_0007_002.jpg");
  v.Datei("NI_2018_1000_0007_003.jpg");
  // Seven wrong names, among them one with a character that has no Windows-1252 form and one
  // with an umlaut; the examples are the first four in listing order.
  v.Datei("a.jpg");
  v.Datei("B.jpg");
  // The ł becomes "?" in the example, yet the file is counted like the others.
  v.Datei("cł.jpg");
  v.Datei("Übersicht.jpg");
  v.Datei("d.jpg");
  v.Datei("e.jpg");
  v.Datei("f.jpg");
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad),
            Ansi("7 Dateiname(n) im falschen Format, Beispiel(e) a.jpg; B.jpg; c?.jpg; d.jpg; "
                 "Beispiel für richtiges Format: NI_2018_1000_0007_013.jpg"));
  EXPECT_TRUE(p.ErgebnisListe.empty());

  // With only two wrong names both are shown. Ü sorts after x here, so it is not treated as a form
  // of U.
  Verzeichnis w;
  w.Datei("NI_2018_1000_0007_001.jpg");
  w.Datei("Übersicht.jpg");
  w.Datei("xł.jpg");
  EXPECT_EQ(Format(p, DokumentArt::daFoto, w.Pfad),
            Ansi("2 Dateiname(n) im falschen Format, Beispiel(e) x?.jpg; Übersicht.jpg; Beispiel "
                 "für richtiges Format: NI_2018_1000_0007_013.jpg"));
}

// For this document kind the Z before the Stelle number, a running number of three or four digits,
// small letters and .PDF are all accepted. The result is then an empty text, not a message.
TEST(PruefeDateinamenFormat, CorrectNamesGiveNoMessage) {
  Verzeichnis v;
  v.Datei("NW_2018_1000_Z0007_015.tif");
  v.Datei("nw_2018_1000_Z0007_1015.PDF");
  v.Datei("NW_2018_1000_Z0008_001.jpg");
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daZeichenblatt, v.Pfad), "");
  EXPECT_TRUE(p.ErgebnisListe.empty());
}

TEST(PruefeDateinamenFormat, AHundredThousandWrongNamesAreCounted) {
  Verzeichnis v;
  v.Datei("NI_2018_1000_0007_001.jpg");
  // Counting from 100000 gives each number six digits, so text order equals number order and the
  // four examples can be foreseen.
  for (int i = 0; i < 100000; ++i) v.Datei("falsch_" + std::to_string(100000 + i) + ".jpg");
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad),
            Ansi("100000 Dateiname(n) im falschen Format, Beispiel(e) falsch_100000.jpg; "
                 "falsch_100001.jpg; falsch_100002.jpg; falsch_100003.jpg; Beispiel für richtiges "
                 "Format: NI_2018_1000_0007_013.jpg"));
  EXPECT_TRUE(p.ErgebnisListe.empty());
}

TEST(PruefeDateienOhneListenEintrag, ReportsEveryFileTheListLacks) {
  Verzeichnis v;
  // Matches the list entry in capitals, because case is ignored when a file is looked up.
  v.Datei("ni_2018_1000_0007_013.jpg");
  v.Datei("NI_2018_1000_0007_014.TIF");
  // Its base name is not in the list either, but the wrong extension is the only thing logged for
  // it.
  v.Datei("NI_2018_1000_0007_015.jpeg");
  v.Datei("ZÜ_2018_1000_0007_016.jpg");
  v.Datei("Nł_2018_0999_0007_017.jpg");
  // A directory with a fitting name and no list entry: it must not appear among the expected
  // lines.
  v.Tmp.Unterverzeichnis("Fotos Süd/NI_2018_1000_0007_018.jpg");
  text::SchluesselListe erwartet;
  erwartet.Fuege("NI_2018_1000_0007_013");
  erwartet.Fuege(Ansi("ZÜ_2018_1000_0007_016"));
  // What the name of the last file turns into in a message must not match it.
  erwartet.Fuege("N?_2018_0999_0007_017");
  protocol::Protokoll p;
  p.VerzeichnisName = Ansi(v.Pfad);
  PruefeDateienOhneListenEintrag(p, DokumentArt::daFoto, v.Pfad, erwartet);
  // Findings follow the listing order, each after a blank line. The last one shows "N?" although
  // the list holds that very text, since matching uses the exact name and not its displayed form.
  const std::vector<std::string> zeilen = {
      Ansi("Fehlerprotokoll für Verzeichnis " + v.Pfad),
      "",
      "Kein Listen-Eintrag zu Fotodatei: NI_2018_1000_0007_014.TIF",
      "",
      Ansi("Erlaubte Dateierweiterungen für Fotodatei: .JPG;.TIF;.TIFF"),
      "",
      "Kein Listen-Eintrag zu Fotodatei: N?_2018_0999_0007_017.jpg"};
  EXPECT_EQ(p.ErgebnisListe, zeilen);
}

// The list may name the files in any order, and one name may have files under two extensions:
// the files without entry are the same whatever the order of the list.
TEST(PruefeDateienOhneListenEintrag, TheOrderOfTheListChangesNothing) {
  Verzeichnis v;
  // The name 0001_001 exists as .jpg and .tif, and a single list entry has to cover both. Only
  // 0002_001 and 0003_001 are in none of the lists below.
  for (const char* datei :
       {"NI_2018_1000_0001_001.jpg", "NI_2018_1000_0001_001.tif", "NI_2018_1000_0001_002.jpg",
        "NI_2018_1000_0002_001.jpg", "ni_2018_1000_0002_002.JPG", "NI_2018_1000_0003_001.jpg",
        "NI_2018_1000_0004_001.jpg"}) {
    v.Datei(datei);
  }
  // The last order also holds an entry without a file, 0009_009, and one in small letters; neither
  // may change the result.
  const std::vector<std::vector<std::string>> reihenfolgen = {
      {"NI_2018_1000_0001_001", "NI_2018_1000_0001_002", "NI_2018_1000_0002_002",
       "NI_2018_1000_0004_001"},
      {"NI_2018_1000_0004_001", "NI_2018_1000_0002_002", "NI_2018_1000_0001_002",
       "NI_2018_1000_0001_001"},
      {"NI_2018_1000_0002_002", "NI_2018_1000_0001_001", "NI_2018_1000_0004_001",
       "NI_2018_1000_0001_002"},
      {"NI_2018_1000_0001_001", "NI_2018_1000_0009_009", "ni_2018_1000_0001_002",
       "NI_2018_1000_0002_002", "NI_2018_1000_0004_001"}};
  for (const auto& reihenfolge : reihenfolgen) {
    text::SchluesselListe erwartet;
    for (const auto& name : reihenfolge) erwartet.Fuege(name);
    protocol::Protokoll p;
    p.VerzeichnisName = Ansi(v.Pfad);
    PruefeDateienOhneListenEintrag(p, DokumentArt::daFoto, v.Pfad, erwartet);
    const std::vector<std::string> zeilen = {
        Ansi("Fehlerprotokoll für Verzeichnis " + v.Pfad), "",
        "Kein Listen-Eintrag zu Fotodatei: NI_2018_1000_0002_001.jpg", "",
        "Kein Listen-Eintrag zu Fotodatei: NI_2018_1000_0003_001.jpg"};
    EXPECT_EQ(p.ErgebnisListe, zeilen) << reihenfolge.front();
  }
}

TEST(Verzeichnisinhalt, FindsNamesWithoutCaseOnlyWhenTheyConvertExactly) {
  // The contents are given as UTF-8 file names, whereas Enthaelt is asked with Windows-1252 text.
  const Verzeichnisinhalt inhalt(
      {"NI_2018_1000_0007_013.TIF", "ZÜ_1.jpg", "N\xFF_1.jpg", "Ωmega.jpg"});
  EXPECT_TRUE(inhalt.Enthaelt("ni_2018_1000_0007_013.tif"));
  EXPECT_TRUE(inhalt.Enthaelt(Ansi("zÜ_1.JPG")));
  // Only the case of the z may differ: ü and Ü count as different letters.
  EXPECT_FALSE(inhalt.Enthaelt(Ansi("zü_1.jpg")));
  // A name that converts only with a "?" must not be found under that replacement, or a reference
  // could match the wrong file.
  EXPECT_FALSE(inhalt.Enthaelt("N?_1.jpg"));
  EXPECT_FALSE(inhalt.Enthaelt("?mega.jpg"));
  EXPECT_FALSE(inhalt.Enthaelt("NI_2018_1000_0007_013.TIFF"));
  EXPECT_EQ(ExakteAnsiForm("ZÜ"), Ansi("ZÜ"));
  // The empty string means that there is no exact form.
  EXPECT_EQ(ExakteAnsiForm("N\xFF"), "");
}

}  // namespace
}  // namespace vk::documents
