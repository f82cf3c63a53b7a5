// Message kinds and term suggestions over any text: the lines of the input are a term list and
// each is also looked up as an unknown term and classified as a message. Suggestions are terms
// of the list, at most three, never the term itself, and the same when asked again.

#include "hints/vorschlaege.h"

#include <string>
#include <vector>

#include "fuzz_hilfen.h"
#include "protocol/meldungsarten.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  std::vector<std::string> zeilen;
  for (std::size_t anfang = 0; anfang <= inhalt.size();) {
    auto ende = inhalt.find('\n', anfang);
    if (ende == std::string_view::npos) ende = inhalt.size();
    zeilen.emplace_back(inhalt.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  const std::vector<std::string> liste(zeilen.begin(), zeilen.begin() + zeilen.size() / 2);
  const vk::hints::Vorschlagsindex index(liste);
  for (const auto& zeile : zeilen) {
    (void)vk::protocol::BestimmeMeldungsart(vk::text::Kuerze(zeile));
    const auto vorschlaege = index.Vorschlaege(zeile);
    VK_FUZZ_PRUEFE(vorschlaege.size() <= 3);
    VK_FUZZ_PRUEFE(vorschlaege == index.Vorschlaege(zeile));
    for (const auto& v : vorschlaege) {
      VK_FUZZ_PRUEFE(v != vk::text::Trimme(vk::text::Kuerze(zeile)));
      bool drin = false;
      for (const auto& l : liste) drin = drin || l == v;
      VK_FUZZ_PRUEFE(drin);
    }
  }
  return 0;
}
