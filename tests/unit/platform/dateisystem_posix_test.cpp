// The file system with what only POSIX systems have: FIFOs, devices, sockets, symbolic links,
// permissions and names that are any bytes.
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

#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "posix_hilfen.h"
#include "testhilfen.h"

namespace vk::platform {
namespace {

// Drives the reading, atomic writing and listing functions of the platform layer against real
// FIFOs, devices, links, sockets and permission bits. Most tests set up their entries in a
// temporary directory with plain POSIX or std::filesystem calls, run one function and then look at
// the result or expect a PlattformFehler. Tests that rely on denied access hold a
// test::OhneRootRechte during the call, because root passes over permission bits.
TEST(Dateisystem, ReadingRefusesAFifoWithoutBlocking) {
  test::TempVerzeichnis tmp;
  const std::string fifo = tmp.Datei("fifo.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No writer has the FIFO open, so a plain blocking open for reading would wait forever: a
  // regression shows as a hanging test, not as a failed one.
  EXPECT_THROW(LiesDatei(fifo), PlattformFehler);
}

// On Linux, each write to /dev/full fails with ENOSPC, which gives a full disk without filling
// one.
TEST(Dateisystem, AtomicWriteToAFullDeviceFails) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(SchreibeDateiAtomar("/dev/full", "x"), PlattformFehler);
}

TEST(Dateisystem, ReplacingAFileKeepsItsPermissions) {
  test::TempVerzeichnis tmp;
  for (const mode_t modus : {0600, 0640, 0604}) {
    const auto datei = tmp.Schreibe("p.txt", "alt");
    // chmod sets the mode exactly, whereas a mode given at creation would be reduced by the umask.
    ASSERT_EQ(::chmod(datei.c_str(), modus), 0);
    SchreibeDateiAtomar(datei, "neu");
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 07777, modus);
    EXPECT_EQ(LiesDatei(datei), "neu");
  }
}

TEST(Dateisystem, AWritableFileInADirectoryClosedToNewFilesIsWrittenInPlace) {
  test::TempVerzeichnis tmp;
  const auto verzeichnis = tmp.Unterverzeichnis("zu");
  // The old content is longer than the new one, so a write in place that did not truncate would
  // leave its tail behind "neu".
  const auto datei = tmp.Schreibe("zu/p.txt", "alter, langer Inhalt");
  ASSERT_EQ(::chmod(datei.c_str(), 0666), 0);
  // Without write permission on the directory no temporary file can be created beside the target
  // and renamed over it; the file itself stays writable.
  ASSERT_EQ(::chmod(verzeichnis.c_str(), 0555), 0);
  {
    const test::OhneRootRechte ohneRoot;
    EXPECT_NO_THROW(SchreibeDateiAtomar(datei, "neu"));
    // There is no existing file to write into here, so the closed directory makes the call fail.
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
  // A relative target is resolved from the directory of the link, not from the working directory.
  // Renaming a new file over the link's own path would turn the link into a regular file and leave
  // "alt" in echt.txt.
  std::filesystem::create_symlink("echt.txt", verweis);
  SchreibeDateiAtomar(verweis, "neu");
  EXPECT_TRUE(std::filesystem::is_symlink(verweis));
  EXPECT_EQ(LiesDatei(ziel), "neu");
}

TEST(Dateisystem, WritingAFifoFailsWithoutReaderAndWaitsForASlowOne) {
  test::TempVerzeichnis tmp;
  const std::string fifo = tmp.Datei("ausgabe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // With no reader, a blocking open for writing would hang, so the call has to notice this and
  // throw.
  EXPECT_THROW(SchreibeDateiAtomar(fifo, "x"), PlattformFehler);

  // More than a pipe holds, to a reader that takes its time.
  const std::string inhalt(1 << 20, 'p');
  // The reader must exist before the write starts. The 1048576 bytes exceed the 65536 a Linux pipe
  // holds by default, so the writer has to wait for space and go on after partial writes.
  test::FifoLeser leser(fifo, true);
  EXPECT_NO_THROW(SchreibeDateiAtomar(fifo, inhalt));
  const std::string gelesen = leser.Ende();
  EXPECT_EQ(gelesen.size(), inhalt.size());
  // The data must go through the FIFO; replacing it by a regular file would cut off its reader.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Beside the regular files (ListingYieldsVisibleRegularFilesSortedWithoutCase): links to files
// count, names are any bytes, and FIFOs, sockets, broken and looping links are left out.
TEST(Dateisystem, ListingTakesLinksToFilesAndAnyBytesAndSkipsSpecialFiles) {
  test::TempVerzeichnis tmp;
  tmp.Schreibe("b.jpg", "");
  tmp.Schreibe("name\xFF.jpg", "");  // not valid UTF-8
  ASSERT_EQ(::mkfifo(tmp.Datei("fifo.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink(tmp.Datei("b.jpg"), tmp.Datei("link.jpg"));
  std::filesystem::create_symlink(tmp.Datei("fehlt"), tmp.Datei("kaputt.jpg"));
  // A link to itself, so following it fails with ELOOP.
  std::filesystem::create_symlink(tmp.Datei("schleife.jpg"), tmp.Datei("schleife.jpg"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const std::string sockPfad = tmp.Datei("s.jpg");
  // sun_path is a short fixed array. If the path does not fit, the socket is left out and the
  // expected list stays the same; the strict comparison keeps room for the closing NUL.
  if (sock >= 0 && sockPfad.size() < sizeof(adresse.sun_path)) {
    std::copy(sockPfad.begin(), sockPfad.end(), adresse.sun_path);
    (void)::bind(sock, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse));
  }
  const auto namen = ListeVerzeichnis(tmp.Pfad().string());
  if (sock >= 0) ::close(sock);
  const std::vector<std::string> erwartet = {"b.jpg", "link.jpg", "name\xFF.jpg"};
  EXPECT_EQ(namen, erwartet);
}

// A link to a folder could lead in circles or out of the delivery: the folder listing of a
// delivery search takes no link, nor a FIFO.
TEST(Dateisystem, SubfolderListingTakesNoLinksNorSpecialFiles) {
  test::TempVerzeichnis tmp;
  tmp.Unterverzeichnis("fotos");
  ASSERT_EQ(::mkfifo(tmp.Datei("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory_symlink(tmp.Pfad(), tmp.Datei("zurueck"));
  // Its target is a real folder, so being a link is the one reason to leave it out.
  std::filesystem::create_directory_symlink(tmp.Datei("fotos"), tmp.Datei("bilder"));
  std::filesystem::create_symlink(tmp.Datei("fehlt"), tmp.Datei("kaputt"));
  const Namensliste namen = ListeUnterverzeichnisNamen(tmp.Pfad().string());
  std::vector<std::string> gefunden;
  for (std::size_t i = 0; i < namen.size(); ++i) gefunden.emplace_back(namen[i]);
  EXPECT_EQ(gefunden, (std::vector<std::string>{"fotos"}));
}

TEST(Dateisystem, UnreadableDirectoryListsAsEmpty) {
  test::TempVerzeichnis tmp;
  const auto verz = tmp.Unterverzeichnis("zu");
  tmp.Schreibe("zu/a.jpg", "");
  ::chmod(verz.c_str(), 0);
  // Taken after the file is written and the mode set to 0. The directory does hold a.jpg, so the
  // empty list comes from the denied access, which must not throw.
  const test::OhneRootRechte ohneRoot;
  EXPECT_TRUE(ListeVerzeichnis(verz).empty());
}

}  // namespace
}  // namespace vk::platform
