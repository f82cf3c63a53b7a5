// Runs every case folder through the real velaskanter-cli and compares its output byte by byte.
//
// A case folder holds:
//   args             one argument per line (relative paths, run inside a copy of the folder)
//   erwartet.stdout  the expected standard output (UTF-8)
//   erwartet.exit    the expected exit status
//   erwartet.stderr  optional: the expected standard error
//   erwartet.datei   optional: the expected content of the file "protokoll.txt" written by
//                    --protokoll (Windows-1252, CR LF)
//   erwartet.befunde optional: line, kind and column of each finding of the report
//   erwartet.bericht.json  optional: values the report must hold
//   everything else: the inputs of the run
//
// Each case runs with every step on one thread (VELASKANTER_THREADS=1) and with a second thread;
// both must give the same bytes. It runs once more with --bericht: the protocol and the exit
// status must be the same, and tests/golden/pruefe_bericht.py checks the report (schema, line
// numbers, kinds).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

namespace fs = std::filesystem;

std::string Lies(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

std::vector<std::string> Argumente(const fs::path& pfad) {
  std::vector<std::string> argumente;
  std::string text = Lies(pfad);
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    auto ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    argumente.push_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return argumente;
}

struct Lauf {
  std::string Ausgabe;
  std::string Fehler;
  int Status = -1;
};

// Runs a program in verzeichnis with the arguments and, when given, VELASKANTER_THREADS set to
// faeden; stdout and stderr go to files.
Lauf Starte(const fs::path& verzeichnis, const std::vector<std::string>& argumente,
            std::string programm = VK_CLI, const std::string& faeden = {}) {
  const fs::path aus = verzeichnis / ".stdout";
  const fs::path err = verzeichnis / ".stderr";
  const pid_t kind = ::fork();
  if (kind == 0) {
    if (::chdir(verzeichnis.c_str()) != 0) ::_exit(126);
    const int fdAus = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fdAus, 1);
    ::dup2(fdErr, 2);
    const int fdEin = ::open("/dev/null", O_RDONLY);
    ::dup2(fdEin, 0);
    if (!faeden.empty()) ::setenv("VELASKANTER_THREADS", faeden.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(programm.data());
    std::vector<std::string> kopien = argumente;
    for (auto& a : kopien) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(programm.c_str(), argv.data());
    ::_exit(127);
  }
  Lauf lauf;
  int status = 0;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (::waitpid(kind, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > frist) {
      ::kill(kind, SIGKILL);
      ::waitpid(kind, &status, 0);
      ADD_FAILURE() << "timeout";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  lauf.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  lauf.Ausgabe = Lies(aus);
  lauf.Fehler = Lies(err);
  fs::remove(aus);
  fs::remove(err);
  return lauf;
}

class Fall : public testing::TestWithParam<std::tuple<fs::path, std::string>> {};
class BerichtFall : public testing::TestWithParam<fs::path> {};

// A copy of the case folder to run in, so that the run may write beside its inputs.
fs::path Arbeitskopie(const fs::path& quelle) {
  std::random_device zufall;
  const fs::path arbeit = fs::temp_directory_path() /
                          ("vk-golden-" + std::to_string(zufall()) + std::to_string(zufall()));
  fs::copy(quelle, arbeit, fs::copy_options::recursive);
  return arbeit;
}

TEST_P(Fall, GibtDasErwarteteProtokoll) {
  const auto& [quelle, faeden] = GetParam();
  const fs::path arbeit = Arbeitskopie(quelle);
  const Lauf lauf = Starte(arbeit, Argumente(quelle / "args"), VK_CLI, faeden);
  EXPECT_EQ(lauf.Ausgabe, Lies(quelle / "erwartet.stdout")) << "stderr: " << lauf.Fehler;
  EXPECT_EQ(std::to_string(lauf.Status) + "\n", Lies(quelle / "erwartet.exit"));
  if (fs::exists(quelle / "erwartet.stderr")) {
    EXPECT_EQ(lauf.Fehler, Lies(quelle / "erwartet.stderr"));
  } else if (lauf.Status == 0 || lauf.Status == 1) {
    EXPECT_EQ(lauf.Fehler, "");
  }
  if (fs::exists(quelle / "erwartet.datei")) {
    EXPECT_EQ(Lies(arbeit / "protokoll.txt"), Lies(quelle / "erwartet.datei"));
  }
  fs::remove_all(arbeit);
}

TEST_P(BerichtFall, SchreibtEinenGueltigenBericht) {
  const fs::path quelle = GetParam();
  const fs::path arbeit = Arbeitskopie(quelle);
  const fs::path bericht = arbeit / ".bericht.json";
  std::vector<std::string> argumente = Argumente(quelle / "args");
  // In front, so that a case whose last option lacks its value stays as it is.
  argumente.insert(argumente.begin(), "--bericht=" + bericht.string());
  const Lauf lauf = Starte(arbeit, argumente);
  EXPECT_EQ(lauf.Ausgabe, Lies(quelle / "erwartet.stdout")) << "stderr: " << lauf.Fehler;
  EXPECT_EQ(std::to_string(lauf.Status) + "\n", Lies(quelle / "erwartet.exit"));
  if (lauf.Status == 64) {
    EXPECT_FALSE(fs::exists(bericht));
  } else {
    ASSERT_TRUE(fs::exists(bericht)) << lauf.Fehler;
    const Lauf pruefung = Starte(
        arbeit, {VK_PRUEFE_BERICHT, VK_SCHEMA, bericht.string(), arbeit.string(), quelle.string()},
        "python3");
    EXPECT_EQ(pruefung.Status, 0) << pruefung.Ausgabe << pruefung.Fehler;
  }
  fs::remove_all(arbeit);
}

std::vector<fs::path> AlleFaelle() {
  std::vector<fs::path> faelle;
  for (const auto& ordner : {fs::path(VK_FAELLE), fs::path(VK_BEISPIELE)}) {
    if (!fs::exists(ordner)) continue;
    for (const auto& eintrag : fs::directory_iterator(ordner)) {
      if (eintrag.is_directory() && fs::exists(eintrag.path() / "args")) {
        faelle.push_back(eintrag.path());
      }
    }
  }
  std::sort(faelle.begin(), faelle.end());
  return faelle;
}

std::string Name(const fs::path& fall) {
  std::string name;
  for (char c : fall.filename().string()) {
    name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Golden, Fall, testing::Combine(testing::ValuesIn(AlleFaelle()), testing::Values("1", "2")),
    [](const testing::TestParamInfo<std::tuple<fs::path, std::string>>& fall) {
      return Name(std::get<0>(fall.param)) + "_faeden" + std::get<1>(fall.param);
    });
INSTANTIATE_TEST_SUITE_P(Golden, BerichtFall, testing::ValuesIn(AlleFaelle()),
                         [](const testing::TestParamInfo<fs::path>& fall) {
                           return Name(fall.param);
                         });

}  // namespace
