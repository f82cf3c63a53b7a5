// Message kinds and term suggestions over any text: the lines of the input are a term list and
// each is also looked up as an unknown term and classified as a message. Suggestions are terms
// of the list, at most three, never the term itself, and the same when asked again; asked for
// all, they begin with every term within two edits, in order, as measuring each term finds them.

#include "hints/vorschlaege.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_hilfen.h"
#include "protocol/meldungsarten.h"
#include "text/ansi.h"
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

    // The terms within two edits by measuring each, nearest first, then by common beginning and
    // bytes. A term re-read from UTF-8 comes first whatever its distance, so it is left out of
    // both sides; an empty term is never suggested.
    const std::string_view gesucht = vk::text::Trimme(vk::text::Kuerze(zeile));
    const std::string gefaltet = vk::hints::FalteFuerVorschlag(gesucht);
    auto alle = index.Vorschlaege(zeile, liste.size() + 1);
    std::string umgelesen;
    if (!alle.empty() && vk::text::AnsiNachUtf8(alle.front()) == gesucht) {
      umgelesen = alle.front();
      alle.erase(alle.begin());
    }
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> nahe;  // distance, -beginning
    for (const auto& l : liste) {
      const std::string f = vk::hints::FalteFuerVorschlag(l);
      const std::size_t abstand = vk::hints::Editierabstand(f, gefaltet, 2);
      if (abstand > 2 || l.empty() || l == gesucht || l == umgelesen || gesucht.empty()) continue;
      std::size_t anfang = 0;
      while (anfang < f.size() && anfang < gefaltet.size() && f[anfang] == gefaltet[anfang]) {
        ++anfang;
      }
      nahe.emplace_back(abstand, vk::text::kMaxText - anfang, l);
    }
    std::sort(nahe.begin(), nahe.end());
    nahe.erase(std::unique(nahe.begin(), nahe.end()), nahe.end());
    VK_FUZZ_PRUEFE(alle.size() >= nahe.size());
    for (std::size_t i = 0; i < nahe.size(); ++i) VK_FUZZ_PRUEFE(alle[i] == std::get<2>(nahe[i]));
  }
  return 0;
}
