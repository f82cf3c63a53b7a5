#include "protocol/protokoll.h"

#include <cstddef>
#include <functional>

#include "text/ansi.h"
#include "text/text.h"

namespace vk::protocol {

using text::literale::operator""_ansi;

namespace {

constexpr std::string_view kTrenner = "; ";

constexpr std::string_view kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

// Kept lines are handed on once they hold this many bytes.
constexpr std::size_t kAbgabeBytes = std::size_t{1} << 16;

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
    if (BrauchtTrennzeile(dateiname.empty() ? Anfang::Leerzeile : Anfang::LeerzeileVorDateikopf)) {
      ErgebnisListe.emplace_back();
    }
    mGruppen.push_back({Zeilenzahl(), dateiname.empty(), false, mBefunde.size(), 0, 0, {}});
    if (!dateiname.empty()) {
      ErgebnisListe.HaengeAn({"Fehlerprotokoll für Datei "_ansi, dateiname});
    } else {
      ErgebnisListe.HaengeAn({"Fehlerprotokoll für Verzeichnis "_ansi, VerzeichnisName});
    }
    if (Zeilenzahl() == 1 && !mEinschubOffen && !dateiname.empty()) {
      ErgebnisListe.emplace_back(kAufbau);
    }
  }
  ++FehlerZahl;
  ErgebnisListe.emplace_back();
  if (!mLetzteDatei || *mLetzteDatei != dateiname) {
    mLetzteDatei = std::make_shared<const std::string>(dateiname);
  }
  mBefunde.push_back({mLetzteDatei, zeilenNr, Zeilenzahl(), !zeile.empty(), 0});
  ErgebnisListe.emplace_back(meldung);
  if (!zeile.empty()) ErgebnisListe.emplace_back(zeile);
  if (!mGruppen.empty()) {
    Gruppe& gruppe = mGruppen.back();
    ++gruppe.Anzahl;
    if (dateiname.empty() && gruppe.VerzeichnisName.empty())
      gruppe.VerzeichnisName = VerzeichnisName;
  }
  GibAbWennVoll();
}

void Protokoll::ProtokolliereBlock(std::string_view dateiname,
                                   std::initializer_list<std::string> zeilen,
                                   std::size_t zeilenNr) {
  mGruppen.push_back({Zeilenzahl(), false, false, mBefunde.size(), 0, 1, {}});
  ErgebnisListe.HaengeAn({"Fehlerprotokoll für Datei "_ansi, dateiname});
  if (!mLetzteDatei || *mLetzteDatei != dateiname) {
    mLetzteDatei = std::make_shared<const std::string>(dateiname);
  }
  const auto zusatz = static_cast<std::uint8_t>(zeilen.size() > 0 ? zeilen.size() - 1 : 0);
  mBefunde.push_back({mLetzteDatei, zeilenNr, Zeilenzahl(), false, zusatz});
  for (const auto& zeile : zeilen) ErgebnisListe.push_back(zeile);
  FehlerZahl = 1;
  GibAbWennVoll();
}

void Protokoll::HaengeAn(std::string_view zeile) {
  ErgebnisListe.push_back(zeile);
  GibAbWennVoll();
}

bool Protokoll::BrauchtTrennzeile(Anfang anfang) {
  if (Zeilenzahl() > 0) return true;
  if (!mEinschubOffen) return false;
  // Lines may yet come before this block; it is written as if they will, and set right when the
  // insertion closes empty.
  mAnfang = anfang;
  return true;
}

void Protokoll::GibAbWennVoll() {
  if (mAbnehmer != nullptr && ErgebnisListe.Text().size() >= kAbgabeBytes) GibAb();
}

void Protokoll::GibAb() {
  if (mAbnehmer == nullptr || mEinschubOffen || ErgebnisListe.empty()) return;
  mAbnehmer->Nimm(ErgebnisListe);
  mAbgegeben += ErgebnisListe.size();
  ErgebnisListe.clear();
}

Protokoll Protokoll::Einschub() {
  GibAb();
  Protokoll eingeschoben;
  eingeschoben.mAbnehmer = mAbnehmer;
  eingeschoben.mVorher = Zeilenzahl();
  eingeschoben.FehlerZahl = FehlerZahl;
  eingeschoben.VerzeichnisName = VerzeichnisName;
  eingeschoben.WarnungsText = WarnungsText;
  eingeschoben.mTeile = mTeile;
  eingeschoben.mLetzteDatei = mLetzteDatei;
  eingeschoben.AnzeigeNativ = AnzeigeNativ;
  eingeschoben.AnzeigeText = AnzeigeText;
  mEinschubOffen = true;
  mEinschubZeile = ErgebnisListe.size();
  mEinschubBefund = mBefunde.size();
  mEinschubGruppe = mGruppen.size();
  mZeilenVorEinschub = Zeilenzahl();
  mAnfang = Anfang::keiner;
  return eingeschoben;
}

