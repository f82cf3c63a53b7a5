/*
 * Exercises path splitting, existence checks, reading, atomic writing, directory listing and
 * case-folded name order. The path checks are pure string work with the style passed in, so both
 * styles run on any host. The file tests each fill their own test::TempVerzeichnis and hand its
 * paths to the functions under test. Failed reads and writes must throw PlattformFehler, while
 * listing something that is not there gives an empty result.
 */
#include "platform/dateisystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fehler.h"
#include "testhilfen.h"

namespace vk::platform {
namespace {

TEST(Pfad, ExtensionAndDirectoryPartInBothStyles) {
  struct Fall {
    std::string_view Pfad;
    PfadStil Stil;
    std::string_view Endung;
    std::string_view Verzeichnis;
  };
  // A dot counts only behind the last separator, so "C:\Daten.2018\katalog" has no extension, and
  // a trailing dot is an extension by itself. A root keeps its separator ("D:\", "/"), other
  // directory parts lose it. Under Posix the backslash is an ordinary character, so "a\b.csv" has
  // no directory part.
  const Fall faelle[] = {
      {"C:\\Grabung\\Fotos\\NI_2018_1000_0007_013.jpg", PfadStil::Windows, ".jpg",
       "C:\\Grabung\\Fotos"},
      {"D:\\bild.jpg", PfadStil::Windows, ".jpg", "D:\\"},
      {"C:\\Daten.2018\\katalog", PfadStil::Windows, "", "C:\\Daten.2018"},
      {"C:katalog.csv", PfadStil::Windows, ".csv", "C:"},
      {"\\\\server\\x.csv", PfadStil::Windows, ".csv", "\\\\server"},
      {"katalog.", PfadStil::Windows, ".", ""},
      {"bild.jpg", PfadStil::Windows, ".jpg", ""},
      {"/home/a/Fotos/bild.jpg", PfadStil::Posix, ".jpg", "/home/a/Fotos"},
      {"/bild.jpg", PfadStil::Posix, ".jpg", "/"},
      {"/daten.2018/katalog", PfadStil::Posix, "", "/daten.2018"},
      {"a\\b.csv", PfadStil::Posix, ".csv", ""},
      {"katalog.csv.bak", PfadStil::Posix, ".bak", ""},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Dateiendung(f.Pfad, f.Stil), f.Endung) << f.Pfad;
    EXPECT_EQ(Verzeichnisteil(f.Pfad, f.Stil), f.Verzeichnis) << f.Pfad;
  }
  EXPECT_EQ(MitEndung("/a/b.mif", ".MID", PfadStil::Posix), "/a/b.MID");
  // With no extension in the last component the new one is appended; the dot in the folder name
  // stays untouched.
  EXPECT_EQ(MitEndung("/a.x/b", ".MID", PfadStil::Posix), "/a.x/b.MID");
  EXPECT_EQ(Dateiname("/a/b/c.csv", PfadStil::Posix), "c.csv");
}

TEST(Dateisystem, ExistenceTestsTellFilesFromDirectories) {
  test::TempVerzeichnis tmp;
  const auto datei = tmp.Schreibe("a.csv", "x");
  EXPECT_TRUE(DateiExistiert(datei));
  EXPECT_FALSE(DateiExistiert(tmp.Pfad().string()));
  EXPECT_FALSE(DateiExistiert(tmp.Datei("fehlt.csv")));
  EXPECT_FALSE(DateiExistiert(""));
  EXPECT_TRUE(VerzeichnisExistiert(tmp.Pfad().string()));
  EXPECT_FALSE(VerzeichnisExistiert(datei));
}

TEST(Dateisystem, ReadingRefusesADirectoryAndAMissingFile) {
  test::TempVerzeichnis tmp;
  EXPECT_THROW(LiesDatei(tmp.Pfad().string()), PlattformFehler);
  try {
    LiesDatei(tmp.Datei("fehlt.csv"));
    // FAIL() returns from the test by default instead of throwing, so the handler below cannot
    // swallow it.
    FAIL();
  } catch (const PlattformFehler& fehler) {
    EXPECT_NE(std::string(fehler.what())
                  .find("kann nicht gelesen werden: Datei oder Verzeichnis "
                        "nicht gefunden"),
              std::string::npos);
  }
  // The explicit length 3 is needed: built from the bare literal, the string would end at the NUL
  // and hold only "a".
  const auto datei = tmp.Schreibe("b.csv", std::string("a\0b", 3));
  EXPECT_EQ(LiesDatei(datei), std::string("a\0b", 3));
}

TEST(Dateisystem, AtomicWriteReplacesOnlyWithACompleteFile) {
  test::TempVerzeichnis tmp;
  const auto datei = tmp.Schreibe("p.txt", "alt");
  SchreibeDateiAtomar(datei, "neu");
  EXPECT_EQ(LiesDatei(datei), "neu");
  EXPECT_THROW(SchreibeDateiAtomar(tmp.Datei("fehlt/p.txt"), "x"), PlattformFehler);
  EXPECT_THROW(SchreibeDateiAtomar(tmp.Pfad().string(), "x"), PlattformFehler);
  // Nothing but the target is left behind.
  std::size_t anzahl = 0;
  // A temporary file left in this folder by one of the writes would raise the count to 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.Pfad())) ++anzahl;
  EXPECT_EQ(anzahl, 1u);
}

TEST(Dateisystem, ListingYieldsVisibleRegularFilesSortedWithoutCase) {
  test::TempVerzeichnis tmp;
  tmp.Schreibe("b.jpg", "");
  tmp.Schreibe("A_2.jpg", "");
  tmp.Schreibe("a_1.JPG", "");
  tmp.Schreibe("Z.jpg", "");
  tmp.Schreibe("_x.jpg", "");
  tmp.Schreibe(".versteckt.jpg", "");
  // A folder named like a picture shows that entries are chosen by type, not by extension.
  tmp.Unterverzeichnis("unter.jpg");
  // Folding goes to upper case: '_' (0x5F) sorts behind 'Z' (0x5A), so "_x.jpg" comes last.
  // Folding to lower case would put it first.
  const std::vector<std::string> erwartet = {"a_1.JPG", "A_2.jpg", "b.jpg", "Z.jpg", "_x.jpg"};
  EXPECT_EQ(ListeVerzeichnis(tmp.Pfad().string()), erwartet);
  EXPECT_TRUE(ListeVerzeichnis(tmp.Datei("fehlt")).empty());
}

// The folders of a delivery search: no files, no hidden folders, in listing order (links are
// left out too, see the POSIX tests).
TEST(Dateisystem, SubfolderListingTakesOnlyVisibleFolders) {
  test::TempVerzeichnis tmp;
  tmp.Unterverzeichnis("fotos");
  tmp.Unterverzeichnis("Listen");
  tmp.Unterverzeichnis("_alt");
  tmp.Unterverzeichnis(".git");
  // A nested folder must not appear, since the listing covers one level only.
  tmp.Unterverzeichnis("Listen/tiefer");
  tmp.Schreibe("Fotoliste.csv", "");
  Namensliste namen = ListeUnterverzeichnisNamen(tmp.Pfad().string());
  std::vector<std::string> gefunden;
  for (std::size_t i = 0; i < namen.size(); ++i) gefunden.emplace_back(namen[i]);
  EXPECT_EQ(gefunden, (std::vector<std::string>{"fotos", "Listen", "_alt"}));
  EXPECT_TRUE(ListeUnterverzeichnisNamen(tmp.Datei("fehlt")).empty());
  EXPECT_TRUE(ListeUnterverzeichnisNamen(tmp.Datei("Fotoliste.csv")).empty());
}

// Names that share long beginnings, differ in letter case, run past one another and hold bytes
// above 0x7F: the order must be the one a plain comparison of folded bytes gives.
TEST(Namensliste, SortsAsAComparisonOfFoldedBytes) {
  std::vector<std::string> namen;
  // The numbers repeat every 1000 rounds, and the conditions vary case, length and tail. For i = 0
  // all of them hold: the name grows a suffix, turns to "nw", is cut to "nw_20" and ends as
  // "nw_20.JPG". The cut falls in the ASCII prefix, so it never splits the two bytes of the
  // umlaut.
  for (int i = 0; i < 3000; ++i) {
    std::string name = "NW_2018_1009_" + std::to_string((i * 7919) % 1000);
    if (i % 2 == 0) name += "_" + std::to_string(i % 13);
    if (i % 3 == 0) name = "nw" + name.substr(2);
    if (i % 17 == 0) name += "\xC3\xA4";  // ä in UTF-8
    if (i % 19 == 0) name += "_";
    if (i % 23 == 0) name = name.substr(0, 5);
    namen.push_back(name + (i % 5 == 0 ? ".JPG" : ".jpg"));
  }
  namen.push_back("a");
  namen.push_back("A");
  namen.push_back("_");
  Namensliste liste;
  for (const auto& name : namen) liste.Fuege(name);
  liste.Sortiere();
  // Reference order: folded bytes first, then the original bytes, so "A" comes before "a".
  // std::string compares bytes as unsigned, which puts those above 0x7F behind ASCII, and the
  // folding leaves them alone.
  std::stable_sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
    std::string ga = a;
    std::string gb = b;
    for (char& c : ga) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    for (char& c : gb) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return ga != gb ? ga < gb : a < b;
  });
  ASSERT_EQ(liste.size(), namen.size());
  for (std::size_t i = 0; i < namen.size(); ++i) EXPECT_EQ(liste[i], namen[i]) << i;
}

}  // namespace
}  // namespace vk::platform
