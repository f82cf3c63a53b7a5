// Hostile inputs through the real velaskanter-cli, built at run time in a temporary directory:
// binary and huge files, foreign encodings, bytes without a Windows-1252 character, special
// entries in document directories, FIFOs and directories where files are expected, unreadable
// files and protocol targets that cannot be written. Every run must end within seconds with a
// finding or a clear message and its exit status.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "testhilfen.h"
#include "text/ansi.h"

namespace {

namespace fs = std::filesystem;
using vk::test::Ansi;
using vk::test::TempVerzeichnis;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizer = true;
#else
constexpr bool kSanitizer = false;
#endif
#else
constexpr bool kSanitizer = false;
#endif

/// Seconds a run may take; the sanitizers make the large file several times slower.
constexpr int kFrist = 20;
constexpr int kFristGross = kSanitizer ? 60 : 30;

/// The account a run without privileges uses when the tests run as root.
constexpr uid_t kNiemand = 65534;

/// The exit status of a child that could not give up its privileges.
constexpr int kOhneRechteUnmoeglich = 125;

struct Lauf {
  int Status = -1;
  /// Standard output, at most its first kAusgabeMax bytes.
  std::string Ausgabe;
  std::uintmax_t AusgabeGroesse = 0;
  std::string Fehler;
  double Sekunden = 0;
};

constexpr std::size_t kAusgabeMax = std::size_t{1} << 20;

std::string Lies(const fs::path& pfad, std::size_t max = std::string::npos) {
  std::ifstream datei(pfad, std::ios::binary);
  std::string inhalt;
  char puffer[1 << 16];
  while (inhalt.size() < max && datei.read(puffer, sizeof(puffer)).gcount() > 0) {
    inhalt.append(puffer, static_cast<std::size_t>(datei.gcount()));
  }
  if (inhalt.size() > max) inhalt.resize(max);
  return inhalt;
}

/// Runs the program in verzeichnis. ohneRechte: as root, the child takes the account nobody
/// before it starts the program, so that permissions apply.
Lauf Starte(const fs::path& verzeichnis, const std::vector<std::string>& argumente,
            bool ohneRechte = false, int frist = kFrist) {
  const TempVerzeichnis ausgaben;
  const fs::path aus = ausgaben.Pfad() / "stdout";
  const fs::path err = ausgaben.Pfad() / "stderr";
  std::string programm = VK_CLI;
  std::vector<std::string> kopien = argumente;
  std::vector<char*> argv = {programm.data()};
  for (auto& a : kopien) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int fdAus = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int fdEin = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const bool wechseln = ohneRechte && ::geteuid() == 0;

  const auto anfang = std::chrono::steady_clock::now();
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::dup2(fdEin, 0);
    ::dup2(fdAus, 1);
    ::dup2(fdErr, 2);
    if (wechseln &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNiemand) != 0 || ::setuid(kNiemand) != 0)) {
      ::_exit(kOhneRechteUnmoeglich);
    }
    if (::chdir(verzeichnis.c_str()) != 0) ::_exit(126);
    ::execv(programm.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fdAus);
  ::close(fdErr);
  ::close(fdEin);
  Lauf lauf;
  int status = 0;
  const auto ende = anfang + std::chrono::seconds(frist);
  while (::waitpid(kind, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > ende) {
      ::kill(kind, SIGKILL);
      ::waitpid(kind, &status, 0);
      ADD_FAILURE() << "the run did not end within " << frist << " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  lauf.Sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  lauf.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  lauf.Ausgabe = Lies(aus, kAusgabeMax);
  lauf.AusgabeGroesse = fs::file_size(aus);
  lauf.Fehler = Lies(err);
  return lauf;
}

std::string Utf8(std::string_view ansi) { return vk::text::AnsiNachUtf8(ansi); }

/// The lines joined with CR LF, as a Windows list is written.
std::string Datei(const std::vector<std::string>& zeilen) {
  std::string inhalt;
  for (const auto& z : zeilen) inhalt += z + "\r\n";
  return inhalt;
}

/// The protocol as standard output shows it: the lines (Windows-1252) in UTF-8, each ended by LF.
std::string Ausgabe(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const auto& z : zeilen) text += Utf8(z) + "\n";
  return text;
}