void Protokoll::SchliesseEinschub(Protokoll& eingeschoben) {
  const std::size_t zeilen = eingeschoben.mAbgegeben + eingeschoben.ErgebnisListe.size();
  // The lines written since the insertion opened move down by the inserted ones.
  const std::size_t erste = mZeilenVorEinschub;
  std::function<std::size_t(std::size_t)> verschiebe = [zeilen](std::size_t zeile) {
    return zeile + zeilen;
  };
  if (zeilen == 0 && erste == 0 && mAnfang != Anfang::keiner) {
    // Nothing stands before the first block after all: it opens the protocol without an empty
    // line, and a file header gets the layout note below it.
    Zeilenliste anfang = {ErgebnisListe[mEinschubZeile + 1]};
    if (mAnfang == Anfang::LeerzeileVorDateikopf) anfang.push_back(kAufbau);
    ErgebnisListe.Ersetze(mEinschubZeile, 2, anfang);
    // The empty line and the header become the header; later lines move by what was dropped.
    const std::size_t weg = 2 - anfang.size();
    verschiebe = [erste, weg](std::size_t zeile) {
      return zeile < erste + 2 ? erste : zeile - weg;
    };
  }
  ErgebnisListe.Ersetze(mEinschubZeile, 0, eingeschoben.ErgebnisListe);
  for (std::size_t i = mEinschubBefund; i < mBefunde.size(); ++i) {
    mBefunde[i].Meldungszeile = verschiebe(mBefunde[i].Meldungszeile);
  }
  for (std::size_t i = mEinschubGruppe; i < mGruppen.size(); ++i) {
    Gruppe& gruppe = mGruppen[i];
    gruppe.Kopfzeile = verschiebe(gruppe.Kopfzeile);
    if (gruppe.Warnungen) gruppe.ErsteZeile = verschiebe(gruppe.ErsteZeile);
    gruppe.ErsterBefund += eingeschoben.mBefunde.size();
  }
  for (Gruppe& gruppe : eingeschoben.mGruppen) gruppe.ErsterBefund += mEinschubBefund;
  mBefunde.insert(mBefunde.begin() + static_cast<std::ptrdiff_t>(mEinschubBefund),
                  eingeschoben.mBefunde.begin(), eingeschoben.mBefunde.end());
  mGruppen.insert(mGruppen.begin() + static_cast<std::ptrdiff_t>(mEinschubGruppe),
                  eingeschoben.mGruppen.begin(), eingeschoben.mGruppen.end());
  mAbgegeben += eingeschoben.mAbgegeben;
  VerzeichnisName = eingeschoben.VerzeichnisName;
  mEinschubOffen = false;
  mAnfang = Anfang::keiner;
  eingeschoben.ErgebnisListe.clear();
  eingeschoben.mBefunde.clear();
  eingeschoben.mGruppen.clear();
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
    if (BrauchtTrennzeile(Anfang::Leerzeile)) ErgebnisListe.emplace_back();
    ErgebnisListe.HaengeAn({"Warnungen für "_ansi, dateiname});
  }
  // A block without a name has no header; its group points at its first warning line.
  const std::size_t kopf = dateiname.empty() ? Zeilenzahl() : Zeilenzahl() - 1;
  mGruppen.push_back({kopf, false, true, mBefunde.size(), Zeilenzahl(), 0, {}});
  constexpr std::string_view kSeparator = "; Problem bei Eintrag ";
  std::string_view rest = WarnungsText;
  for (;;) {
    const auto pos = rest.find(kSeparator);
    if (pos == std::string_view::npos) {
      ErgebnisListe.HaengeAn({" *** ", rest});
      break;
    }
    ErgebnisListe.HaengeAn({" *** ", rest.substr(0, pos)});
    rest = rest.substr(pos + kTrenner.size());
  }
  mGruppen.back().Anzahl = Zeilenzahl() - mGruppen.back().ErsteZeile;
  WarnungsText.clear();
  mTeile.clear();
  GibAbWennVoll();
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
  mVorher = 0;
  mAbgegeben = 0;
  mEinschubOffen = false;
  mAnfang = Anfang::keiner;
}

}  // namespace vk::protocol
