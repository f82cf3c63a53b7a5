/*
 * Checks how the names of document files are built, recognised and split from their directories.
 * The kinds share one table of name lengths, extensions and examples, and the first test holds
 * that table to the grammar check, so a new kind must satisfy both. Building a name is tolerant of
 * odd input, while the grammar check answers yes or no and logs a message just for a wrong
 * extension. The directory tests first take a path apart as pure text in both path styles, then
 * run the check that works on real folders, changes its argument and writes to a protocol.
 */
#include "documents/dateinamen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testhilfen.h"

namespace vk::documents {
namespace {

using test::Ansi;

// A kind added to the enum has to be added here and to the lengths below, or the table test passes
// it over.
constexpr DokumentArt kAlleArten[] = {
    DokumentArt::daFoto, DokumentArt::daFundabbildung, DokumentArt::daStellenkarte,
    DokumentArt::daStellenkartenblatt, DokumentArt::daZeichenblatt};

TEST(DateiTests, NameLengthComesFromTheExampleAndEveryExampleFollowsItsGrammar) {
  // Indexed by the enum value and counted without the extension: NI_2018_1000_0007_013 has 21
  // characters, and the find image adds _002_01 to reach 28.
  const std::int32_t laengen[] = {21, 28, 19, 23, 22};
  for (const auto art : kAlleArten) {
    const auto index = static_cast<std::size_t>(art);
    const DateiTestRec& test = DateiTest(art);
    EXPECT_EQ(test.NameLaenge, laengen[index]) << index;
    // The last extension is closed by a semicolon like the ones before it, as in
    // ".JPG;.TIF;.TIFF;". The set must also be in upper case already, which the next check shows
    // by converting it and finding no change.
    EXPECT_EQ(test.Endungen.back(), ';') << index;
    EXPECT_EQ(text::Gross(test.Endungen), test.Endungen) << index;
    // A fresh protocol for each kind, so that a message from one example cannot be blamed on the
    // next.
    protocol::Protokoll p;
    EXPECT_TRUE(IstDateinameImFormat(p, test.Beispiel, art)) << test.Beispiel;
    EXPECT_TRUE(p.ErgebnisListe.empty()) << test.Beispiel;
  }
  // Compares one entry of a newly built table with the shared table as a sample that both come out
  // alike.
  EXPECT_EQ(InitDateiTests()[3].Bezeichnung, DateiTests[3].Bezeichnung);
}

TEST(ZahlMitNullen, PadsToTheWidthAndKeepsLongerForms) {
  struct Fall {
    std::int32_t Zahl;
    std::int32_t Breite;
    std::string_view Text;
  };
  // Zeros are put in front of the finished text, sign included, so -5 at width 4 becomes "00-5". A
  // width of zero or less adds nothing, and a number longer than the width is not cut: 1234 at
  // width 3 stays "1234".
  const Fall faelle[] = {
      {7, 4, "0007"},  {13, 3, "013"}, {1234, 3, "1234"}, {0, 2, "00"},
      {-5, 4, "00-5"}, {5, 0, "5"},    {5, -3, "5"},      {2147483647, 4, "2147483647"}};
  for (const auto& fall : faelle) {
    EXPECT_EQ(ZahlMitNullen(fall.Zahl, fall.Breite), fall.Text) << fall.Zahl << " " << fall.Breite;
  }
  // An absurd width is capped: the result ends at 255 characters instead of 100000.
  EXPECT_EQ(ZahlMitNullen(1, 100000).size(), 255u);
}

TEST(BildeDateiname, BuildsTheNameOfEveryKind) {
  struct Fall {
    DokumentArt Art;
    std::string Aktivitaet;
    // Not every kind uses all four numbers. The first photo row passes 9 and 9 for Unter and
    // Laufend, and neither shows up in its name; the feature card likewise drops its position 5.
    std::int32_t Stelle, Position, Unter, Laufend;
    std::string Name;
  };
  // Widths are minimums: position 13 becomes "013", but 1013 and feature 12345 keep all their
  // digits. An activity with missing parts leaves them empty between the separators, so "NW"
  // yields "NW", three underscores and then "0001_001".
  const Fall faelle[] = {
      {DokumentArt::daFoto, "NI 2018/1000", 7, 13, 9, 9, "NI_2018_1000_0007_013"},
      {DokumentArt::daFoto, "NI 2018/1000", 7, 1013, 0, 0, "NI_2018_1000_0007_1013"},
      {DokumentArt::daFundabbildung, "NI 2018/1000", 7, 13, 2, 1, "NI_2018_1000_0007_013_002_01"},
      {DokumentArt::daStellenkarte, "NI 2018/1001", 8, 5, 0, 0, "NI_2018_1001_St0008"},
      {DokumentArt::daStellenkartenblatt, "NW 2018/1000", 7, 5, 0, 0, "NW_2018_1000_St0007_005"},
      {DokumentArt::daZeichenblatt, "NW 2018/1000", 7, 15, 0, 0, "NW_2018_1000_Z0007_015"},
      {DokumentArt::daZeichenblatt, "NW 2018/1000", 12345, 0, 0, 0, "NW_2018_1000_Z12345_000"},
      {DokumentArt::daFoto, Ansi("ZÜ 2018/1009"), 1, 1, 0, 0, Ansi("ZÜ_2018_1009_0001_001")},
      // Texts the activity rule would refuse still give a name, never a fault.
      {DokumentArt::daFoto, "NW", 1, 1, 0, 0, "NW___0001_001"},
      {DokumentArt::daFoto, "", 1, 1, 0, 0, "___0001_001"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(BildeDateiname(f.Art, f.Aktivitaet, f.Stelle, f.Position, f.Unter, f.Laufend), f.Name)
        << f.Name;
  }
}

// The extension is judged first: "bild" breaks the name pattern as well, yet just the extension
// message is logged. A bad name with a permitted extension returns false without any log entry,
// leaving the report to the caller.
TEST(IstDateinameImFormat, FollowsTheGrammarOfEachKind) {
  struct Fall {
    DokumentArt Art;
    std::string_view Name;
    bool Richtig;
    std::string_view Endungsmeldung;  // logged for a wrong extension
  };
  const std::string_view foto = "Erlaubte Dateierweiterungen für Fotodatei: .JPG;.TIF;.TIFF";
  const std::string_view karte =
      "Erlaubte Dateierweiterungen für Datei mit Stellenkarten zu einer Stelle: .PDF";
  // Letters pass where digits would be expected, as in XX_abcd_efgh_ijkl_mno.tif; what counts is
  // lengths and separators. A position may have four characters if it does not start with zero:
  // 1013 passes, 0013 fails. Sheets of feature cards do not get this extension, so St0007_1005
  // fails. The "Z" of a drawing sheet must be a capital, whereas XY in place of St is accepted.
  const Fall faelle[] = {
      {DokumentArt::daFoto, "NI_2018_1000_0007_013.jpg", true, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_013.JPG", true, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_013.TIFF", true, ""},
      {DokumentArt::daFoto, "XX_abcd_efgh_ijkl_mno.tif", true, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_1013.jpg", true, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_9999.jpg", true, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_0013.jpg", false, ""},
      {DokumentArt::daFoto, "NI_2018_1000_10007_013.jpg", false, ""},
      {DokumentArt::daFoto, "NI-2018_1000_0007_013.jpg", false, ""},
      {DokumentArt::daFoto, "NI_2018-1000_0007_013.jpg", false, ""},
      {DokumentArt::daFoto, "NI_2018_1000-0007_013.jpg", false, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_13.jpg", false, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_00013.jpg", false, ""},
      {DokumentArt::daFoto, "NI_2018_1000_0007_013.TIFX", false, foto},
      {DokumentArt::daFoto, "NI_2018_1000_0007_013.pdf", false, foto},
      {DokumentArt::daFoto, "NI_2018_1000_0007_013.jpg.bak", false, foto},
      {DokumentArt::daFoto, "bild.", false, foto},
      {DokumentArt::daFoto, "bild", false, foto},
      {DokumentArt::daFundabbildung, "NI_2018_1000_0007_013_002_01.tif", true, ""},
      {DokumentArt::daFundabbildung, "NI_2018_1000_0007_1013_002_01.tif", true, ""},
      {DokumentArt::daFundabbildung, "NI_2018_1000_0007_0013_002_01.tif", false, ""},
      {DokumentArt::daFundabbildung, "NI_2018_1000_0007_013.jpg", false, ""},
      {DokumentArt::daStellenkarte, "NI_2018_1001_St0008.pdf", true, ""},
      {DokumentArt::daStellenkarte, "NI_2018_1001_XY0008.PDF", true, ""},
      {DokumentArt::daStellenkarte, "NI_2018_1001_St00081.pdf", false, ""},
      {DokumentArt::daStellenkarte, "NI_2018_1001_St0008.tif", false, karte},
      {DokumentArt::daStellenkartenblatt, "NW_2018_1000_St0007_005.tif", true, ""},
      {DokumentArt::daStellenkartenblatt, "XX_2018_1000_St0007_005.pdf", true, ""},
      {DokumentArt::daStellenkartenblatt, "NW_2018_1000_St0007_005.jpg", true, ""},
      {DokumentArt::daStellenkartenblatt, "NW_2018_1000_St0007_1005.tif", false, ""},
      {DokumentArt::daStellenkartenblatt, "NW_2018_1000_St0007.pdf", false, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_Z0007_015.tif", true, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_Z0007_015.pdf", true, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_Z0007_1015.tif", true, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_Z0007_0015.tif", false, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_St007_015.tif", false, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_z0007_015.tif", false, ""},
      {DokumentArt::daZeichenblatt, "NW_2018_1000_Z0007-015.tif", false, ""},
  };
  for (const auto& fall : faelle) {
    protocol::Protokoll p;
    EXPECT_EQ(IstDateinameImFormat(p, fall.Name, fall.Art), fall.Richtig) << fall.Name;
    if (fall.Endungsmeldung.empty()) {
      EXPECT_TRUE(p.ErgebnisListe.empty()) << fall.Name;
    } else {
      // The first message in an empty protocol brings its header along: a title naming the file,
      // the line on the layout and an empty line.
      const std::vector<std::string> erwartet = {
          Ansi(std::string("Fehlerprotokoll für Datei ") + std::string(fall.Name)),
          "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile", "",
          Ansi(fall.Endungsmeldung)};
      EXPECT_EQ(p.ErgebnisListe, erwartet) << fall.Name;
    }
  }
}

// The style is an argument, so both sets of rules are tested on any platform. A directory gets a
// closing separator if it has none; a file path is cut after its last separator. With the Posix
// style a backslash is no separator, so "C:\Fotos\bild.jpg" has no directory part and gives an
// empty text.
TEST(NormalisiereVerzeichnis, TakesTheDirectoryPartInBothPathStyles) {
  using platform::PfadStil;
  struct Fall {
    std::string_view Angabe;
    bool IstVerzeichnis;
    PfadStil Stil;
    std::string_view Ergebnis;
  };
  const Fall faelle[] = {
      {"C:\\Fotos", true, PfadStil::Windows, "C:\\Fotos\\"},
      {"C:\\Fotos\\", true, PfadStil::Windows, "C:\\Fotos\\"},
      {"C:\\Fotos\\bild.jpg", false, PfadStil::Windows, "C:\\Fotos\\"},
      {"C:\\bild.jpg", false, PfadStil::Windows, "C:\\"},
      {"bild.jpg", false, PfadStil::Windows, ""},
      {"/home/a/Fotos", true, PfadStil::Posix, "/home/a/Fotos/"},
      {"/home/a/Fotos/", true, PfadStil::Posix, "/home/a/Fotos/"},
      {"/home/a/Fotos/bild.jpg", false, PfadStil::Posix, "/home/a/Fotos/"},
      {"/home/a/Fotos/", false, PfadStil::Posix, "/home/a/Fotos/"},
      {"/bild.jpg", false, PfadStil::Posix, "/"},
      {"Fotos/bild.jpg", false, PfadStil::Posix, "Fotos/"},
      {"Fotos", true, PfadStil::Posix, "Fotos/"},
      {"bild.jpg", false, PfadStil::Posix, ""},
      {"C:\\Fotos\\bild.jpg", false, PfadStil::Posix, ""},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(NormalisiereVerzeichnis(f.Angabe, f.IstVerzeichnis, f.Stil), f.Ergebnis) << f.Angabe;
  }
}

// Runs the body with the working directory set to dir and restores it afterwards.
template <typename F>
void InVerzeichnis(const std::filesystem::path& dir, F body) {
  // The working directory belongs to the whole process; without the way back, later tests would
  // resolve relative names in the wrong place.
  const auto vorher = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  body();
  std::filesystem::current_path(vorher);
}

// The second argument is input and output: it comes back as the directory with a closing
// separator.
TEST(PruefeVerzeichnisAngabe, AcceptsDirectoriesAndFilePathsInThem) {
  test::TempVerzeichnis tmp;
  const std::string basis = tmp.Pfad().string();
  const std::string fotos = tmp.Unterverzeichnis("Grabung Süd/Fotos 1");
  const std::string liste = tmp.Schreibe("liste.csv", "x");
  struct Fall {
    std::string Angabe;
    std::string Ergebnis;
  };
  // Neither the file nor the directory has to exist: "/fehlt/bild.jpg" gives "/fehlt" and a
  // separator without a message. A slash already present is kept, while an added separator is the
  // platform's own.
  const Fall faelle[] = {
      {fotos, fotos + test::kTrenner},
      {fotos + "/", fotos + "/"},
      {fotos + "/bild.jpg", fotos + test::kTrenner},
      {liste, basis + test::kTrenner},
      {basis + "/fehlt/bild.jpg", basis + "/fehlt" + test::kTrenner},
  };
  for (const auto& fall : faelle) {
    protocol::Protokoll p;
    std::string verzeichnis = fall.Angabe;
    EXPECT_TRUE(PruefeVerzeichnisAngabe(p, verzeichnis, "Verzeichnis")) << fall.Angabe;
    EXPECT_EQ(verzeichnis, fall.Ergebnis) << fall.Angabe;
    EXPECT_TRUE(p.ErgebnisListe.empty()) << fall.Angabe;
  }
  // "Grabung Süd" contains no separator and is accepted because it exists as a folder in the
  // working directory. The next test shows that an existing file does not have this effect.
  InVerzeichnis(tmp.Pfad(), [] {
    for (const std::string angabe : {"Grabung Süd", "Grabung Süd/bild.jpg"}) {
      protocol::Protokoll p;
      std::string verzeichnis = angabe;
      EXPECT_TRUE(PruefeVerzeichnisAngabe(p, verzeichnis, "Verzeichnis")) << angabe;
      EXPECT_EQ(verzeichnis, "Grabung Süd" + test::kTrenner) << angabe;
    }
  });
}

TEST(PruefeVerzeichnisAngabe, ATextWithoutDirectoryIsReportedUnderItsOwnName) {
  test::TempVerzeichnis tmp;
  tmp.Schreibe("bild.jpg", "x");
  InVerzeichnis(tmp.Pfad(), [] {
    // Even an existing file in the working directory has no directory part.
    for (const std::string angabe : {"bild.jpg", "Süd bild.jpg"}) {
      protocol::Protokoll p;
      // Left over from an earlier check; the header must name the text now entered and not this
      // directory.
      p.VerzeichnisName = "/alt/";
      std::string verzeichnis = angabe;
      EXPECT_FALSE(PruefeVerzeichnisAngabe(p, verzeichnis, "Verzeichnis")) << angabe;
      // On failure the argument is emptied, so a caller cannot go on with the unusable text.
      EXPECT_EQ(verzeichnis, "");
      const std::vector<std::string> erwartet = {
          Ansi("Fehlerprotokoll für Verzeichnis " + angabe), "",
          "Angabe im Feld Verzeichnis ist kein Verzeichnisname."};
      EXPECT_EQ(p.ErgebnisListe, erwartet) << angabe;
      EXPECT_EQ(p.FehlerZahl, 1);
    }
  });
}

}  // namespace
}  // namespace vk::documents
