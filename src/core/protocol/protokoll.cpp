#include "protocol/protokoll.h"

#include "text/ansi.h"
#include "text/text.h"

namespace vk::protocol {

using text::literale::operator""_ansi;

namespace {

constexpr std::string_view kTrenner = "; ";

// The longest warning the person-name rule writes: the opening words, the longest column name,
// a value of at most 100 bytes and the longest problem. Longer texts are looked for in the text.
constexpr std::size_t kMaxWarnung = 256;

// Length of ": " + problem when the text ends with one, else 0.
std::size_t ProblemEnde(std::string_view text) {
  for (auto problem : kWarnungsProbleme) {
    if (text.size() >= problem.size() + 2 && text.ends_with(problem) &&
        text.substr(text.size() - problem.size() - 2, 2) == ": ") {
      return problem.size() + 2;
    }
  }
  return 0;
}

}  // namespace

void Protokoll::ProtokolliereFehler(std::string_view dateiname, std::string_view meldung,
                                    std::string_view zeile, std::size_t zeilenNr) {
  if (FehlerZahl == 0) {
    if (!ErgebnisListe.empty()) ErgebnisListe.emplace_back();
    mGruppen.push_back({ErgebnisListe.size(), dateiname.empty(), false, mBefunde.size(), 0, 0, {}});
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
  if (!mLetzteDatei || *mLetzteDatei != dateiname) {
    mLetzteDatei = std::make_shared<const std::string>(dateiname);
  }
  mBefunde.push_back({mLetzteDatei, zeilenNr, ErgebnisListe.size(), !zeile.empty(), 0});
  ErgebnisListe.emplace_back(meldung);
  if (!zeile.empty()) ErgebnisListe.emplace_back(zeile);
  if (!mGruppen.empty()) {
    Gruppe& gruppe = mGruppen.back();
    ++gruppe.Anzahl;
    if (dateiname.empty() && gruppe.VerzeichnisName.empty())
      gruppe.VerzeichnisName = VerzeichnisName;
  }
}

void Protokoll::ProtokolliereBlock(std::string_view dateiname,
                                   std::initializer_list<std::string> zeilen,
                                   std::size_t zeilenNr) {
  mGruppen.push_back({ErgebnisListe.size(), false, false, mBefunde.size(), 0, 1, {}});
  ErgebnisListe.push_back(text::Verbinde({"Fehlerprotokoll für Datei "_ansi, dateiname}));
  if (!mLetzteDatei || *mLetzteDatei != dateiname) {
    mLetzteDatei = std::make_shared<const std::string>(dateiname);
  }
  const auto zusatz = static_cast<std::uint8_t>(zeilen.size() > 0 ? zeilen.size() - 1 : 0);
  mBefunde.push_back({mLetzteDatei, zeilenNr, ErgebnisListe.size(), false, zusatz});
  for (const auto& zeile : zeilen) ErgebnisListe.push_back(zeile);
  FehlerZahl = 1;
}

void Protokoll::MerkeTeile(std::size_t ab) {
  // Every substring that begins with the opening words and ends with ": " + a problem, and ends
  // in the part appended from ab on, is a text a later warning could equal. Each is at most
  // kMaxWarnung long, so only a short window before each end is searched.
  const std::string_view text = WarnungsText;
  for (auto problem : kWarnungsProbleme) {
    const std::string muster = ": " + std::string(problem);
    const std::size_t start = ab >= 2 ? ab - 2 : 0;
    for (auto pos = text.find(muster, start); pos != std::string_view::npos;
         pos = text.find(muster, pos + 1)) {
      const std::size_t ende = pos + muster.size();
      const std::size_t fenster = ende > kMaxWarnung ? ende - kMaxWarnung : 0;
      for (auto anfang = text.find(kWarnungsAnfang, fenster);
           anfang != std::string_view::npos && anfang + kWarnungsAnfang.size() <= pos;
           anfang = text.find(kWarnungsAnfang, anfang + 1)) {
        mTeile.emplace(text.substr(anfang, ende - anfang));
      }
    }
  }
}

void Protokoll::FuegeWarnungHinzu(std::string_view warnung) {
  if (WarnungsText.empty()) mTeile.clear();
  const bool regelform = warnung.size() <= kMaxWarnung && warnung.starts_with(kWarnungsAnfang) &&
                         ProblemEnde(warnung) > 0;
  if (regelform ? mTeile.count(std::string(warnung)) > 0
                : WarnungsText.find(warnung) != std::string::npos) {
    return;
  }
  std::size_t ab = WarnungsText.size();
  if (!WarnungsText.empty()) {
    WarnungsText.append(kTrenner);
    ab = WarnungsText.size();
  }
  WarnungsText.append(warnung);
  MerkeTeile(ab);
}

void Protokoll::GibWarnungenAus(std::string_view dateiname) {
  if (!dateiname.empty()) {
    if (!ErgebnisListe.empty()) ErgebnisListe.emplace_back();
    ErgebnisListe.push_back(text::Verbinde({"Warnungen für "_ansi, dateiname}));
  }
  // A block without a name has no header; its group points at its first warning line.
  const std::size_t kopf = dateiname.empty() ? ErgebnisListe.size() : ErgebnisListe.size() - 1;
  mGruppen.push_back({kopf, false, true, mBefunde.size(), ErgebnisListe.size(), 0, {}});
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
  mGruppen.back().Anzahl = ErgebnisListe.size() - mGruppen.back().ErsteZeile;
  WarnungsText.clear();
  mTeile.clear();
}

std::string Protokoll::Pfadtext(std::string_view pfad) const {
  if (!AnzeigeNativ.empty() && pfad.starts_with(AnzeigeNativ)) {
    const std::string_view rest = pfad.substr(AnzeigeNativ.size());
    // Only a whole directory is replaced, never the beginning of a longer name.
    if (rest.empty() || rest.front() == '/' || rest.front() == '\\' || AnzeigeNativ.back() == '/' ||
        AnzeigeNativ.back() == '\\') {
      return text::Utf8NachAnsi(text::Verbinde({AnzeigeText, rest}));
    }
  }
  return text::Utf8NachAnsi(pfad);
}

void Protokoll::LoescheErgebnis() {
  ErgebnisListe.clear();
  mBefunde.clear();
  mGruppen.clear();
  mLetzteDatei.reset();
}

}  // namespace vk::protocol
