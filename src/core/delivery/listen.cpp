// Recognising single files of a delivery: a list or data file by its first rows, a MIF file by
// its column definitions, a document by the shape of its name.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "csv/spalten.h"
#include "csv/zerleger.h"
#include "delivery/erkennung.h"
#include "delivery/erkennung_hilfen.h"

namespace vk::delivery {

using namespace hilfen;

namespace {

/// The column tables a header row is compared with.
struct Tabelle {
  csv::Spaltentabelle Spalten;
  Eingabe Ziel;
  std::string_view Art;  ///< "eines Stellenkatalogs"
};
constexpr std::array<Tabelle, 7> kTabellen = {{
    {csv::kSpaltenStellenkatalog, Eingabe::Stellenkatalog, "eines Stellenkatalogs"},
    {csv::kSpaltenFotoliste, Eingabe::Fotoliste, "einer Fotoliste"},
    {csv::kSpaltenFundliste, Eingabe::Funddaten, "einer Fundliste"},
    {csv::kSpaltenEinzelfundliste, Eingabe::Funddaten, "einer Einzelfundliste"},
    {csv::kSpaltenFundabbildungen, Eingabe::Fundabbildungen, "einer Liste der Fundabbildungen"},
    {csv::kSpaltenZeichenblaetter, Eingabe::Zeichenblaetter, "einer Liste der Zeichenblätter"},
    {csv::kSpaltenStellenkarten, Eingabe::Stellenkarten, "einer Liste der Stellenkarten"},
}};

/// The separators a list may use, the usual one first.
constexpr std::array<std::string_view, 4> kTrennzeichen = {";", ",", "\t", "|"};

/// How many rows of a list without header row are looked at.
constexpr std::size_t kProbezeilen = 20;

// ---- Document names ---------------------------------------------------------------------

/// Whether name has the shape of muster: "A" an office-code character (a letter or a byte
/// beyond ASCII), "9" a digit, any other character itself with a to z folded.
bool PasstMuster(std::string_view name, std::string_view muster) {
  if (name.size() != muster.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    switch (muster[i]) {
      case 'A':
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80)) return false;
        break;
      case '9':
        if (c < '0' || c > '9') return false;
        break;
      default:
        if (text::GrossAscii(name[i]) != muster[i]) return false;
    }
  }
  return true;
}

struct Namensmuster {
  std::string_view Muster;
  Eingabe Verzeichnis;
};
constexpr std::array<Namensmuster, 8> kNamensmuster = {{
    {"AA_9999_9999_9999_999", Eingabe::Fotoverzeichnis},
    {"AA_9999_9999_9999_9999", Eingabe::Fotoverzeichnis},
    {"AA_9999_9999_9999_999_999_99", Eingabe::Fundabbildungsverzeichnis},
    {"AA_9999_9999_9999_9999_999_99", Eingabe::Fundabbildungsverzeichnis},
    {"AA_9999_9999_Z9999_999", Eingabe::Zeichenblattverzeichnis},
    {"AA_9999_9999_Z9999_9999", Eingabe::Zeichenblattverzeichnis},
    {"AA_9999_9999_ST9999", Eingabe::Stellenkartenverzeichnis},
    {"AA_9999_9999_ST9999_999", Eingabe::Stellenkartenverzeichnis},
}};

// ---- Text of a list -----------------------------------------------------------------------

/// The text of a list's beginning as single bytes: a UTF-8 byte order mark is dropped, UTF-16
/// is narrowed (a code unit beyond one byte becomes "?"). kodierung names what was found.
std::string AlsEinzelbytes(std::string_view roh, std::string& kodierung) {
  if (roh.starts_with("\xEF\xBB\xBF")) {
    kodierung = "UTF-8 mit BOM";
    return std::string(roh.substr(3));
  }
  bool le = roh.starts_with("\xFF\xFE");
  bool be = roh.starts_with("\xFE\xFF");
  std::size_t anfang = (le || be) ? 2 : 0;
  if (!le && !be && roh.size() >= 4) {
    // Without a byte order mark, ASCII text in UTF-16 has a zero in every other byte.
    le = roh[0] != '\0' && roh[1] == '\0' && roh[2] != '\0' && roh[3] == '\0';
    be = roh[0] == '\0' && roh[1] != '\0' && roh[2] == '\0' && roh[3] != '\0';
  }
  if (!le && !be) return std::string(roh);
  kodierung = "UTF-16";
  std::string text;
  text.reserve(roh.size() / 2);
  for (std::size_t i = anfang; i + 1 < roh.size(); i += 2) {
    const auto niedrig = static_cast<unsigned char>(le ? roh[i] : roh[i + 1]);
    const auto hoch = static_cast<unsigned char>(le ? roh[i + 1] : roh[i]);
    text.push_back(hoch == 0 ? static_cast<char>(niedrig) : '?');
  }
  return text;
}

