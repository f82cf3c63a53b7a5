// The file-name grammar of the document kinds. The input is: a byte choosing the kind and the
// spelling of the extension, twelve bytes of an activity number, four numbers of four bytes, a
// width, and the rest as a file name.
//
// Invariants: ZahlMitNullen pads the decimal form with zeros to the width (cut to 255) and never
// shortens it; a name that BildeDateiname builds from an activity the activity rule accepts and
// from numbers in their ranges, with an allowed extension in any letter case, follows the
// grammar of its kind without a message; an arbitrary name logs at most its extension error, and
// a name that follows the grammar still does in capitals.

#include <algorithm>
#include <cstring>
#include <string>

#include "documents/dateinamen.h"
#include "fuzz_hilfen.h"
#include "rules/feldregeln.h"
#include "text/text.h"

namespace {

using vk::documents::DokumentArt;

std::int32_t Zahl(const std::uint8_t* daten) {
  std::uint32_t wert = 0;
  std::memcpy(&wert, daten, sizeof(wert));
  return static_cast<std::int32_t>(wert);
}

// A number from lo to hi taken from an arbitrary one.
std::int32_t ImBereich(std::int32_t zahl, std::int32_t lo, std::int32_t hi) {
  const auto spanne = static_cast<std::uint32_t>(hi - lo) + 1;
  return lo + static_cast<std::int32_t>(static_cast<std::uint32_t>(zahl) % spanne);
}

// The n-th allowed extension of the kind, without its ";", letters lowered where maske says.
std::string Endung(const vk::documents::DateiTestRec& test, unsigned n, unsigned maske) {
  std::vector<std::string_view> endungen;
  std::string_view liste = test.Endungen;
  while (!liste.empty()) {
    const auto semikolon = liste.find(';');
    endungen.push_back(liste.substr(0, semikolon));
    liste.remove_prefix(semikolon + 1);
  }
  std::string endung(endungen[n % endungen.size()]);
  for (std::size_t i = 0; i < endung.size(); ++i) {
    if ((maske >> i & 1) != 0 && endung[i] >= 'A' && endung[i] <= 'Z') endung[i] += 'a' - 'A';
  }
  return endung;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  constexpr std::size_t kKopf = 1 + 12 + 16 + 4;
  if (groesse < kKopf) return 0;
  const std::uint8_t wahl = daten[0];
  const auto art = static_cast<DokumentArt>(wahl % 5);
  const auto& test = vk::documents::DateiTest(art);
  const std::string_view aktivitaet(reinterpret_cast<const char*>(daten + 1), 12);
  const std::int32_t zahlen[4] = {Zahl(daten + 13), Zahl(daten + 17), Zahl(daten + 21),
                                  Zahl(daten + 25)};
  const std::int32_t breite = Zahl(daten + 29);
  const std::string_view name(reinterpret_cast<const char*>(daten + kKopf), groesse - kKopf);

  // ZahlMitNullen over arbitrary numbers and widths.
  for (const std::int32_t zahl : zahlen) {
    const std::string ergebnis = vk::documents::ZahlMitNullen(zahl, breite);
    const std::string dezimal = vk::text::ZahlText(zahl);
    const auto ziel = static_cast<std::size_t>(std::clamp<std::int32_t>(breite, 0, 255));
    VK_FUZZ_PRUEFE(ergebnis.size() == std::max(dezimal.size(), ziel));
    VK_FUZZ_PRUEFE(ergebnis.ends_with(dezimal));
    VK_FUZZ_PRUEFE(ergebnis.find_first_not_of('0') >= ergebnis.size() - dezimal.size());
  }

  // Any numbers: a name comes out, whatever its form.
  (void)vk::documents::BildeDateiname(art, aktivitaet, zahlen[0], zahlen[1], zahlen[2], zahlen[3]);

  // Numbers in range and an accepted activity: the name follows the grammar.
  vk::protocol::Protokoll aktivitaetsregel;
  vk::protocol::Protokoll protokoll;
  std::int32_t jahr = 0;
  if (vk::rules::PruefeAktivitaet(aktivitaetsregel, "liste.csv", aktivitaet, {}, {}, jahr, 9999)) {
    const bool langform = art == DokumentArt::daFoto || art == DokumentArt::daFundabbildung ||
                          art == DokumentArt::daZeichenblatt;
    const std::int32_t stelle = ImBereich(zahlen[0], 1, 9999);
    const std::int32_t position = ImBereich(zahlen[1], 1, langform ? 9999 : 999);
    const std::int32_t unternummer = ImBereich(zahlen[2], 1, 999);
    const std::int32_t laufend = ImBereich(zahlen[3], 1, 99);
    const std::string basis =
        vk::documents::BildeDateiname(art, aktivitaet, stelle, position, unternummer, laufend);
    const bool lang = art != DokumentArt::daStellenkarte && position >= 1000;
    VK_FUZZ_PRUEFE(static_cast<std::int64_t>(basis.size()) == test.NameLaenge + (lang ? 1 : 0));
    const std::string datei = basis + Endung(test, wahl >> 3, static_cast<unsigned>(breite));
    VK_FUZZ_PRUEFE(vk::documents::IstDateinameImFormat(protokoll, datei, art));
  }
  VK_FUZZ_PRUEFE(protokoll.Befunde().empty());

  // An arbitrary name: at most the extension error; a correct name stays correct in capitals.
  const bool imFormat = vk::documents::IstDateinameImFormat(protokoll, name, art);
  VK_FUZZ_PRUEFE(protokoll.Befunde().size() <= 1);
  if (!protokoll.Befunde().empty()) VK_FUZZ_PRUEFE(!imFormat);
  vk::fuzz::PruefeEintraege(protokoll);
  if (imFormat) {
    const std::string gross = vk::text::Gross(name);
    VK_FUZZ_PRUEFE(vk::documents::IstDateinameImFormat(protokoll, gross, art));
    const auto laenge =
        static_cast<std::int64_t>(name.size() - vk::platform::Dateiendung(name).size());
    VK_FUZZ_PRUEFE(laenge == test.NameLaenge || laenge == test.NameLaenge + 1);
  }
  return 0;
}
