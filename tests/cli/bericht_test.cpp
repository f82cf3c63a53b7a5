// --bericht end to end: a report that cannot be written ends with status 2 after the protocol;
// an existing report is replaced only by a complete one; a wrong option writes none.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testhilfen.h"

namespace {

// Each test fills a temporary folder, runs the real program there in a child process and judges it
// by its exit status, its two output streams and the report file left behind. The status is -1
// when the child did not exit normally, for instance when a signal ended it.
struct Lauf {
  std::string Ausgabe;
  std::string Fehler;
  int Status = -1;
};

// A file that cannot be opened yields an empty string, not an error.
std::string Lies(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

Lauf Starte(const vk::test::TempVerzeichnis& tmp, std::vector<std::string> argumente) {
  const std::string aus = tmp.Datei(".stdout");
  const std::string err = tmp.Datei(".stderr");
  const pid_t kind = ::fork();
  if (kind == 0) {
    // The child leaves with _exit, so it never runs the test process's exit handlers; 126 and 127
    // differ from the statuses the tests expect.
    if (::chdir(tmp.Pfad().c_str()) != 0) ::_exit(126);
    ::dup2(::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    std::string programm = VK_CLI;
    // These pointers refer to the strings' own buffers, so programm and argumente must stay
    // unchanged until execv.
    std::vector<char*> argv = {programm.data()};
    for (auto& a : argumente) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(programm.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  return {Lies(aus), Lies(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The two-digit year in 12.06.23 provides the one finding the tests look for.
const std::string kFotoliste =
    "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar\r\n"
    "NW 2023/1047;1;1;Anna Schmidt;12.06.23;x\r\n";

TEST(BerichtOption, AReportThatCannotBeWrittenEndsWithStatus2AfterTheProtocol) {
  vk::test::TempVerzeichnis tmp;
  tmp.Schreibe("f.csv", kFotoliste);
  tmp.Unterverzeichnis("ordner");
  const Lauf lauf =
      Starte(tmp, {"--heute", "15.12.2026", "--fotoliste", "f.csv", "--bericht", "ordner"});
  EXPECT_EQ(lauf.Status, 2);
  EXPECT_NE(lauf.Ausgabe.find("Keine vierstellige Jahreszahl in Datum: 12.06.23"),
            std::string::npos);
  EXPECT_EQ(lauf.Fehler, "Datei ordner kann nicht geschrieben werden: Ist ein Verzeichnis\n");
}

TEST(BerichtOption, ReplacesAnExistingReportWhole) {
  vk::test::TempVerzeichnis tmp;
  tmp.Schreibe("f.csv", kFotoliste);
  // Much longer than the new report, so a leftover tail would show.
  tmp.Schreibe("b.json", std::string(100000, 'x'));
  const Lauf lauf =
      Starte(tmp, {"--heute", "15.12.2026", "--fotoliste", "f.csv", "--bericht=b.json"});
  EXPECT_EQ(lauf.Status, 1) << lauf.Fehler;
  const std::string bericht = Lies(tmp.Datei("b.json"));
  EXPECT_EQ(bericht.substr(0, 1), "{");
  // Eleven x in a row can only be old content; the photo list's comment is a single x.
  EXPECT_EQ(bericht.find('x' + std::string(10, 'x')), std::string::npos);
  EXPECT_NE(bericht.find("\"art\": \"datum_jahr_nicht_vierstellig\""), std::string::npos);
}

TEST(BerichtOption, WrongArgumentsWriteNoReport) {
  vk::test::TempVerzeichnis tmp;
  EXPECT_EQ(Starte(tmp, {"--bericht", ""}).Status, 64);
  // The valid report option comes first, yet the unknown one after it must still prevent writing.
  EXPECT_EQ(Starte(tmp, {"--bericht=b.json", "--unbekannt"}).Status, 64);
  EXPECT_FALSE(std::filesystem::exists(tmp.Datei("b.json")));
}

}  // namespace
