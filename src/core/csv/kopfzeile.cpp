/*
 * Splits a table's first line with ZerlegeCSVZeile and compares it with the expected names
 * position by position, stopping at the first misfit. A message from the splitter takes the place
 * of the comparison. The finding is returned whether or not it is logged.
 */
#include "csv/kopfzeile.h"

#include <algorithm>

#include "csv/zerleger.h"

namespace vk::csv {

text::Meldungstext PruefeKopfzeile(protocol::Protokoll& protokoll, Spaltentabelle erwartet,
                                   std::string_view dateiname, std::string_view kopfzeile,
                                   bool protokollieren, const CSVParamRec& parameter) {
  Felder felder;
  std::string meldung;
  ZerlegeCSVZeile(kopfzeile, parameter, felder, meldung);
  text::Meldungstext befund;
  if (!meldung.empty()) {
    befund = meldung;
  } else {
    // Only positions present on both sides are compared: a header of 3 fields against 21 names
    // passes when those 3 fit.
    const std::size_t n = std::min(felder.size(), erwartet.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (text::BeginntMitOhneFall(felder[i], erwartet[i])) continue;
      std::string text;
      if (protokollieren) {
        text = std::string(text::Kuerze(text::Verbinde({"Kopfzeile von ", dateiname, ": "})));
      }
      // The finding is cut to 255 bytes, so no more of the field is needed.
      text +=
          text::Verbinde({erwartet[i], " erwartet, aber ", text::Kuerze(felder[i]), " gefunden."});
      befund = std::move(text);
      break;
    }
  }
  if (!befund.empty() && protokollieren) {
    protokoll.ProtokolliereFehler(dateiname, befund, kopfzeile, 1);
  }
  return befund;
}

}  // namespace vk::csv
