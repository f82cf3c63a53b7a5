/*
 * Gives the fuzz targets a scratch directory, CSV parameters decoded from one byte, run contexts
 * with loaded term lists and a check of the logged entries. The file helpers build their paths on
 * the directory, which the first call creates and normal process exit removes. The term lists sit
 * in static storage and are swapped into a context and back, so two contexts of the same set must
 * not be alive at once.
 */
#include "fuzz_hilfen.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "platform/datum.h"
#include "terms/begriffslisten.h"
#include "text/text.h"

namespace vk::fuzz {

namespace {

void LoescheArbeitsVerzeichnis() {
  std::error_code fehler;
  std::filesystem::remove_all(ArbeitsVerzeichnis(), fehler);
}

}  // namespace

const std::string& ArbeitsVerzeichnis() {
  static const std::string verzeichnis = [] {
    // The process id keeps targets that run side by side out of each other's files.
    auto pfad = std::filesystem::temp_directory_path() / ("vk-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pfad);
    return pfad.string();
  }();
  // A fuzzer ends its time box with exit(); the files of its last input go with it. Registered
  // after the path exists, the removal runs before the path is destroyed.
  static const bool aufraeumen = std::atexit(LoescheArbeitsVerzeichnis) == 0;
  (void)aufraeumen;
  return verzeichnis;
}

std::string SchreibeDatei(std::string_view name, std::string_view inhalt) {
  const std::string pfad = ArbeitsVerzeichnis() + "/" + std::string(name);
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
  return pfad;
}

void LoescheDatei(std::string_view name) {
  std::error_code fehler;
  std::filesystem::remove(ArbeitsVerzeichnis() + "/" + std::string(name), fehler);
}

// For wahl 22 the separator is a tab (22 & 3 = 2) and the delimiter is ' (5 & 3 = 1); bit 16 sets
// it for all fields too, and the clear bit 32 means a header row.
csv::CSVParamRec Parameter(std::uint8_t wahl) {
  static constexpr std::string_view kTrenner[] = {";", ",", "\t", ""};
  static constexpr std::string_view kBegrenzung[] = {"\"", "'", "", ";"};
  csv::CSVParamRec p;
  p.Trennzeichen = kTrenner[wahl & 3];
  p.Feldbegrenzung = kBegrenzung[(wahl >> 2) & 3];
  p.BegrenzungAlleFelder = (wahl & 16) != 0 ? p.Feldbegrenzung : "";
  p.FeldnamenInErsterZeile = (wahl & 32) == 0;
  return p;
}

namespace {

terms::Begriffslisten& GeladeneListen(bool zor) {
  static terms::Begriffslisten listen[2];
  static const bool geladen = [] {
    for (const bool z : {false, true}) {
      // Find data are checked with the ZOR lists only.
      const std::string fehler = terms::LadeBegriffslisten(listen[z ? 1 : 0], VK_DATEN, z, z);
      if (!fehler.empty()) {
        std::fprintf(stderr, "term lists in %s: %s\n", VK_DATEN, fehler.c_str());
        std::abort();
      }
    }
    return true;
  }();
  (void)geladen;
  return listen[zor ? 1 : 0];
}

}  // namespace

Laufkontext::Laufkontext(bool zor) : mListen(GeladeneListen(zor)) {
  Kontext.Kalender.Heute = platform::DatumAus(2026, 12, 15);
  // The static slot keeps the context's initial lists until the destructor swaps back, so the next
  // context finds the loaded ones.
  std::swap(Kontext.Begriffe, mListen);
}

Laufkontext::~Laufkontext() { std::swap(Kontext.Begriffe, mListen); }

void PruefeEintraege(const protocol::Protokoll& protokoll, std::size_t ab) {
  const auto& befunde = protokoll.Befunde();
  std::set<std::pair<std::string, std::size_t>> zeilen;
  for (std::size_t i = ab; i < befunde.size(); ++i) {
    const auto& befund = befunde[i];
    VK_FUZZ_PRUEFE(befund.Meldungszeile < protokoll.ErgebnisListe.size());
    const std::string_view meldung = protokoll.ErgebnisListe[befund.Meldungszeile];
    VK_FUZZ_PRUEFE(!meldung.empty());
    VK_FUZZ_PRUEFE(meldung.size() <= text::kMaxText);
    // Entries without a line have number 0 and may repeat. The set starts empty at ab, so a line
    // reported by an earlier check may be reported again.
    if (befund.ZeilenNr > 0) VK_FUZZ_PRUEFE(zeilen.emplace(*befund.Datei, befund.ZeilenNr).second);
  }
}

}  // namespace vk::fuzz