const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

std::string DateiKopf(std::string_view name) {
  return Ansi("Fehlerprotokoll für Datei ") + std::string(name);
}

const std::string kKatalogKopf =
    "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;Rechts;"
    "RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;Kommentar;"
    "Bearbeiter;Datum";

/// A catalogue row that passes every rule; sichtbar, kommentar and datum replace those fields.
std::string Katalogzeile(int stelle, std::string_view sichtbar = "gut",
                         std::string_view kommentar = "Pfosten mit Keilsteinen",
                         std::string_view datum = "12.06.2023") {
  return Ansi("NW 2023/1047;" + std::to_string(stelle) +
              ";;Pfostengrube;;Römische Kaiserzeit;;;352410,2;352411,6;5712340,5;5712341,7;54,20;"
              "53,85;Planum 1;;") +
         std::string(sichtbar) + ";1-1;" + std::string(kommentar) + ";Anna Schmidt;" +
         std::string(datum);
}

const std::string kFotoKopf = "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar";

std::string Fotozeile(int stelle, int position) {
  return "NW 2023/1047;" + std::to_string(stelle) + ";" + std::to_string(position) +
         ";Anna Schmidt;12.06.2023;Planum";
}

/// A MIF header of the feature catalogue layout with one polygon.
std::string KatalogMIF() {
  std::vector<std::string> zeilen = {
      "Version 300", "Charset \"WindowsLatin1\"", "Delimiter \",\"",
      "CoordSys Earth Projection 8, 104, \"m\", 9, 0, 0.9996, 500000, 0", "Columns 21"};
  std::string_view kopf = kKatalogKopf;
  while (!kopf.empty()) {
    const auto semikolon = kopf.find(';');
    zeilen.push_back("  " + std::string(kopf.substr(0, semikolon)) + " Char(20)");
    kopf.remove_prefix(semikolon == std::string_view::npos ? kopf.size() : semikolon + 1);
  }
  for (const char* z : {"Data", "", "Region  1", "  4", "3500000 5600000", "3500010 5600000",
                        "3500010 5600010", "3500000 5600000"}) {
    zeilen.emplace_back(z);
  }
  return Datei(zeilen);
}

void Fifo(const std::string& pfad) { ASSERT_EQ(::mkfifo(pfad.c_str(), 0600), 0) << pfad; }

void Socket(const std::string& pfad) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  ASSERT_LT(pfad.size(), sizeof(adresse.sun_path));
  std::memcpy(adresse.sun_path, pfad.c_str(), pfad.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)), 0) << pfad;
  ::close(fd);
}

/// The first n lines of a text, each with its LF.
std::string ErsteZeilen(const std::string& text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos != std::string::npos; ++i) {
    pos = text.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  return text.substr(0, pos);
}

