// Directory scans meeting what only POSIX systems have: FIFOs, sockets, broken and looping links,
// directories without permission.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "documents/dateinamen.h"
#include "posix_hilfen.h"
#include "testhilfen.h"
#include "verzeichnis_hilfen.h"

namespace vk::documents {
namespace {

using test::Ansi;

// One log and one returned text are checked per case: the text must name the directory and the log
// must stay empty.
TEST(PruefeDateinamenFormat, AnEmptyOrUnlistableDirectoryHasNoFiles) {
  Verzeichnis v;
  // Nothing here is a visible regular file, and nothing is opened.
  v.Tmp.Unterverzeichnis("Fotos Süd/NI_2018_1000_0007_013.jpg");
  // The leading dot alone keeps this one out, since .jpg is an allowed extension for photos.
  v.Datei(".versteckt.jpg");
  ASSERT_EQ(::mkfifo((v.Pfad + "NI_2018_1000_0007_014.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink(v.Pfad + "fehlt", v.Pfad + "kaputt.jpg");
  // The link names itself, so following it ends in an error instead of at a file.
  std::filesystem::create_symlink(v.Pfad + "schleife.jpg", v.Pfad + "schleife.jpg");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const std::string sockPfad = v.Pfad + "s.jpg";
  // The strict comparison leaves room for the terminating zero, which the value-initialised
  // structure already holds.
  ASSERT_LT(sockPfad.size(), sizeof(adresse.sun_path));
  std::copy(sockPfad.begin(), sockPfad.end(), adresse.sun_path);
  // Binding is what creates the entry s.jpg in the directory; no listening is needed.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);

  const std::string datei = v.Tmp.Schreibe("liste.csv", "x");
  // A directory with unsuitable entries only, a missing one and a path that runs through a regular
  // file all give the same text.
  const std::string faelle[] = {v.Pfad, v.Tmp.Pfad().string() + "/fehlt/", datei + "/"};
  for (const auto& verzeichnis : faelle) {
    protocol::Protokoll p;
    EXPECT_EQ(Format(p, DokumentArt::daFoto, verzeichnis),
              Ansi("Keine Dateien im Verzeichnis " + verzeichnis))
        << verzeichnis;
    EXPECT_TRUE(p.ErgebnisListe.empty());
    // With an empty list, a file found here would be logged as lacking its entry.
    PruefeDateienOhneListenEintrag(p, DokumentArt::daFoto, verzeichnis, {});
    EXPECT_TRUE(p.ErgebnisListe.empty());
  }
  ::close(sock);
}

TEST(PruefeDateinamenFormat, ADirectoryWithoutPermissionListsAsEmpty) {
  Verzeichnis v;
  v.Datei("bild.jpg");
  ::chmod(v.Pfad.c_str(), 0);
  // Root may list a directory whatever its mode, so this object has to exist before the scan.
  // Declared after v, it is destroyed before v.
  const test::OhneRootRechte ohneRoot;
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad), Ansi("Keine Dateien im Verzeichnis " + v.Pfad));
  EXPECT_TRUE(p.ErgebnisListe.empty());
}

// A name is any bytes on POSIX systems: one that is not UTF-8 is shown with "?".
TEST(PruefeDateinamenFormat, NamesThatAreNotUtf8AreShownWithQuestionMarks) {
  Verzeichnis v;
  // One correct name is needed to get the count with examples; with none, the text would say that
  // all files are wrong.
  v.Datei("NI_2018_1000_0007_001.jpg");
  v.Datei("c\xFF.jpg");
  v.Datei("x\xFE.jpg");
  protocol::Protokoll p;
  EXPECT_EQ(Format(p, DokumentArt::daFoto, v.Pfad),
            Ansi("2 Dateiname(n) im falschen Format, Beispiel(e) c?.jpg; x?.jpg; Beispiel für "
                 "richtiges Format: NI_2018_1000_0007_013.jpg"));
}

}  // namespace
}  // namespace vk::documents
