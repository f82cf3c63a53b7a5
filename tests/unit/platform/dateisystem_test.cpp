#include "platform/dateisystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

TEST(Dateisystem, ReadingRefusesWhatIsNotARegularFileWithoutBlocking) {
  test::TempVerzeichnis tmp;
  const std::string fifo = tmp.Datei("fifo.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(LiesDatei(fifo), PlattformFehler);
  EXPECT_THROW(LiesDatei(tmp.Pfad().string()), PlattformFehler);
  try {
    LiesDatei(tmp.Datei("fehlt.csv"));
    FAIL();
  } catch (const PlattformFehler& fehler) {
    EXPECT_NE(std::string(fehler.what())
                  .find("kann nicht gelesen werden: Datei oder Verzeichnis "
                        "nicht gefunden"),
              std::string::npos);
  }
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
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_THROW(SchreibeDateiAtomar("/dev/full", "x"), PlattformFehler);
  }
  // Nothing but the target is left behind.
  std::size_t anzahl = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.Pfad())) ++anzahl;
  EXPECT_EQ(anzahl, 1u);
}

TEST(Dateisystem, ReplacingAFileKeepsItsPermissions) {
  test::TempVerzeichnis tmp;
  for (const mode_t modus : {0600, 0640, 0604}) {
    const auto datei = tmp.Schreibe("p.txt", "alt");
    ASSERT_EQ(::chmod(datei.c_str(), modus), 0);
    SchreibeDateiAtomar(datei, "neu");
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, modus);
    EXPECT_EQ(LiesDatei(datei), "neu");
  }
}

TEST(Dateisystem, AWritableFileInADirectoryClosedToNewFilesIsWrittenInPlace) {
  test::TempVerzeichnis tmp;
  const auto verzeichnis = tmp.Unterverzeichnis("zu");
  const auto datei = tmp.Schreibe("zu/p.txt", "alter, langer Inhalt");
  ASSERT_EQ(::chmod(datei.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(verzeichnis.c_str(), 0555), 0);
  {
    const test::OhneRootRechte ohneRoot;
    EXPECT_NO_THROW(SchreibeDateiAtomar(datei, "neu"));
    EXPECT_THROW(SchreibeDateiAtomar(verzeichnis + "/neu.txt", "x"), PlattformFehler);
  }
  ::chmod(verzeichnis.c_str(), 0755);
  EXPECT_EQ(LiesDatei(datei), "neu");
  EXPECT_FALSE(std::filesystem::exists(verzeichnis + "/neu.txt"));
}

TEST(Dateisystem, AtomicWriteKeepsALinkAndReplacesTheFileItNames) {
  test::TempVerzeichnis tmp;
  const auto ziel = tmp.Schreibe("echt.txt", "alt");
  const auto verweis = tmp.Datei("verweis.txt");
  std::filesystem::create_symlink("echt.txt", verweis);
  SchreibeDateiAtomar(verweis, "neu");
  EXPECT_TRUE(std::filesystem::is_symlink(verweis));
  EXPECT_EQ(LiesDatei(ziel), "neu");
}

TEST(Dateisystem, WritingAFifoFailsWithoutReaderAndWaitsForASlowOne) {
  test::TempVerzeichnis tmp;
  const std::string fifo = tmp.Datei("ausgabe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(SchreibeDateiAtomar(fifo, "x"), PlattformFehler);

  // More than a pipe holds, to a reader that takes its time.
  const std::string inhalt(1 << 20, 'p');
  test::FifoLeser leser(fifo, true);
  EXPECT_NO_THROW(SchreibeDateiAtomar(fifo, inhalt));
  const std::string gelesen = leser.Ende();
  EXPECT_EQ(gelesen.size(), inhalt.size());
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(Dateisystem, ListingYieldsVisibleRegularFilesSortedWithoutCase) {
  test::TempVerzeichnis tmp;
  tmp.Schreibe("b.jpg", "");
  tmp.Schreibe("A_2.jpg", "");
  tmp.Schreibe("a_1.JPG", "");
  tmp.Schreibe("Z.jpg", "");
  tmp.Schreibe("_x.jpg", "");
  tmp.Schreibe(".versteckt.jpg", "");
  tmp.Schreibe("name\xFF.jpg", "");  // not valid UTF-8
  tmp.Unterverzeichnis("unter.jpg");
  ASSERT_EQ(::mkfifo(tmp.Datei("fifo.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink(tmp.Datei("b.jpg"), tmp.Datei("link.jpg"));
  std::filesystem::create_symlink(tmp.Datei("fehlt"), tmp.Datei("kaputt.jpg"));
  std::filesystem::create_symlink(tmp.Datei("schleife.jpg"), tmp.Datei("schleife.jpg"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const std::string sockPfad = tmp.Datei("s.jpg");
  if (sock >= 0 && sockPfad.size() < sizeof(adresse.sun_path)) {
    std::copy(sockPfad.begin(), sockPfad.end(), adresse.sun_path);
    (void)::bind(sock, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse));
  }
  const auto namen = ListeVerzeichnis(tmp.Pfad().string());
  if (sock >= 0) ::close(sock);
  const std::vector<std::string> erwartet = {"a_1.JPG",      "A_2.jpg", "b.jpg", "link.jpg",
                                             "name\xFF.jpg", "Z.jpg",   "_x.jpg"};
  EXPECT_EQ(namen, erwartet);
  EXPECT_TRUE(ListeVerzeichnis(tmp.Datei("fehlt")).empty());
}

// The folders of a delivery search: no files, no hidden folders, no link to a folder (a link
// could lead in circles or out of the delivery), in listing order.
TEST(Dateisystem, SubfolderListingTakesOnlyVisibleRealFolders) {
  test::TempVerzeichnis tmp;
  tmp.Unterverzeichnis("fotos");
  tmp.Unterverzeichnis("Listen");
  tmp.Unterverzeichnis("_alt");
  tmp.Unterverzeichnis(".git");
  tmp.Unterverzeichnis("Listen/tiefer");
  tmp.Schreibe("Fotoliste.csv", "");
  ASSERT_EQ(::mkfifo(tmp.Datei("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory_symlink(tmp.Pfad(), tmp.Datei("zurueck"));
  std::filesystem::create_symlink(tmp.Datei("fehlt"), tmp.Datei("kaputt"));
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

TEST(Dateisystem, UnreadableDirectoryListsAsEmpty) {
  test::TempVerzeichnis tmp;
  const auto verz = tmp.Unterverzeichnis("zu");
  tmp.Schreibe("zu/a.jpg", "");
  ::chmod(verz.c_str(), 0);
  const test::OhneRootRechte ohneRoot;
  EXPECT_TRUE(ListeVerzeichnis(verz).empty());
}

}  // namespace
}  // namespace vk::platform
