// The progress display of velaskanter-cli: its line, its redrawing, and that it shows on a
// terminal only, never with --still.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fortschrittsanzeige.h"
#include "testhilfen.h"

namespace vk::cli {
namespace {

TEST(Fortschrittszeile, DirectoriesAreNamedAfterTheirList) {
  EXPECT_EQ(Verzeichnisname("Fotoliste"), "Fotoverzeichnis");
  EXPECT_EQ(Verzeichnisname("Liste der Zeichenblätter"), "Verzeichnis der Zeichenblätter");
}

TEST(Fortschrittszeile, NameCountBarPercentAndRate) {
  struct Fall {
    std::string Name;
    FortschrittsEinheit Einheit;
    std::uint64_t Erledigt, Gesamt, Posten;
    double Sekunden;
    std::string Erwartet;
  };
  const std::vector<Fall> faelle = {
      {"Stellenkatalog", FortschrittsEinheit::Bytes, 0, 1000, 0, 0,
       "Stellenkatalog                         0 Zeilen [----------]   0 %"},
      {"Fotoliste", FortschrittsEinheit::Bytes, 5'000'000, 10'000'000, 123456, 2.0,
       "Fotoliste                        123.456 Zeilen [#####-----]  50 %   2,5 MB/s"},
      // A directory's entries count twice: its files and their rate are half the entries.
      {"Fotoverzeichnis", FortschrittsEinheit::Verzeichniseintraege, 600000, 600000, 600000, 1.0,
       "Fotoverzeichnis                 300.000 Dateien [##########] 100 % 300.000/s"},
      // An empty file is done at once; a long name is cut (in characters, not bytes).
      {"Liste der Zeichenblätter mit einem langen Namen", FortschrittsEinheit::Bytes, 0, 0, 0, 0,
       "Liste der Zeichenblätter mit ei        0 Zeilen [##########] 100 %"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Fortschrittszeile(f.Name, f.Einheit, f.Erledigt, f.Gesamt, f.Posten, f.Sekunden),
              f.Erwartet)
        << f.Name;
  }
}

TEST(Fortschrittsanzeige, OneLinePerFileEndedWhenTheNextBegins) {
  std::string ausgabe;
  Fortschrittsanzeige anzeige([&](std::string_view text) { ausgabe += text; });
  anzeige.DateiBeginnt("Stellenkatalog", "k.csv");
  anzeige.Stand(FortschrittsEinheit::Bytes, 0, 100, 0);
  anzeige.Stand(FortschrittsEinheit::Bytes, 100, 100, 3);
  anzeige.DateiBeginnt("Fotoliste", "f.csv");
  anzeige.Stand(FortschrittsEinheit::Bytes, 50, 50, 1);
  anzeige.Stand(FortschrittsEinheit::Verzeichniseintraege, 4, 4, 4);
  anzeige.Ende();
  anzeige.Ende();  // a second end adds nothing
  // Three lines, each redrawn with "\r" and cleared to its end; the last state stands.
  std::vector<std::string> zeilen;
  for (std::size_t anfang = 0; anfang < ausgabe.size();) {
    const auto ende = ausgabe.find('\n', anfang);
    ASSERT_NE(ende, std::string::npos) << ausgabe;
    const std::string zeile = ausgabe.substr(anfang, ende - anfang);
    zeilen.push_back(zeile.substr(zeile.rfind('\r') + 1));
    anfang = ende + 1;
  }
  ASSERT_EQ(zeilen.size(), 3u) << ausgabe;
  EXPECT_EQ(zeilen[0].substr(0, 14), "Stellenkatalog");
  EXPECT_NE(zeilen[0].find("3 Zeilen [##########] 100 %"), std::string::npos);
  EXPECT_EQ(zeilen[1].substr(0, 9), "Fotoliste");
  EXPECT_EQ(zeilen[2].substr(0, 15), "Fotoverzeichnis");
  EXPECT_NE(zeilen[2].find("2 Dateien ["), std::string::npos);
  EXPECT_EQ(zeilen[2].substr(zeilen[2].size() - 3), "\x1b[K");
}

// Runs the program with standard error on a terminal and standard output into a file; returns
// what the terminal received.
std::string AufEinemTerminal(const test::TempVerzeichnis& tmp, std::vector<std::string> argumente) {
  int master = -1;
  const pid_t kind = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (kind == 0) {
    const std::string aus = tmp.Datei("stdout.txt");
    const int fd = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    if (::chdir(tmp.Pfad().c_str()) != 0) ::_exit(126);
    std::string programm = VK_CLI;
    std::vector<char*> argv = {programm.data()};
    for (auto& a : argumente) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(programm.c_str(), argv.data());
    ::_exit(127);
  }
  std::string terminal;
  char puffer[4096];
  for (;;) {
    const ssize_t n = ::read(master, puffer, sizeof puffer);
    if (n <= 0) break;  // EIO once the program has ended
    terminal.append(puffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::close(master);
  return terminal;
}

TEST(Fortschrittsanzeige, ShowsOnATerminalUnlessStill) {
  test::TempVerzeichnis tmp;
  std::string katalog =
      "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;"
      "Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;"
      "Kommentar;Bearbeiter;Datum\r\n";
  for (int i = 1; i <= 2000; ++i) {
    katalog += "NW 2023/1047;" + std::to_string(i) +
               ";;Grube;;Neuzeit;;;352410,2;352411,6;5712340,5;5712341,7;54,20;53,85;Planum 1;;"
               "gut;;;Anna Schmidt;12.06.2023\r\n";
  }
  tmp.Schreibe("katalog.csv", katalog);
  const std::vector<std::string> argumente = {
      "--heute",     "15.12.2026",       "--stellenkatalog",
      "katalog.csv", "--begriffslisten", std::string(VK_QUELLVERZEICHNIS) + "/data/"};
  const std::string mit = AufEinemTerminal(tmp, argumente);
  EXPECT_NE(mit.find("\rStellenkatalog"), std::string::npos) << mit;
  EXPECT_NE(mit.find("2.000 Zeilen [##########] 100 %"), std::string::npos) << mit;

  std::vector<std::string> still = argumente;
  still.push_back("--still");
  EXPECT_EQ(AufEinemTerminal(tmp, still), "");
}

}  // namespace
}  // namespace vk::cli