// Binary content: the checks report what they see, whatever the bytes.
TEST(Feindlich, BinaryFilesGetFindings) {
  TempVerzeichnis tmp;
  std::string bytes;
  std::uint32_t zustand = 12345;
  for (int i = 0; i < (1 << 18); ++i) {
    zustand = zustand * 1103515245u + 12345u;
    const auto b = static_cast<char>(zustand >> 24);
    bytes.push_back(b == '\x1A' ? '\0' : b);  // Ctrl-Z would end the file early
  }
  tmp.Schreibe("bin.csv", bytes);
  tmp.Schreibe("bin.mif", bytes);
  tmp.Schreibe("bin.mid", bytes);
  struct Fall {
    std::vector<std::string> Argumente;
    std::string Anfang;
    std::string Enthaelt;
  };
  const std::string kopf = Utf8(DateiKopf("bin.csv")) + "\n" + kAufbau + "\n\n";
  const Fall faelle[] = {
      {{"--stellenkatalog", "bin.csv"},
       kopf,
       "\nKopfzeile von bin.csv: Aktivitaet erwartet, aber "},
      {{"--stellenkatalog", "bin.mif"},
       Utf8(DateiKopf("bin.mif")) + "\n" + kAufbau +
           "\n\nKeine CoordSys-Zeile in Mif-Datei gefunden\n",
       "\nMindestens 6 Felder pro csv-Zeile erwartet"},
      {{"--funddaten", "bin.csv"}, Utf8(DateiKopf("bin.csv")) + "\n", ""},
      {{"--fotoliste", "bin.csv"}, kopf, "\nKopfzeile von bin.csv: Aktivitaet erwartet, aber "},
      {{"--fundabbildungen", "bin.csv"}, kopf, ""},
  };
  for (const auto& fall : faelle) {
    std::vector<std::string> argumente = {"--heute", "15.12.2026"};
    argumente.insert(argumente.end(), fall.Argumente.begin(), fall.Argumente.end());
    const Lauf lauf = Starte(tmp.Pfad(), argumente);
    EXPECT_EQ(lauf.Status, 1) << fall.Argumente[1] << "\n" << lauf.Fehler;
    EXPECT_EQ(lauf.Fehler, "") << fall.Argumente[1];
    EXPECT_EQ(lauf.Ausgabe.substr(0, fall.Anfang.size()), fall.Anfang) << fall.Argumente[1];
    EXPECT_NE(lauf.Ausgabe.find(fall.Enthaelt), std::string::npos) << fall.Argumente[1];
  }
}

// One line of 200 MB, most of it separators: the header finding for the catalogue echoes the
// line; the find data need two lines.
TEST(Feindlich, A200MegabyteSingleLine) {
  TempVerzeichnis tmp;
  constexpr std::size_t kGroesse = std::size_t{200} << 20;
  {
    std::ofstream datei(tmp.Datei("gross.csv"), std::ios::binary);
    std::string stueck;
    for (std::size_t i = 0; i < (1 << 19); ++i) stueck += "x;";
    datei << "Aktivitaet;";
    std::size_t geschrieben = 11;
    while (geschrieben + stueck.size() < kGroesse) {
      datei << stueck;
      geschrieben += stueck.size();
    }
    datei << std::string(kGroesse - geschrieben, 'x');
    ASSERT_TRUE(datei.good());
  }

  const Lauf katalog = Starte(tmp.Pfad(), {"--stellenkatalog", "gross.csv"}, false, kFristGross);
  EXPECT_EQ(katalog.Status, 1) << katalog.Fehler;
  EXPECT_EQ(katalog.Fehler, "");
  const std::string anfang = Utf8(DateiKopf("gross.csv")) + "\n" + kAufbau +
                             "\n\nKopfzeile von gross.csv: StellenNr erwartet, aber x gefunden.\n";
  const std::string zeilenanfang = anfang + "Aktivitaet;x;x;x;";
  EXPECT_EQ(katalog.Ausgabe.substr(0, zeilenanfang.size()), zeilenanfang);
  EXPECT_EQ(katalog.AusgabeGroesse, anfang.size() + kGroesse + 1);
  EXPECT_LT(katalog.Sekunden, kFristGross);

  const Lauf funde = Starte(tmp.Pfad(), {"--funddaten", "gross.csv"}, false, kFristGross);
  EXPECT_EQ(funde.Status, 1) << funde.Fehler;
  EXPECT_EQ(funde.Fehler, "");
  EXPECT_EQ(funde.Ausgabe, Ausgabe({DateiKopf("gross.csv"), kAufbau, "",
                                    "Fund/Proben-Datei mit mindestens 2 Zeilen erwartet."}));
}

// A NUL byte is an ordinary byte: it neither ends the line nor hides the fault after it.
TEST(Feindlich, NulBytesDoNotEndALine) {
  TempVerzeichnis tmp;
  const std::string zeile = Katalogzeile(1, "gut", std::string("Pfosten\0mit", 11), "99.99.2023");
  tmp.Schreibe("nul.csv", Datei({kKatalogKopf, zeile}));
  const Lauf lauf = Starte(tmp.Pfad(), {"--heute", "15.12.2026", "--stellenkatalog", "nul.csv"});
  EXPECT_EQ(lauf.Status, 1) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler, "");
  EXPECT_EQ(lauf.Ausgabe, Ausgabe({DateiKopf("nul.csv"), kAufbau, "",
                                   Ansi("Ungültiger Eintrag in Feld Datum: 99.99.2023"), zeile}));
}

