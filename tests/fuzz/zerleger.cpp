// The CSV splitter: the first byte chooses the parameters, the rest is the line. Checks the
// splitter's invariants, not only that it survives.

#include "csv/zerleger.h"

#include <algorithm>

#include "fuzz_hilfen.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  // The low five bits count: 12 gives ";" as both separator and delimiter, 11 gives neither.
  const auto wahl = daten[0];
  const std::string_view zeile(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  static constexpr std::string_view kTrenner[] = {";", ",", "\t", ""};
  static constexpr std::string_view kBegrenzung[] = {"\"", "'", "", ";"};
  vk::csv::CSVParamRec p;
  p.Trennzeichen = kTrenner[wahl & 3];
  p.Feldbegrenzung = kBegrenzung[(wahl >> 2) & 3];
  p.BegrenzungAlleFelder = (wahl & 16) != 0 ? p.Feldbegrenzung : "";
  vk::csv::Felder felder;
  std::string meldung;
  vk::csv::ZerlegeCSVZeile(zeile, p, felder, meldung);

  std::size_t trenner = 0;
  if (p.Trennzeichen.size() == 1) {
    trenner = static_cast<std::size_t>(std::count(zeile.begin(), zeile.end(), p.Trennzeichen[0]));
  }
  // Each separator can add at most one field. Without a separator the count stays 0, so the whole
  // line may give one field at most.
  VK_FUZZ_PRUEFE(felder.size() <= trenner + 1);
  VK_FUZZ_PRUEFE(felder.size() <= vk::csv::kMaxFelder);
  for (const auto& feld : felder) {
    VK_FUZZ_PRUEFE(feld.empty() ||
                   (!vk::text::IstLeerraum(feld.front()) && !vk::text::IstLeerraum(feld.back())));
    if (p.Feldbegrenzung.size() == 1) {
      const std::string doppelt(2, p.Feldbegrenzung[0]);
      // A doubled delimiter must not survive into a field, wherever it stood in the line.
      VK_FUZZ_PRUEFE(feld.find(doppelt) == std::string::npos);
    }
  }
  VK_FUZZ_PRUEFE(meldung.empty() ||
                 meldung == "Feld mit Begrenzung " + p.Feldbegrenzung + " erwartet.");
  // The message belongs to the all-fields delimiter alone. That one is also empty when bit 16 is
  // set but the chosen delimiter is empty, as for wahl 24.
  if (p.BegrenzungAlleFelder.empty()) VK_FUZZ_PRUEFE(meldung.empty());
  if (p.Feldbegrenzung.empty()) {
    // Without a delimiter every separator of the line without its trailing ones splits.
    std::string_view rest = zeile;
    if (p.Trennzeichen.size() == 1) {
      while (!rest.empty() && rest.back() == p.Trennzeichen[0]) rest.remove_suffix(1);
    }
    // With ";" the line "a;;b;;" is cut to "a;;b", whose two separators give three fields. A line
    // of separators only is cut to nothing and still counts as one field. The splitter's limit
    // caps the expected number.
    const auto erwartet =
        p.Trennzeichen.size() == 1
            ? static_cast<std::size_t>(std::count(rest.begin(), rest.end(), p.Trennzeichen[0])) + 1
            : 1;
    VK_FUZZ_PRUEFE(felder.size() == std::min(erwartet, vk::csv::kMaxFelder));
  }
  return 0;
}
