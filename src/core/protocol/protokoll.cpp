#include "protocol/protokoll.h"

#include <cstddef>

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
  mBefunde.push_back({mLetzteDatei, zeilenNr, Zeilenzahl()});
  ErgebnisListe.emplace_back(meldung);
  if (!zeile.empty()) ErgebnisListe.emplace_back(zeile);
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
  mEinschubOffen = true;
  mEinschubZeile = ErgebnisListe.size();
  mEinschubBefund = mBefunde.size();
  mZeilenVorEinschub = Zeilenzahl();
  mAnfang = Anfang::keiner;
  return eingeschoben;
}

void Protokoll::SchliesseEinschub(Protokoll& eingeschoben) {
  const std::size_t zeilen = eingeschoben.mAbgegeben + eingeschoben.ErgebnisListe.size();
  std::ptrdiff_t verschiebung = static_cast<std::ptrdiff_t>(zeilen);
  if (zeilen == 0 && mZeilenVorEinschub == 0 && mAnfang != Anfang::keiner) {
    // Nothing stands before the first block after all: it opens the protocol without an empty
    // line, and a file header gets the layout note below it.
    Zeilenliste anfang = {ErgebnisListe[mEinschubZeile + 1]};
    if (mAnfang == Anfang::LeerzeileVorDateikopf) anfang.push_back(kAufbau);
    ErgebnisListe.Ersetze(mEinschubZeile, 2, anfang);
    verschiebung = static_cast<std::ptrdiff_t>(anfang.size()) - 2;
  }
  ErgebnisListe.Ersetze(mEinschubZeile, 0, eingeschoben.ErgebnisListe);
  for (std::size_t i = mEinschubBefund; i < mBefunde.size(); ++i) {
    mBefunde[i].Meldungszeile = static_cast<std::size_t>(
        static_cast<std::ptrdiff_t>(mBefunde[i].Meldungszeile) + verschiebung);
  }
  mBefunde.insert(mBefunde.begin() + static_cast<std::ptrdiff_t>(mEinschubBefund),
                  eingeschoben.mBefunde.begin(), eingeschoben.mBefunde.end());
  mAbgegeben += eingeschoben.mAbgegeben;
  VerzeichnisName = eingeschoben.VerzeichnisName;
  mEinschubOffen = false;
  mAnfang = Anfang::keiner;
  eingeschoben.ErgebnisListe.clear();
  eingeschoben.mBefunde.clear();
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
  WarnungsText.clear();
  mTeile.clear();
  GibAbWennVoll();
}

void Protokoll::LoescheErgebnis() {
  ErgebnisListe.clear();
  mBefunde.clear();
  mLetzteDatei.reset();
  mVorher = 0;
  mAbgegeben = 0;
  mEinschubOffen = false;
  mAnfang = Anfang::keiner;
}

}  // namespace vk::protocol