// Files in UTF-16 or with a UTF-8 byte-order mark are read as the Windows-1252 bytes they are:
// the header row does not fit. Standard error explains the encoding.
TEST(Feindlich, ForeignEncodingsGetAHeaderFinding) {
  TempVerzeichnis tmp;
  const std::string katalog = Datei({kKatalogKopf, Katalogzeile(1)});
  std::string utf16 = "\xFF\xFE";
  for (const char c : katalog) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  tmp.Schreibe("utf16.csv", utf16);
  tmp.Schreibe("bom.csv", "\xEF\xBB\xBF" + Datei({kKatalogKopf, Katalogzeile(1, "sehr gut")}));

  const Lauf sechzehn = Starte(tmp.Pfad(), {"--stellenkatalog", "utf16.csv"});
  EXPECT_EQ(sechzehn.Status, 1) << sechzehn.Fehler;
  EXPECT_EQ(sechzehn.Fehler.rfind(
                "Hinweis zu utf16.csv: Die Datei ist in UTF-16 (Unicode, Little Endian) "
                "gespeichert",
                0),
            0u)
      << sechzehn.Fehler;
  // The first field: the mark, then letters each followed by a NUL, the last NUL trimmed.
  std::string feld = "\xFF\xFE";
  for (const char c : std::string_view("Aktivitaet")) feld += std::string{c, '\0'};
  feld.pop_back();
  EXPECT_EQ(ErsteZeilen(sechzehn.Ausgabe, 4),
            Ausgabe({DateiKopf("utf16.csv"), kAufbau, "",
                     "Kopfzeile von utf16.csv: Aktivitaet erwartet, aber " + feld + " gefunden."}));

  const Lauf bom = Starte(tmp.Pfad(), {"--heute", "15.12.2026", "--stellenkatalog", "bom.csv"});
  EXPECT_EQ(bom.Status, 1) << bom.Fehler;
  EXPECT_EQ(bom.Fehler.rfind("Hinweis zu bom.csv: Die Datei ist in UTF-8 mit Byte-Order-Mark", 0),
            0u)
      << bom.Fehler;
  EXPECT_EQ(bom.Ausgabe, Ausgabe({DateiKopf("bom.csv"), kAufbau, "",
                                  "Kopfzeile von bom.csv: Aktivitaet erwartet, aber \xEF\xBB\xBF"
                                  "Aktivitaet gefunden.",
                                  "\xEF\xBB\xBF" + kKatalogKopf}));
}

// The five bytes Windows-1252 leaves undefined come out as U+0081, U+008D, U+008F, U+0090 and
// U+009D and go back into the saved protocol as the bytes they were.
TEST(Feindlich, UndefinedWindows1252BytesRoundTrip) {
  TempVerzeichnis tmp;
  const std::string undefiniert = "\x81\x8D\x8F\x90\x9D";
  const std::string zeile = Katalogzeile(1, undefiniert);
  tmp.Schreibe("undef.csv", Datei({kKatalogKopf, zeile}));
  const Lauf lauf = Starte(tmp.Pfad(), {"--heute", "15.12.2026", "--stellenkatalog", "undef.csv",
                                        "--protokoll", "protokoll"});
  EXPECT_EQ(lauf.Status, 1) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler, "");
  const std::vector<std::string> protokoll = {
      DateiKopf("undef.csv"), kAufbau, "",
      "Feldinhalt im Feld Sichtbar: " + undefiniert +
          Ansi(", erlaubt sind jedoch nur: sehr gut, gut, mäßig, schlecht"),
      zeile};
  EXPECT_EQ(lauf.Ausgabe, Ausgabe(protokoll));
  EXPECT_NE(lauf.Ausgabe.find("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"), std::string::npos);
  EXPECT_EQ(Lies(tmp.Datei("protokoll.txt")), Datei(protokoll));
}