/// The complete lines of a beginning, as the check splits lines: at CR (CR LF one end) when
/// the text has a CR, else at LF. The last line counts only when the text is the whole file.
std::vector<std::string_view> Zeilen(std::string_view text, bool ganzeDatei, std::size_t max) {
  std::vector<std::string_view> zeilen;
  const bool mitCr = text.find('\r') != std::string_view::npos;
  const char ende = mitCr ? '\r' : '\n';
  std::size_t anfang = 0;
  while (anfang < text.size() && zeilen.size() < max) {
    const std::size_t pos = text.find(ende, anfang);
    if (pos == std::string_view::npos) {
      if (ganzeDatei) zeilen.push_back(text.substr(anfang));
      break;
    }
    zeilen.push_back(text.substr(anfang, pos - anfang));
    anfang = pos + 1;
    if (mitCr && anfang < text.size() && text[anfang] == '\n') ++anfang;
  }
  return zeilen;
}

/// How many leading fields fit the table's names (each field begins with its name, a to z
/// folded); 0 when one of them does not fit.
std::size_t PassendeSpalten(const csv::Felder& felder, csv::Spaltentabelle spalten) {
  const std::size_t n = std::min(felder.size(), spalten.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!text::BeginntMitOhneFall(felder[i], spalten[i])) return 0;
  }
  return n;
}

std::string EingabenText(const std::vector<Eingabe>& eingaben, std::string_view und) {
  std::string text;
  for (std::size_t i = 0; i < eingaben.size(); ++i) {
    if (i > 0) text += i + 1 == eingaben.size() ? und : std::string_view(", ");
    text += EingabeName(eingaben[i]);
  }
  return text;
}

void FuegeEingabe(std::vector<Eingabe>& eingaben, Eingabe eingabe) {
  if (std::find(eingaben.begin(), eingaben.end(), eingabe) == eingaben.end()) {
    eingaben.push_back(eingabe);
  }
}

}  // namespace

std::optional<Eingabe> ErkenneDokumentname(std::string_view name) {
  const std::string_view endung = platform::Dateiendung(name, platform::kNativerPfadStil);
  if (!IstDokumentendung(text::Gross(endung))) return std::nullopt;
  const std::string_view basis = name.substr(0, name.size() - endung.size());
  for (const Namensmuster& muster : kNamensmuster) {
    if (PasstMuster(basis, muster.Muster)) return muster.Verzeichnis;
  }
  return std::nullopt;
}

