#include "csv/zerleger.h"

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

// Decides whether puffer holds a complete field; strips the delimiters of an enclosed one and
// sets the message for an unenclosed field under "alle Felder".
bool IstFeldVollstaendig(std::string& puffer, const CSVParamRec& parameter, std::string& meldung) {
  const std::string& d = parameter.Feldbegrenzung;
  if (d.empty()) return true;
  bool umschlossen = false;
  if (d.size() == 1 && !puffer.empty() && puffer[0] == d[0]) {
    if (!HatSchlussBegrenzung(puffer.size(), puffer, d[0])) return false;
    puffer.pop_back();
    puffer.erase(0, 1);
    umschlossen = true;
  }
  if (!umschlossen && parameter.BegrenzungAlleFelder == d) meldung = FehlendeBegrenzung(d);
  return true;
}

// Collapses every run of two or more delimiters in the field into one.
void FasseBegrenzungenZusammen(std::string& feld, char d) {
  std::size_t schreib = 0;
  for (std::size_t lies = 0; lies < feld.size(); ++lies) {
    if (feld[lies] == d && schreib > 0 && feld[schreib - 1] == d && lies > 0 &&
        feld[lies - 1] == d) {
      continue;
    }
    feld[schreib++] = feld[lies];
  }
  feld.resize(schreib);
}

// Trims the field and collapses its runs of delimiters.
void Bereinige(std::string& feld, const std::string& begrenzung) {
  const auto getrimmt = text::Trimme(feld);
  if (getrimmt.size() != feld.size()) {
    const auto anfang = static_cast<std::size_t>(getrimmt.data() - feld.data());
    const auto laenge = getrimmt.size();
    feld.erase(0, anfang);
    feld.resize(laenge);
  }
  if (begrenzung.size() == 1 && feld.find(begrenzung[0]) != std::string::npos) {
    FasseBegrenzungenZusammen(feld, begrenzung[0]);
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
  const std::string& begrenzung = parameter.Feldbegrenzung;
  const bool einzeln = begrenzung.size() == 1;
  const char d = einzeln ? begrenzung[0] : '\0';
  const bool alleFelder = !begrenzung.empty() && parameter.BegrenzungAlleFelder == begrenzung;

  std::size_t anzahl = 0;
  auto platz = [&felder](std::size_t i) -> std::string& {
    if (i >= felder.size()) felder.emplace_back();
    return felder[i];
  };

  // A piece between two separators that does not begin with the delimiter is a whole field
  // (the common case, taken without a buffer); one that does collects the pieces that follow
  // until its closing delimiter.
  bool offen = false;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t naechster = mitTrenner ? zeile.find(trenner, pos) : std::string_view::npos;
    const std::size_t ende = naechster == std::string_view::npos ? zeile.size() : naechster;
    const std::string_view stueck = zeile.substr(pos, ende - pos);
    if (!offen && (!einzeln || stueck.empty() || stueck[0] != d)) {
      if (alleFelder) meldung = FehlendeBegrenzung(begrenzung);
      std::string& feld = platz(anzahl++);
      feld.assign(text::Trimme(stueck));
      if (einzeln && feld.find(d) != std::string::npos) FasseBegrenzungenZusammen(feld, d);
    } else {
      std::string& puffer = platz(anzahl);
      if (!offen) puffer.clear();
      puffer.append(stueck);
      offen = !IstFeldVollstaendig(puffer, parameter, meldung);
      if (offen) {
        puffer.push_back(trenner);
      } else {
        Bereinige(puffer, begrenzung);
        ++anzahl;
      }
    }
    if (naechster == std::string_view::npos) break;
    pos = naechster + 1;
  }
  // An enclosed last field without its closing delimiter is dropped.
  felder.resize(anzahl);
}

}  // namespace vk::csv
