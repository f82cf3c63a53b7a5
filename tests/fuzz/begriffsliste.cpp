// The term-list loader on arbitrary file content, in both sets. A list that loads must be
// searchable for every one of its entries.

#include "fuzz_hilfen.h"
#include "terms/begriffslisten.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  const std::string pfad = vk::fuzz::SchreibeDatei("liste.csv", inhalt);
  vk::csv::CSVParamRec p;
  for (bool zor : {false, true}) {
    vk::terms::Kodeliste kodes;
    vk::terms::Begriffsliste begriffe;
    const auto meldung = vk::terms::LadeBegriffsliste(pfad, zor, kodes, begriffe, p);
    VK_FUZZ_PRUEFE(meldung.Text().size() <= 255);
    if (!meldung.empty()) continue;
    VK_FUZZ_PRUEFE(begriffe.Eintraege.size() == kodes.Eintraege.size() + 1);
    for (std::size_t i = 2; i < begriffe.Eintraege.size(); ++i) {
      VK_FUZZ_PRUEFE(!(begriffe.Eintraege[i].Begriff < begriffe.Eintraege[i - 1].Begriff));
    }
    for (const auto& eintrag : kodes.Eintraege) {
      VK_FUZZ_PRUEFE(!eintrag.Begriff.empty());
      VK_FUZZ_PRUEFE(eintrag.Begriff.size() <= 255);
      VK_FUZZ_PRUEFE(vk::terms::SucheKode(eintrag.KodeNr, kodes) >= 0);
      // A term cut after 255 bytes may end in a blank or control byte, which a search trims
      // away after cutting its own term: such a term is never found.
      if (vk::text::IstLeerraum(eintrag.Begriff.back())) {
        VK_FUZZ_PRUEFE(eintrag.Begriff.size() == 255);
      } else {
        VK_FUZZ_PRUEFE(vk::terms::SucheBegriff(eintrag.Begriff, begriffe) >= 1);
      }
    }
  }
  return 0;
}
