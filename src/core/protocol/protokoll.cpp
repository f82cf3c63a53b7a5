#include "protocol/protokoll.h"

#include "text/ansi.h"
#include "text/text.h"

namespace vk::protocol {

using text::literale::operator""_ansi;

namespace {

constexpr std::string_view kWarnungsAnfang = "Problem bei Eintrag ";
constexpr std::string_view kTrenner = "; ";

std::size_t Vorkommen(std::string_view text, std::string_view teil) {
  std::size_t anzahl = 0;
  for (auto pos = text.find(teil); pos != std::string_view::npos; pos = text.find(teil, pos + 1)) {
    ++anzahl;
  }
  return anzahl;
}

// A warning "Problem bei Eintrag <Feld> <Wert>: <Problem>" whose value holds neither ": " nor
// the warning's opening words can occur in a text of such warnings only as a whole entry, so a
// set of entries answers "occurs in the text" exactly. Other warnings need the text search.
bool IstSchlicht(std::string_view warnung) {
  return Vorkommen(warnung, ": ") == 1 && Vorkommen(warnung, kWarnungsAnfang) == 1 &&
         warnung.substr(0, kWarnungsAnfang.size()) == kWarnungsAnfang;
}

}  // namespace

void Protokoll::ProtokolliereFehler(std::string_view dateiname, std::string_view meldung,
                                    std::string_view zeile, std::size_t zeilenNr) {
  if (FehlerZahl == 0) {
    if (!ErgebnisListe.empty()) ErgebnisListe.emplace_back();
    if (!dateiname.empty()) {
      ErgebnisListe.push_back(text::Verbinde({"Fehlerprotokoll für Datei "_ansi, dateiname}));
    } else {
      ErgebnisListe.push_back(
          text::Verbinde({"Fehlerprotokoll für Verzeichnis "_ansi, VerzeichnisName}));
    }
    if (ErgebnisListe.size() == 1 && !dateiname.empty()) {
      ErgebnisListe.emplace_back(
          "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile");
    }
  }
  ++FehlerZahl;
  ErgebnisListe.emplace_back();
  mBefunde.push_back({std::string(dateiname), zeilenNr, ErgebnisListe.size()});
  ErgebnisListe.emplace_back(meldung);
  if (!zeile.empty()) ErgebnisListe.emplace_back(zeile);
}

void Protokoll::FuegeWarnungHinzu(std::string_view warnung) {
  if (WarnungsText.empty()) {
    mWarnungen.clear();
    mTextsuche = false;
  }
  if (mWarnungen.count(std::string(warnung)) > 0) return;
  if (!IstSchlicht(warnung)) mTextsuche = true;
  if (mTextsuche && WarnungsText.find(warnung) != std::string::npos) return;
  if (!WarnungsText.empty()) WarnungsText.append(kTrenner);
  WarnungsText.append(warnung);
  mWarnungen.emplace(warnung);
}

void Protokoll::GibWarnungenAus(std::string_view dateiname) {
  if (!dateiname.empty()) {
    if (!ErgebnisListe.empty()) ErgebnisListe.emplace_back();
    ErgebnisListe.push_back(text::Verbinde({"Warnungen für "_ansi, dateiname}));
  }
  constexpr std::string_view kSeparator = "; Problem bei Eintrag ";
  std::string_view rest = WarnungsText;
  for (;;) {
    const auto pos = rest.find(kSeparator);
    if (pos == std::string_view::npos) {
      ErgebnisListe.push_back(text::Verbinde({" *** ", rest}));
      break;
    }
    ErgebnisListe.push_back(text::Verbinde({" *** ", rest.substr(0, pos)}));
    rest = rest.substr(pos + kTrenner.size());
  }
  WarnungsText.clear();
  mWarnungen.clear();
  mTextsuche = false;
}

void Protokoll::LoescheErgebnis() {
  ErgebnisListe.clear();
  mBefunde.clear();
}

}  // namespace vk::protocol