Listenbefund ErkenneListe(std::string_view anfang, std::string_view begrenzung, bool ganzeDatei) {
  Listenbefund befund;
  std::string kodierung;
  const std::string text = AlsEinzelbytes(anfang, kodierung);
  const std::vector<std::string_view> zeilen = Zeilen(text, ganzeDatei, kProbezeilen);
  if (zeilen.empty()) return befund;
  const auto mitKodierung = [&](std::string grund) {
    if (!kodierung.empty()) grund += ", " + kodierung;
    return grund;
  };

  // With a header row: the separator under which the first line fits tables over the most
  // columns (at least two); every table that fits there is a candidate.
  csv::Felder felder;
  std::string meldung;
  std::size_t besteSpalten = 0;
  for (const std::string_view trennzeichen : kTrennzeichen) {
    csv::ZerlegeCSVZeile(zeilen[0], Leseparameter(trennzeichen, begrenzung), felder, meldung);
    if (felder.size() < 2) continue;
    std::size_t spalten = 0;
    std::vector<const Tabelle*> passend;
    for (const Tabelle& tabelle : kTabellen) {
      const std::size_t n = PassendeSpalten(felder, tabelle.Spalten);
      if (n < 2) continue;
      spalten = std::max(spalten, n);
      passend.push_back(&tabelle);
    }
    if (spalten <= besteSpalten) continue;
    besteSpalten = spalten;
    befund.Eingaben.clear();
    for (const Tabelle* tabelle : passend) FuegeEingabe(befund.Eingaben, tabelle->Ziel);
    befund.Trennzeichen = std::string(trennzeichen);
    befund.Kopfzeile = true;
    befund.Tabellenartig = true;
    if (passend.size() == 1 || befund.Eingaben.size() == 1) {
      std::string grund = "Kopfzeile " + std::string(passend.front()->Art);
      if (passend.size() > 1) grund = "Kopfzeile von Fund-/Probedaten";
      if (trennzeichen != ";") grund += ", Trennzeichen " + TrennzeichenText(trennzeichen);
      befund.Grund = mitKodierung(std::move(grund));
    } else {
      befund.Grund = mitKodierung("Kopfzeile passt zu " + EingabenText(befund.Eingaben, " und "));
    }
  }
  if (besteSpalten > 0) return befund;

  // A header row with faults: the table most of whose column names it has in their places, when
  // that is at least two thirds of them; tables of other inputs that come as close make it
  // ambiguous.
  const Tabelle* naechste = nullptr;
  std::size_t besteTreffer = 0;
  std::string_view naechsteTrenner;
  std::vector<Eingabe> gleichauf;
  for (const std::string_view trennzeichen : kTrennzeichen) {
    csv::ZerlegeCSVZeile(zeilen[0], Leseparameter(trennzeichen, begrenzung), felder, meldung);
    if (felder.size() < 2) continue;
    for (const Tabelle& tabelle : kTabellen) {
      const std::size_t n = std::min(felder.size(), tabelle.Spalten.size());
      std::size_t treffer = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (text::BeginntMitOhneFall(felder[i], tabelle.Spalten[i])) ++treffer;
      }
      if (treffer < 3 || 3 * treffer < 2 * tabelle.Spalten.size() || treffer < besteTreffer) {
        continue;
      }
      if (treffer > besteTreffer) {
        gleichauf.clear();
        naechste = &tabelle;
        besteTreffer = treffer;
        naechsteTrenner = trennzeichen;
      }
      FuegeEingabe(gleichauf, tabelle.Ziel);
    }
  }
  if (naechste != nullptr) {
    befund.Trennzeichen = std::string(naechsteTrenner);
    befund.Kopfzeile = true;
    befund.Tabellenartig = true;
    befund.Eingaben = gleichauf;
    std::string grund =
        gleichauf.size() > 1
            ? "Kopfzeile mit Fehlern, passt gleich gut zu " + EingabenText(gleichauf, " und ")
            : "Kopfzeile mit Fehlern, am ehesten " + std::string(naechste->Art) + " (" +
                  Zahl(besteTreffer) + " von " + Zahl(naechste->Spalten.size()) + " Spalten)";
    if (naechsteTrenner != ";") grund += ", Trennzeichen " + TrennzeichenText(naechsteTrenner);
    befund.Grund = mitKodierung(std::move(grund));
    return befund;
  }

  // Without a header row: rows that begin with an activity number, with as many fields as one
  // of the tables has columns. Only the right separator ends the first field after the number.
  for (const std::string_view trennzeichen : kTrennzeichen) {
    const csv::CSVParamRec parameter = Leseparameter(trennzeichen, begrenzung);
    csv::ZerlegeCSVZeile(zeilen[0], parameter, felder, meldung);
    if (felder.empty() || !HatAktivitaetsform(felder[0])) continue;
    const std::size_t anzahl = felder.size();
    std::size_t gleichLang = 0;
    for (const std::string_view zeile : zeilen) {
      csv::ZerlegeCSVZeile(zeile, parameter, felder, meldung);
      if (felder.size() == anzahl && HatAktivitaetsform(felder[0])) ++gleichLang;
    }
    befund.Trennzeichen = std::string(trennzeichen);
    befund.Kopfzeile = false;
    befund.Tabellenartig = true;
    std::string grund = "ohne Kopfzeile, " + Zahl(anzahl) + " Felder je Zeile";
    if (trennzeichen != ";") grund += ", Trennzeichen " + TrennzeichenText(trennzeichen);
    // Most rows must agree; a row broken by a line break in a comment may not.
    if (2 * gleichLang <= zeilen.size()) {
      befund.Grund = mitKodierung(grund + ", aber die Zeilen sind verschieden lang");
      return befund;
    }
    for (const Tabelle& tabelle : kTabellen) {
      if (tabelle.Spalten.size() == anzahl) FuegeEingabe(befund.Eingaben, tabelle.Ziel);
    }
    if (befund.Eingaben.empty()) {
      grund += ": keine Liste hat so viele Spalten";
    } else if (befund.Eingaben.front() == Eingabe::Funddaten) {
      grund += anzahl == csv::kSpaltenFundliste.size()
                   ? " (Fundliste)"
                   : " (Einzelfundliste; ohne Kopfzeile wird sie als Fundliste geprüft)";
    } else {
      grund += " (" + EingabenText(befund.Eingaben, " oder ") + ")";
    }
    befund.Grund = mitKodierung(std::move(grund));
    return befund;
  }

  // Anything else that looks like a table is named, so that the user sees it was not taken.
  befund.Tabellenartig =
      text.find('\0') == std::string::npos && (zeilen[0].find(';') != std::string_view::npos ||
                                               zeilen[0].find('\t') != std::string_view::npos);
  befund.Grund = mitKodierung("erste Zeile passt zu keiner Liste");
  return befund;
}

std::optional<Eingabe> ErkenneMIF(std::string_view anfang) {
  const std::vector<std::string_view> zeilen =
      Zeilen(anfang, true, std::numeric_limits<std::size_t>::max());
  std::size_t columns = 0;
  while (columns < zeilen.size() &&
         !text::BeginntMitOhneFall(text::Trimme(zeilen[columns]), "Columns")) {
    ++columns;
  }
  const auto passt = [&](csv::Spaltentabelle spalten) {
    if (columns + spalten.size() >= zeilen.size()) return false;
    for (std::size_t k = 0; k < spalten.size(); ++k) {
      if (!text::EnthaeltOhneFall(zeilen[columns + 1 + k], spalten[k])) return false;
    }
    return true;
  };
  if (columns == zeilen.size()) return std::nullopt;
  if (passt(csv::kSpaltenStellenkatalog)) return Eingabe::Stellenkatalog;
  if (passt(csv::kSpaltenEinzelfundliste) || passt(csv::kSpaltenFundliste)) {
    return Eingabe::Funddaten;
  }
  return std::nullopt;
}

}  // namespace vk::delivery