// A photo directory whose listed names are a subdirectory, a FIFO, a socket, a broken and a
// looping link: none of them is a photo. A link to a photo is one; a name that is not UTF-8 is
// reported with "?" for the byte.
TEST(Feindlich, SpecialEntriesInADocumentDirectory) {
  TempVerzeichnis tmp;
  tmp.Schreibe("katalog.csv", Datei({kKatalogKopf, Katalogzeile(1), Katalogzeile(2)}));
  std::vector<std::string> liste = {kFotoKopf, Fotozeile(1, 1), Fotozeile(1, 2)};
  for (int position = 1; position <= 5; ++position) liste.push_back(Fotozeile(2, position));
  tmp.Schreibe("fotos.csv", Datei(liste));
  tmp.Unterverzeichnis("Fotos");
  tmp.Schreibe("Fotos/NW_2023_1047_0001_001.jpg", "jpeg");
  tmp.Schreibe("echt.jpg", "jpeg");
  fs::create_symlink("../echt.jpg", tmp.Datei("Fotos/NW_2023_1047_0001_002.jpg"));
  tmp.Unterverzeichnis("Fotos/NW_2023_1047_0002_001.jpg");
  Fifo(tmp.Datei("Fotos/NW_2023_1047_0002_002.jpg"));
  Socket(tmp.Datei("Fotos/NW_2023_1047_0002_003.jpg"));
  fs::create_symlink("fehlt.jpg", tmp.Datei("Fotos/NW_2023_1047_0002_004.jpg"));
  fs::create_symlink("NW_2023_1047_0002_005.jpg", tmp.Datei("Fotos/NW_2023_1047_0002_005.jpg"));
  tmp.Schreibe("Fotos/NW_2023_1047_0002_00\xFF.jpg", "jpeg");

  const Lauf lauf = Starte(tmp.Pfad(), {"--heute", "15.12.2026", "--stellenkatalog", "katalog.csv",
                                        "--fotoliste", "fotos.csv", "--fotoverzeichnis", "Fotos"});
  EXPECT_EQ(lauf.Status, 1) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler, "");
  std::vector<std::string> erwartet = {Ansi("Fehlerprotokoll für Verzeichnis Fotos/")};
  for (int position = 1; position <= 5; ++position) {
    erwartet.emplace_back();
    erwartet.push_back("Fotodatei NW_2023_1047_0002_00" + std::to_string(position) +
                       ".JPG;.TIF;.TIFF; aus Liste nicht gefunden.");
  }
  erwartet.emplace_back();
  erwartet.emplace_back("Kein Listen-Eintrag zu Fotodatei: NW_2023_1047_0002_00?.jpg");
  EXPECT_EQ(lauf.Ausgabe, Ausgabe(erwartet));
}

