#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "documents/dateinamen.h"
#include "testhilfen.h"

namespace vk::documents {
namespace {

using test::Ansi;

const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

// A directory inside a temporary one, given with its trailing separator as an accepted
// directory field is.
struct Verzeichnis {
  test::TempVerzeichnis Tmp;
  std::string Pfad = Tmp.Unterverzeichnis("Fotos Süd") + "/";

  void Datei(std::string_view name) const { Tmp.Schreibe("Fotos Süd/" + std::string(name), ""); }
};

std::string Format(protocol::Protokoll& p, DokumentArt art, const std::string& verzeichnis) {
  return PruefeDateinamenFormat(p, art, verzeichnis).Text();
}

TEST(PruefeDateinamenFormat, AnEmptyOrUnlistableDirectoryHasNoFiles) {
  Verzeichnis v;
  // Nothing here is a visible regular file, and nothing is opened.
  v.Tmp.Unterverzeichnis("Fotos Süd/NI_2018_1000_0007_013.jpg");
  v.Datei(".versteckt.jpg");
  ASSERT_EQ(::mkfifo((v.Pfad + "NI_2018_1000_0007_014.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink(v.Pfad + "fehlt", v.Pfad + "kaputt.jpg");
  std::filesystem::create_symlink(v.Pfad + "schleife.jpg", v.Pfad + "schleife.jpg");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const std::string sockPfad = v.Pfad + "s.jpg";
  ASSERT_LT(sockPfad.size(), sizeof(adresse.sun_path));
  std::copy(sockPfad.begin(), sockPfad.end(), adresse.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);

  const std::string datei = v.Tmp.Schreibe("liste.csv", "x");
  const std::string faelle[] = {v.Pfad, v.Tmp.Pfad().string() + "/fehlt/", datei + "/"};
  for (const auto& verzeichnis : faelle) {
    protocol::Protokoll p;
    EXPECT_EQ(Format(p, DokumentArt::daFoto, verzeichnis),
              Ansi("Keine Dateien im Verzeichnis " + verzeichnis))
        << verzeichnis;
    EXPECT_TRUE(p.ErgebnisListe.empty());
    PruefeDateienOhneListenEintrag(p, DokumentArt::daFoto, verzeichnis, {});
    EXPECT_TRUE(p.ErgebnisListe.empty());
  }
  ::close(sock);
}

TEST(PruefeDateinamenFormat, ADirectoryWithoutPermissionListsAsEmpty) {
  Verzeichnis v;
  v.Datei("bild.jpg");
  ::chmod(v.Pfad.c_str(), 0);
  const test::OhneRootRechte ohneRoot;
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad), Ansi("Keine Dateien im Verzeichnis " + v.Pfad));
  EXPECT_TRUE(p.ErgebnisListe.empty());
}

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

TEST(PruefeDateinamenFormat, SomeWrongNamesAreCountedWithFourExamples) {
  Verzeichnis v;
  v.Datei("NI_2018_1000_0007_001.jpg");
  v.Datei("NI_2018_1000_0007_002.jpg");
  v.Datei("NI_2018_1000_0007_003.jpg");
  // Seven wrong names, among them one that is not UTF-8 and one with an umlaut; the examples
  // are the first four in listing order.
  v.Datei("a.jpg");
  v.Datei("B.jpg");
  v.Datei("c\xFF.jpg");
  v.Datei("Übersicht.jpg");
  v.Datei("d.jpg");
  v.Datei("e.jpg");
  v.Datei("f.jpg");
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad),
            Ansi("7 Dateiname(n) im falschen Format, Beispiel(e) a.jpg; B.jpg; c?.jpg; d.jpg; "
                 "Beispiel für richtiges Format: NI_2018_1000_0007_013.jpg"));
  EXPECT_TRUE(p.ErgebnisListe.empty());

  Verzeichnis w;
  w.Datei("NI_2018_1000_0007_001.jpg");
  w.Datei("Übersicht.jpg");
  w.Datei("x\xFE.jpg");
  EXPECT_EQ(Format(p, DokumentArt::daFoto, w.Pfad),
            Ansi("2 Dateiname(n) im falschen Format, Beispiel(e) x?.jpg; Übersicht.jpg; Beispiel "
                 "für richtiges Format: NI_2018_1000_0007_013.jpg"));
}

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
  v.Datei("ni_2018_1000_0007_013.jpg");
  v.Datei("NI_2018_1000_0007_014.TIF");
  v.Datei("NI_2018_1000_0007_015.jpeg");
  v.Datei("ZÜ_2018_1000_0007_016.jpg");
  v.Datei("N\xFF_2018_0999_0007_017.jpg");
  v.Tmp.Unterverzeichnis("Fotos Süd/NI_2018_1000_0007_018.jpg");
  text::SchluesselListe erwartet;
  erwartet.Fuege("NI_2018_1000_0007_013");
  erwartet.Fuege(Ansi("ZÜ_2018_1000_0007_016"));
  // What the name of the last file turns into in a message must not match it.
  erwartet.Fuege("N?_2018_0999_0007_017");
  protocol::Protokoll p;
  p.VerzeichnisName = Ansi(v.Pfad);
  PruefeDateienOhneListenEintrag(p, DokumentArt::daFoto, v.Pfad, erwartet);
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

TEST(Verzeichnisinhalt, FindsNamesWithoutCaseOnlyWhenTheyConvertExactly) {
  const Verzeichnisinhalt inhalt(
      {"NI_2018_1000_0007_013.TIF", "ZÜ_1.jpg", "N\xFF_1.jpg", "Ωmega.jpg"});
  EXPECT_TRUE(inhalt.Enthaelt("ni_2018_1000_0007_013.tif"));
  EXPECT_TRUE(inhalt.Enthaelt(Ansi("zÜ_1.JPG")));
  EXPECT_FALSE(inhalt.Enthaelt(Ansi("zü_1.jpg")));
  EXPECT_FALSE(inhalt.Enthaelt("N?_1.jpg"));
  EXPECT_FALSE(inhalt.Enthaelt("?mega.jpg"));
  EXPECT_FALSE(inhalt.Enthaelt("NI_2018_1000_0007_013.TIFF"));
  EXPECT_EQ(ExakteAnsiForm("ZÜ"), Ansi("ZÜ"));
  EXPECT_EQ(ExakteAnsiForm("N\xFF"), "");
}

}  // namespace
}  // namespace vk::documents
