// Measures reading and splitting a large file of ordinary CSV lines.
// Usage: vk_zerleger_bench [megabytes]   (default 100)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "csv/datei_zeilen.h"
#include "csv/zerleger.h"

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const std::size_t ziel = megabytes * 1024 * 1024;
  std::string inhalt;
  // The loop starts its last line below ziel, and a line is shorter than 256 bytes, so the text
  // grows without being moved in memory.
  inhalt.reserve(ziel + 256);
  for (std::size_t i = 0; inhalt.size() < ziel; ++i) {
    inhalt += "NW 2018/1009;";
    inhalt += std::to_string(i % 9000 + 1);
    // The semicolon inside quotes and the doubled quotes make the splitter deal with quoting in
    // each line, not only with plain fields.
    inhalt +=
        ";Grube;\"Keramik; verziert\";Bronzezeit;;;352410,5;352418;5712340;5712346;"
        "54,20;53,85;Planum 1;;gut;1-1, 1-2;\"Ein \"\"Kommentar\"\"\";Anna Schmidt;"
        "12.06.2018\r\n";
  }
  const auto start = std::chrono::steady_clock::now();
  // inhalt is given away here and must not be read afterwards. Generating it lies before start and
  // is not measured.
  const auto zeilen = vk::csv::DateiZeilen::AusInhalt(std::move(inhalt));
  const auto gelesen = std::chrono::steady_clock::now();
  vk::csv::CSVParamRec parameter;
  vk::csv::Felder felder;
  std::string meldung;
  std::size_t anzahlFelder = 0;
  for (auto zeile : zeilen) {
    vk::csv::ZerlegeCSVZeile(zeile, parameter, felder, meldung);
    // The total is printed at the end; a change in it shows that the lines are split differently.
    anzahlFelder += felder.size();
  }
  const auto ende = std::chrono::steady_clock::now();
  using ms = std::chrono::duration<double, std::milli>;
  std::printf("%zu MB, %zu lines, %zu fields: lines %.0f ms, splitting %.0f ms\n", megabytes,
              zeilen.size(), anzahlFelder, ms(gelesen - start).count(), ms(ende - gelesen).count());
  return 0;
}
