// Reading a file into lines: line ends, Ctrl-Z, and that nothing is lost before Ctrl-Z.

#include "csv/datei_zeilen.h"
#include "fuzz_hilfen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string inhalt(reinterpret_cast<const char*>(daten), groesse);
  const auto zeilen = vk::csv::DateiZeilen::AusInhalt(inhalt);
  std::string_view gueltig = inhalt;
  const auto strgZ = gueltig.find('\x1A');
  if (strgZ != std::string_view::npos) gueltig = gueltig.substr(0, strgZ);
  const bool mitCR = gueltig.find('\r') != std::string_view::npos;
  std::size_t laenge = 0;
  for (auto zeile : zeilen) {
    VK_FUZZ_PRUEFE(zeile.find('\x1A') == std::string_view::npos);
    VK_FUZZ_PRUEFE(zeile.find(mitCR ? '\r' : '\n') == std::string_view::npos);
    laenge += zeile.size();
  }
  // Every byte before Ctrl-Z is in a line or is a line end.
  std::size_t enden = 0;
  for (std::size_t i = 0; i < gueltig.size(); ++i) {
    if (mitCR) {
      if (gueltig[i] == '\r') enden += (i + 1 < gueltig.size() && gueltig[i + 1] == '\n') ? 2 : 1;
    } else if (gueltig[i] == '\n') {
      ++enden;
    }
  }
  VK_FUZZ_PRUEFE(laenge + enden == gueltig.size());
  return 0;
}