// A FIFO, a device, a socket or a directory where a file is expected ends the run at once with a
// message, or is a finding where the checks expect a directory or a MID file.
TEST(Feindlich, SpecialFilesWhereAFileIsExpected) {
  TempVerzeichnis tmp;
  const std::string katalog = Datei({kKatalogKopf, Katalogzeile(1)});
  tmp.Schreibe("k.csv", katalog);
  tmp.Schreibe("f.csv", Datei({kFotoKopf, Fotozeile(1, 1)}));
  Fifo(tmp.Datei("fifo.csv"));
  Fifo(tmp.Datei("fifo.mif"));
  Fifo(tmp.Datei("fifo"));
  Socket(tmp.Datei("sock.csv"));
  fs::create_symlink("/dev/zero", tmp.Datei("zero.csv"));
  tmp.Unterverzeichnis("ordner.csv");
  tmp.Schreibe("daten.mif", KatalogMIF());
  Fifo(tmp.Datei("daten.MID"));
  tmp.Schreibe("zweite.mif", KatalogMIF());
  tmp.Unterverzeichnis("zweite.mid");
  tmp.Unterverzeichnis("listen");
  Fifo(tmp.Datei("listen/Liste_ZOR-Datierungen.csv"));
  fs::create_symlink("schleife", tmp.Datei("schleife"));

  const auto nichtLesbar = [](std::string_view name) {
    return Ansi("Datei " + std::string(name) +
                " kann nicht gelesen werden: keine gewöhnliche Datei");
  };
  const auto keinVerzeichnis = [](std::string_view angabe) {
    return Ausgabe({Ansi("Fehlerprotokoll für Verzeichnis ") + std::string(angabe), "",
                    "Angabe im Feld Verzeichnis ist kein Verzeichnisname."});
  };
  struct Fall {
    std::vector<std::string> Argumente;
    int Status;
    std::string Ausgabe;
    std::string Fehler;
  };
  const Fall faelle[] = {
      {{"--stellenkatalog", "fifo.csv"}, 2, "", nichtLesbar("fifo.csv")},
      {{"--stellenkatalog", "zero.csv"}, 2, "", nichtLesbar("zero.csv")},
      {{"--stellenkatalog", "sock.csv"}, 2, "", nichtLesbar("sock.csv")},
      {{"--fotoliste", "fifo.csv"}, 2, "", nichtLesbar("fifo.csv")},
      {{"--funddaten", "fifo.mif"}, 2, "", nichtLesbar("fifo.mif")},
      {{"--stellenkatalog", "daten.mif"}, 2, "", nichtLesbar("daten.MID")},
      {{"--stellenkatalog", "k.csv", "--begriffslisten", "listen"},
       2,
       "",
       nichtLesbar("listen/Liste_ZOR-Datierungen.csv")},
      {{"--stellenkatalog", "k.csv", "--begriffslisten", "k.csv"},
       2,
       "",
       "Datei k.csv/Liste_ZOR-Datierungen.csv nicht gefunden."},
      {{"--stellenkatalog", "ordner.csv"},
       2,
       "",
       Ansi("ordner.csv - Datei lässt sich nicht öffnen")},
      {{"--stellenkatalog", "zweite.mif"},
       1,
       Ausgabe({DateiKopf("zweite.MID"), kAufbau, "", "MID-Datei zur MIF-Datei nicht gefunden."}),
       ""},
      {{"--fotoliste", "f.csv", "--fotoverzeichnis", "fifo"}, 1, keinVerzeichnis("fifo"), ""},
      {{"--fotoliste", "f.csv", "--fotoverzeichnis", "schleife"},
       1,
       keinVerzeichnis("schleife"),
       ""},
  };
  for (const auto& fall : faelle) {
    std::vector<std::string> argumente = {"--heute", "15.12.2026"};
    argumente.insert(argumente.end(), fall.Argumente.begin(), fall.Argumente.end());
    const Lauf lauf = Starte(tmp.Pfad(), argumente);
    const std::string name = fall.Argumente[1] + " " + fall.Argumente.back();
    EXPECT_EQ(lauf.Status, fall.Status) << name;
    EXPECT_EQ(lauf.Ausgabe, fall.Ausgabe) << name;
    EXPECT_EQ(lauf.Fehler, fall.Fehler.empty() ? "" : Utf8(fall.Fehler) + "\n") << name;
  }
}

// A file the user may not read ends the run with the system's reason. As root the run takes the
// account nobody, for whom the permissions hold.
TEST(Feindlich, AFileWithoutReadPermission) {
  TempVerzeichnis tmp;
  const std::string datei = tmp.Schreibe("geheim.csv", Datei({kKatalogKopf, Katalogzeile(1)}));
  ASSERT_EQ(::chmod(datei.c_str(), 0), 0);
  const Lauf lauf = Starte(tmp.Pfad(), {"--stellenkatalog", "geheim.csv"}, true);
  if (lauf.Status == kOhneRechteUnmoeglich) GTEST_SKIP() << "cannot run without privileges";
  EXPECT_EQ(lauf.Status, 2);
  EXPECT_EQ(lauf.Ausgabe, "");
  EXPECT_EQ(lauf.Fehler, "Datei geheim.csv kann nicht gelesen werden: Zugriff verweigert\n");
}

