/*
 * Cuts a file's content into lines that are views into one heap-held string, and tests a file
 * name's extension against a list. LiesDateiZeilen hands the whole file to AusInhalt, which
 * settles the line end once for all lines before it makes the first cut.
 */
#include "csv/datei_zeilen.h"

#include "text/ansi.h"
#include "text/text.h"

namespace vk::csv {

using text::literale::operator""_ansi;

DateiZeilen DateiZeilen::AusInhalt(std::string inhalt) {
  DateiZeilen ergebnis;
  *ergebnis.mInhalt = std::move(inhalt);
  // The views point into mInhalt, so the content must be in its final place before the first cut.
  std::string_view rest = *ergebnis.mInhalt;
  const auto strgZ = rest.find('\x1A');
  if (strgZ != std::string_view::npos) rest = rest.substr(0, strgZ);
  // Looked for only before Ctrl-Z, so a carriage return behind it does not change how the lines
  // end.
  const bool mitWagenruecklauf = rest.find('\r') != std::string_view::npos;
  const char ende = mitWagenruecklauf ? '\r' : '\n';
  std::size_t anfang = 0;
  while (anfang < rest.size()) {
    const auto pos = rest.find(ende, anfang);
    if (pos == std::string_view::npos) {
      ergebnis.mZeilen.push_back(rest.substr(anfang));
      break;
    }
    ergebnis.mZeilen.push_back(rest.substr(anfang, pos - anfang));
    anfang = pos + 1;
    if (mitWagenruecklauf && anfang < rest.size() && rest[anfang] == '\n') ++anfang;
  }
  return ergebnis;
}

DateiZeilen LiesDateiZeilen(const std::string& pfad) {
  return DateiZeilen::AusInhalt(platform::LiesDatei(pfad));
}

bool PruefeDateiendung(protocol::Protokoll& protokoll, std::string_view dateiname,
                       std::string_view beschreibung, std::string_view erlaubt,
                       platform::PfadStil stil) {
  // The extension in capitals with ";" after it, in a small buffer: this runs once per file of a
  // document directory.
  const std::string_view endung = platform::Dateiendung(dateiname, stil);
  // At most 31 characters, so that the ";" still fits into muster. With it ".MI" becomes ".MI;"
  // and is not found inside ".MIF;".
  if (endung.size() >= 2 && endung.size() < 32) {
    char muster[32];
    for (std::size_t i = 0; i < endung.size(); ++i) muster[i] = text::GrossAscii(endung[i]);
    muster[endung.size()] = ';';
    if (erlaubt.find(std::string_view(muster, endung.size() + 1)) != std::string_view::npos) {
      return true;
    }
  }
  const auto liste = erlaubt.empty() ? erlaubt : erlaubt.substr(0, erlaubt.size() - 1);
  protokoll.ProtokolliereFehler(
      dateiname,
      text::Kuerze(
          text::Verbinde({"Erlaubte Dateierweiterungen für "_ansi, beschreibung, ": ", liste})),
      {});
  return false;
}

}  // namespace vk::csv
