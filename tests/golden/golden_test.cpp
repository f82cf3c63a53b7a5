// Runs every case folder through the real velaskanter-cli and compares its output byte by byte.
//
// A case folder holds:
//   args             one argument per line (relative paths, run inside a copy of the folder)
//   erwartet.stdout  the expected standard output (UTF-8)
//   erwartet.exit    the expected exit status
//   erwartet.stderr  optional: the expected standard error
//   erwartet.datei   optional: the expected content of the file "protokoll.txt" written by
//                    --protokoll (Windows-1252, CR LF)
//   everything else: the inputs of the run

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "testhilfen.h"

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

class Fall : public testing::TestWithParam<fs::path> {};

TEST_P(Fall, GibtDasErwarteteProtokoll) {
  const fs::path quelle = GetParam();
  std::random_device zufall;
  const fs::path arbeit = fs::temp_directory_path() /
                          ("vk-golden-" + std::to_string(zufall()) + std::to_string(zufall()));
  fs::copy(quelle, arbeit, fs::copy_options::recursive);
  const vk::test::Programmlauf lauf =
      vk::test::StarteProgramm(VK_CLI, arbeit, Argumente(quelle / "args"));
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

INSTANTIATE_TEST_SUITE_P(Golden, Fall, testing::ValuesIn(AlleFaelle()),
                         [](const testing::TestParamInfo<fs::path>& fall) {
                           std::string name;
                           for (char c : fall.param.filename().string()) {
                             name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                           }
                           return name;
                         });

}  // namespace
