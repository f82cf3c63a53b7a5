#include "csv/zerleger.h"

#include <algorithm>

#include "text/text.h"

namespace vk::csv {

bool HatSchlussBegrenzung(std::size_t laenge, std::string_view text, char begrenzung) {
  if (laenge <= 1) return false;
  if (laenge == 2) return text[1] == begrenzung;
  std::size_t anzahl = 0;
  for (std::size_t i = laenge; i > 0 && text[i - 1] == begrenzung; --i) ++anzahl;
  return anzahl % 2 == 1;
}

namespace {

std::string FehlendeBegrenzung(const std::string& begrenzung) {
  return std::string(
      text::Kuerze(text::Verbinde({"Feld mit Begrenzung ", begrenzung, " erwartet."})));
}

// Decides whether feld, the text from the start of the field under way up to a separator or the
// line's end, is a complete field; sets enclosed for one in delimiters and the message for an
// unenclosed field under "alle Felder".
bool IstFeldVollstaendig(std::string_view feld, const CSVParamRec& parameter, bool& umschlossen,
                         std::string& meldung) {
  umschlossen = false;
  const std::string& d = parameter.Feldbegrenzung;
  if (d.empty()) return true;
  if (d.size() == 1 && !feld.empty() && feld[0] == d[0]) {
    if (!HatSchlussBegrenzung(feld.size(), feld, d[0])) return false;
    umschlossen = true;
  }
  // Every such field sets the same text; it is built once.
  if (!umschlossen && meldung.empty() && parameter.BegrenzungAlleFelder == d) {
    meldung = FehlendeBegrenzung(d);
  }
  return true;
}

// Stores a complete field: without its delimiters, trimmed, every run of delimiters made one.
void Bereinige(std::string_view feld, bool umschlossen, const std::string& begrenzung,
               std::string& ziel) {
  if (umschlossen) feld = feld.substr(1, feld.size() - 2);
  feld = text::Trimme(feld);
  if (begrenzung.size() != 1 || feld.find(begrenzung[0]) == std::string_view::npos) {
    ziel.assign(feld);
    return;
  }
  const char d = begrenzung[0];
  ziel.clear();
  ziel.reserve(feld.size());
  for (std::size_t i = 0; i < feld.size(); ++i) {
    if (feld[i] == d && i > 0 && feld[i - 1] == d) continue;
    ziel.push_back(feld[i]);
  }
}

}  // namespace

void ZerlegeCSVZeile(std::string_view zeile, const CSVParamRec& parameter, Felder& felder,
                     std::string& meldung) {
  meldung.clear();
  const std::string& s = parameter.Trennzeichen;
  const bool mitTrenner = s.size() == 1;
  const char trenner = mitTrenner ? s[0] : '\0';
  if (mitTrenner) {
    while (!zeile.empty() && zeile.back() == trenner) zeile.remove_suffix(1);
  }

  // A field is the text from its start up to a separator at which it is complete; an open
  // enclosed field takes the separator into its text and runs on to the next one.
  std::size_t anzahl = 0;
  std::size_t anfang = 0;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t naechster = mitTrenner ? zeile.find(trenner, pos) : std::string_view::npos;
    const std::size_t ende = naechster == std::string_view::npos ? zeile.size() : naechster;
    const std::string_view feld = zeile.substr(anfang, ende - anfang);
    bool umschlossen = false;
    if (IstFeldVollstaendig(feld, parameter, umschlossen, meldung)) {
      if (anzahl < kMaxFelder) {
        if (anzahl >= felder.size()) felder.emplace_back();
        Bereinige(feld, umschlossen, parameter.Feldbegrenzung, felder[anzahl]);
      }
      ++anzahl;
      anfang = ende + 1;
    }
    // An enclosed last field without its closing delimiter is dropped.
    if (naechster == std::string_view::npos) break;
    pos = naechster + 1;
  }
  felder.resize(std::min(anzahl, kMaxFelder));
}

}  // namespace vk::csv
