// Reading a file line by line in blocks gives the lines and line ends of reading it whole, for any
// block size and any short reads of the source: a CR LF, a Ctrl-Z or a long line may fall on any
// block boundary.

#include "csv/zeilenleser.h"

#include <algorithm>
#include <cstring>

#include "csv/datei_zeilen.h"
#include "fuzz_hilfen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2) return 0;
  // The first two bytes choose the block size and the largest piece a read gives.
  const std::size_t block = 1 + daten[0] % 64;
  const std::size_t stueck = 1 + daten[1];
  const std::string inhalt(reinterpret_cast<const char*>(daten + 2), groesse - 2);

  const auto ganz = vk::csv::DateiZeilen::AusInhalt(inhalt);
  std::size_t pos = 0;
  vk::csv::Zeilenleser leser(
      [&](char* ziel, std::size_t laenge) {
        const std::size_t n = std::min({laenge, stueck, inhalt.size() - pos});
        std::memcpy(ziel, inhalt.data() + pos, n);
        pos += n;
        return n;
      },
      inhalt.size(), block);
  std::string_view zeile;
  std::size_t i = 0;
  while (leser.Naechste(zeile)) {
    VK_FUZZ_PRUEFE(i < ganz.size());
    VK_FUZZ_PRUEFE(zeile == ganz[i]);
    VK_FUZZ_PRUEFE(leser.Ende() == ganz.EndeVon(i));
    ++i;
  }
  VK_FUZZ_PRUEFE(i == ganz.size());
  VK_FUZZ_PRUEFE(!leser.Naechste(zeile));
  return 0;
}