// A protocol that cannot be written: the protocol is printed all the same, the reason goes to
// standard error, the exit status is 2, and an existing file stays as it was.
TEST(Feindlich, ProtocolTargetsThatCannotBeWritten) {
  TempVerzeichnis tmp;
  tmp.Schreibe("k.csv", Datei({kKatalogKopf, Katalogzeile(1)}));
  tmp.Unterverzeichnis("gesperrt");
  tmp.Schreibe("gesperrt/p.txt", "alt");
  ASSERT_EQ(::chmod(tmp.Datei("gesperrt").c_str(), 0555), 0);
  Fifo(tmp.Datei("leitung"));
  const std::vector<std::string> basis = {"--heute", "15.12.2026", "--stellenkatalog", "k.csv"};
  const Lauf ohne = Starte(tmp.Pfad(), basis);
  ASSERT_EQ(ohne.Status, 0) << ohne.Ausgabe << ohne.Fehler;

  struct Fall {
    std::string Ziel;
    std::string Grund;
    bool OhneRechte;
  };
  std::vector<Fall> faelle = {
      {"fehlt/p.txt", "Datei oder Verzeichnis nicht gefunden", false},
      {"gesperrt/p.txt", "Zugriff verweigert", true},
      {"gesperrt/p", "Zugriff verweigert", true},
      {"leitung", "Gerät oder Adresse nicht vorhanden", false},
  };
  if (fs::exists("/dev/full")) {
    faelle.push_back({"/dev/full", "Kein freier Speicherplatz auf dem Gerät", false});
  }
  for (const auto& fall : faelle) {
    std::vector<std::string> argumente = basis;
    argumente.insert(argumente.end(), {"--protokoll", fall.Ziel});
    const Lauf lauf = Starte(tmp.Pfad(), argumente, fall.OhneRechte);
    if (lauf.Status == kOhneRechteUnmoeglich) continue;
    const std::string ziel = fall.Ziel == "gesperrt/p" ? "gesperrt/p.txt" : fall.Ziel;
    EXPECT_EQ(lauf.Status, 2) << fall.Ziel;
    EXPECT_EQ(lauf.Ausgabe, ohne.Ausgabe) << fall.Ziel;
    EXPECT_EQ(lauf.Fehler, "Datei " + ziel + " kann nicht geschrieben werden: " + fall.Grund + "\n")
        << fall.Ziel;
  }
  EXPECT_EQ(Lies(tmp.Datei("gesperrt/p.txt")), "alt");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Datei("gesperrt")), fs::directory_iterator()),
            1);
  EXPECT_FALSE(fs::exists("/dev/full.txt"));
  EXPECT_TRUE(fs::is_fifo(tmp.Datei("leitung")));
}

// A FIFO with a reader gets the whole protocol as a file would hold it.
TEST(Feindlich, AProtocolIntoAFifoReachesItsReader) {
  TempVerzeichnis tmp;
  std::vector<std::string> zeilen = {kKatalogKopf};
  // Enough faulty rows for a protocol larger than a pipe holds.
  for (int stelle = 1; stelle <= 2000; ++stelle) {
    zeilen.push_back(Katalogzeile(stelle, "gut", "Pfosten", "31.02.2023"));
  }
  tmp.Schreibe("k.csv", Datei(zeilen));
  const std::string fifo = tmp.Datei("leitung");
  Fifo(fifo);
  vk::test::FifoLeser leser(fifo, false);
  const Lauf lauf = Starte(
      tmp.Pfad(), {"--heute", "15.12.2026", "--stellenkatalog", "k.csv", "--protokoll", "leitung"});
  const std::string gelesen = leser.Ende();
  EXPECT_EQ(lauf.Status, 1) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler, "");
  EXPECT_GT(gelesen.size(), std::size_t{1} << 16);
  std::string erwartet;
  for (std::size_t pos = 0; pos < lauf.Ausgabe.size();) {
    const auto ende = lauf.Ausgabe.find('\n', pos);
    erwartet += Ansi(lauf.Ausgabe.substr(pos, ende - pos)) + "\r\n";
    pos = ende + 1;
  }
  EXPECT_EQ(gelesen, erwartet);
}

}  // namespace
