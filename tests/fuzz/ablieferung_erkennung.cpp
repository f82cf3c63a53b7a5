// The recognition of a delivery's files: the input is the beginning of a file, taken as a list
// or data file, as a MIF file and as a document name; then as the only file of a delivery folder.
//
// Invariants: a list fits inputs only with one of the usual separators and a reason; it fits
// no input twice; a folder with a single file is never checkable with more than that file taken
// for an input, and every input taken names that file.

#include <algorithm>
#include <filesystem>
#include <string>

#include "delivery/dateizugriff.h"
#include "delivery/erkennung.h"
#include "fuzz_hilfen.h"

namespace fs = std::filesystem;
using vk::delivery::Eingabe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);

  const vk::delivery::Listenbefund befund = vk::delivery::ErkenneListe(text, "\"", true);
  if (!befund.Eingaben.empty()) {
    VK_FUZZ_PRUEFE(befund.Trennzeichen == ";" || befund.Trennzeichen == "," ||
                   befund.Trennzeichen == "\t" || befund.Trennzeichen == "|");
    VK_FUZZ_PRUEFE(!befund.Grund.empty() && befund.Tabellenartig);
    for (std::size_t i = 0; i < befund.Eingaben.size(); ++i) {
      VK_FUZZ_PRUEFE(!vk::delivery::IstVerzeichnisEingabe(befund.Eingaben[i]));
      VK_FUZZ_PRUEFE(
          std::count(befund.Eingaben.begin(), befund.Eingaben.end(), befund.Eingaben[i]) == 1);
    }
  }
  if (const auto mif = vk::delivery::ErkenneMIF(text)) {
    VK_FUZZ_PRUEFE(*mif == Eingabe::Stellenkatalog || *mif == Eingabe::Funddaten);
  }
  if (const auto art = vk::delivery::ErkenneDokumentname(text.substr(0, 64))) {
    VK_FUZZ_PRUEFE(vk::delivery::IstVerzeichnisEingabe(*art));
  }

  // The bytes as the one file of a delivery, named as a list.
  const fs::path ordner = vk::delivery::NativerPfad(vk::fuzz::ArbeitsVerzeichnis()) / "lieferung";
  fs::remove_all(ordner);
  fs::create_directory(ordner);
  const std::string wurzel = vk::delivery::PfadText(ordner);
  const std::string datei = vk::delivery::HaengeAn(wurzel, "liste.csv");
  vk::fuzz::SchreibeDatei("lieferung/liste.csv", text);
  const vk::delivery::Erkennung e = vk::delivery::ErkenneAblieferung(wurzel, "lieferung", {});
  std::size_t genommen = 0;
  for (const auto& z : e.Eingaben) {
    if (z.Stand == vk::delivery::Zustand::gefunden) {
      VK_FUZZ_PRUEFE(z.Pfad == datei);
      ++genommen;
    }
  }
  VK_FUZZ_PRUEFE(genommen <= 1);
  VK_FUZZ_PRUEFE(!e.Bericht().empty());
  fs::remove_all(ordner);
  return 0;
}
