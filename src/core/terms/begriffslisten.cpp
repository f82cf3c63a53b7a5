/*
 * Loads controlled term lists from CSV files and checks the codes and terms of rows against them.
 * Each file goes through LadeBegriffsliste, which keeps its entries in file order for SucheKode
 * and has SortiereBegriffe make the sorted copy that SucheBegriff halves; the checks build on
 * these two searches. Loading has to end with an empty message before a check may run, since a
 * failure leaves lists empty or half filled. Terms are compared as Windows-1252 bytes.
 */
#include "terms/begriffslisten.h"

#include <algorithm>

#include "csv/datei_zeilen.h"
#include "csv/zerleger.h"
#include "platform/dateisystem.h"
#include "rules/feldregeln.h"
#include "text/ansi.h"

namespace vk::terms {

using text::Meldungstext;
using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

constexpr std::string_view kKopfRichtlinien = "KodeNr;Begriff";

std::string_view KopfZOR() {
  return "Begriff;Definition;Erläuterung;Verwendungshinweis;Von;Bis"_ansi;
}

// emplace leaves an existing key alone, so a repeated code keeps its first position: codes 5, 7, 5
// give 5 -> 0 and 7 -> 1.
void BaueKodeIndex(Kodeliste& liste) {
  liste.ErsteStelle.clear();
  for (std::size_t i = 0; i < liste.Eintraege.size(); ++i) {
    liste.ErsteStelle.emplace(liste.Eintraege[i].KodeNr, static_cast<std::int32_t>(i));
  }
}

// An empty directory gets no separator, which leaves the bare file name, a relative path, instead
// of one at the root.
std::string Pfad(const std::string& verzeichnis, std::string_view datei) {
  std::string pfad = verzeichnis;
  if (!pfad.empty() && pfad.back() != platform::VerzeichnisTrenner(platform::kNativerPfadStil)) {
    pfad.push_back(platform::VerzeichnisTrenner(platform::kNativerPfadStil));
  }
  pfad.append(datei);
  return pfad;
}

}  // namespace

// A failure inside the row loop leaves the code list at full size with default entries from the
// faulty row on, while the index and the term list are still empty.
Meldungstext LadeBegriffsliste(const std::string& pfad, bool zor, Kodeliste& kodeliste,
                               Begriffsliste& begriffsliste, const csv::CSVParamRec& parameter) {
  kodeliste.Eintraege.clear();
  kodeliste.ErsteStelle.clear();
  begriffsliste.Eintraege.clear();
  const std::string pfadText = text::Utf8NachAnsi(pfad);
  if (!platform::DateiExistiert(pfad)) {
    return Verbinde({"Datei ", pfadText, " nicht gefunden."});
  }
  const auto zeilen = csv::LiesDateiZeilen(pfad);
  const std::size_t n = zeilen.size();
  // The heading counts as a line here and in the reported N, so the smallest accepted file has 14
  // entries.
  if (n < 15) {
    return Verbinde({"Datei ", pfadText, " enthält zu wenig Begriffe. N="_ansi,
                     text::ZahlText(static_cast<std::int64_t>(n))});
  }
  if (zeilen[0] != (zor ? KopfZOR() : kKopfRichtlinien)) {
    return Verbinde({"Datei ", pfadText, " enthält nicht die erwartete Kopfzeile."_ansi});
  }
  kodeliste.Eintraege.resize(n - 1);
  csv::Felder felder;
  std::string meldung;
  const std::size_t begriffSpalte = zor ? 0 : 1;
  for (std::size_t r = 1; r < n; ++r) {
    csv::ZerlegeCSVZeile(zeilen[r], parameter, felder, meldung);
    if (!meldung.empty()) return meldung;
    if (felder.size() < begriffSpalte + 1) {
      return Verbinde({"Datei ", pfadText, ": Falsches Format\nZeile vorher: ", zeilen[r - 1]});
    }
    std::int32_t kode = 0;
    if (!zor) {
      auto kodeMeldung = rules::PruefeGanzzahlFeld("KodeNr", felder[0], kode, true, false);
      if (!kodeMeldung.empty()) return kodeMeldung;
    }
    const std::string& begriff = felder[begriffSpalte];
    if (begriff.empty()) {
      // r counts the rows after the heading, so the second line of the file is reported as 1, and
      // zeilen[r - 1] exists even for it.
      return Verbinde({pfadText, ": Fehlender Begriff in Zeile ",
                       text::ZahlText(static_cast<std::int64_t>(r)),
                       "\nZeile vorher: ", zeilen[r - 1]});
    }
    kodeliste.Eintraege[r - 1] = KodeBegriff{kode, std::string(text::Kuerze(begriff))};
  }
  BaueKodeIndex(kodeliste);
  SortiereBegriffe(kodeliste, begriffsliste);
  return {};
}

void SortiereBegriffe(const Kodeliste& kodeliste, Begriffsliste& begriffsliste) {
  const auto& quelle = kodeliste.Eintraege;
  auto& ziel = begriffsliste.Eintraege;
  ziel.clear();
  ziel.reserve(quelle.size() + 1);
  ziel.emplace_back();
  bool aufsteigend = true;
  for (std::size_t i = 0; i < quelle.size(); ++i) {
    if (i > 0 && !(quelle[i - 1].Begriff < quelle[i].Begriff)) aufsteigend = false;
    ziel.push_back(quelle[i]);
  }
  if (aufsteigend || quelle.size() < 2) return;
  // A stable sort by bytes gives exactly the order of a straight insertion that moves an entry
  // only past greater terms.
  std::stable_sort(ziel.begin() + 1, ziel.end(), [](const KodeBegriff& a, const KodeBegriff& b) {
    // std::string compares bytes as unsigned, so a term beginning with an umlaut sorts after those
    // beginning with ASCII letters. SucheBegriff compares the same way; a different order here,
    // such as that of a dictionary, would make it miss terms.
    return a.Begriff < b.Begriff;
  });
}

// Halving finds any code in an ascending list; the index covers the rest. With codes 3, 9, 4 a
// search for 4 meets 9, then 3, and ends without a hit, and the index gives position 2. Among
// repeated codes the halving may return a later one than the first: in 4, 4, 4 it returns 1.
std::int32_t SucheKode(std::int32_t kode, const Kodeliste& kodeliste) {
  const auto& e = kodeliste.Eintraege;
  std::int64_t lo = 0;
  std::int64_t hi = static_cast<std::int64_t>(e.size()) - 1;
  while (hi >= lo) {
    const std::int64_t mitte = (lo + hi) / 2;
    const std::int32_t wert = e[static_cast<std::size_t>(mitte)].KodeNr;
    if (kode > wert) {
      lo = mitte + 1;
    } else {
      hi = mitte - 1;
    }
    if (kode == wert) return static_cast<std::int32_t>(mitte);
  }
  // A file whose codes are not ascending: the first entry in file order with the code.
  if (!kodeliste.ErsteStelle.empty()) {
    const auto it = kodeliste.ErsteStelle.find(kode);
    return it == kodeliste.ErsteStelle.end() ? -1 : it->second;
  }
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].KodeNr == kode) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::int32_t SucheBegriff(std::string_view begriff, const Begriffsliste& begriffsliste) {
  // The term arrives as a text of at most 255 characters: cut, then trim.
  const std::string_view gesucht = text::Trimme(text::Kuerze(begriff));
  const auto& e = begriffsliste.Eintraege;
  // Starting at 1 skips the empty slot; a list without entries has hi at 0 or -1 and gives -1 at
  // once.
  std::int64_t lo = 1;
  std::int64_t hi = static_cast<std::int64_t>(e.size()) - 1;
  while (hi >= lo) {
    const std::int64_t mitte = (lo + hi) / 2;
    const std::string_view wert = e[static_cast<std::size_t>(mitte)].Begriff;
    const int vergleich = gesucht.compare(wert);
    if (vergleich > 0) {
      lo = mitte + 1;
    } else {
      hi = mitte - 1;
    }
    if (vergleich == 0) return static_cast<std::int32_t>(mitte);
  }
  return -1;
}

void PruefeKode(std::int32_t kode, const Kodeliste& kodeliste, const Begriffsliste& begriffsliste,
                std::string_view kodeFeldName, std::string_view begriffFeldName,
                std::string_view begriff, bool zor, Meldungstext& meldung) {
  // The term arrives as a text of at most 255 characters, like the list's own terms.
  begriff = text::Kuerze(begriff);
  // ZOR entries carry no code of their own, so kode, kodeliste and kodeFeldName go unused here;
  // without ZOR it is begriffsliste that goes unused.
  if (zor) {
    if (SucheBegriff(begriff, begriffsliste) < 0) {
      meldung = Verbinde({begriffFeldName, " ", begriff, " nicht in ZOR-Liste verzeichnet."});
    }
    return;
  }
  const std::int32_t index = SucheKode(kode, kodeliste);
  const std::string kodeText = text::ZahlText(kode);
  if (index < 0) {
    meldung = Verbinde({kodeFeldName, " ", kodeText, " nicht in Liste verzeichnet."});
    return;
  }
  const std::string& erwartet = kodeliste.Eintraege[static_cast<std::size_t>(index)].Begriff;
  if (erwartet != begriff) {
    meldung = Verbinde({"Zu ", kodeFeldName, " ", kodeText, " wird ", begriffFeldName, " <",
                        erwartet, "> erwartet."});
  }
}

void PruefeBegriffe(const Begriffslisten& listen, std::string_view text, Meldungstext& meldung) {
  meldung.clear();
  // Positions count from 1 as in the rule; 0 means no semicolon.
  const auto position = [](std::string_view s) -> std::size_t {
    const auto p = s.find(';');
    return p == std::string_view::npos ? 0 : p + 1;
  };
  const auto begriffVor = [](std::string_view s, std::size_t p) {
    // A semicolon in first place has no term before it; the whole text is returned then, so that a
    // message quotes it and not an empty term.
    return (p == 0 || p == 1) ? s : text::Trimme(s.substr(0, p - 1));
  };
  std::size_t p = position(text);
  const std::string_view erster = begriffVor(text, p);
  if (SucheBegriff(erster, listen.AnspracheBegriffe) < 0) {
    meldung = Verbinde(
        {"Begriff ", erster, " nicht in Liste ", kDateiZORBefundansprachen, " verzeichnet."});
    return;
  }
  std::string_view rest = text;
  // For "Grube; Keramik" p is 6: "Grube" was checked above, substr(6) drops it with its semicolon,
  // and " Keramik" holds no further one, so p becomes 0 and this is the last term checked.
  // SucheBegriff trims the blank.
  while (p > 0) {
    if (p == rest.size()) {
      meldung = Verbinde({"Befundansprache: ", rest, ": Semikolon zu viel"});
      return;
    }
    rest = rest.substr(p);
    p = position(rest);
    const std::string_view naechster = begriffVor(rest, p);
    if (SucheBegriff(naechster, listen.AnspracheBegriffe) < 0 &&
        SucheBegriff(naechster, listen.MaterialBegriffe) < 0 &&
        SucheBegriff(naechster, listen.MerkmalBegriffe) < 0) {
      meldung =
          Verbinde({"Begriff: ", naechster,
                    " weder in ZOR-Listen für Ansprache, Material noch Merkmale enthalten"_ansi});
      return;
    }
  }
}

// The first message stops all later loads, so the lists after the faulty file, and those not asked
// for, keep whatever listen held before.
std::string LadeBegriffslisten(Begriffslisten& listen, const std::string& verzeichnis, bool zor,
                               bool funddaten) {
  csv::CSVParamRec parameter;
  csv::CSVParameterVorbelegen(parameter);
  Meldungstext meldung =
      LadeBegriffsliste(Pfad(verzeichnis, zor ? kDateiZORDatierungen : kDateiDatierungen), zor,
                        listen.DatierungKodes, listen.DatierungBegriffe, parameter);
  if (meldung.empty()) {
    meldung =
        LadeBegriffsliste(Pfad(verzeichnis, zor ? kDateiZORBefundansprachen : kDateiAnsprachen),
                          zor, listen.AnspracheKodes, listen.AnspracheBegriffe, parameter);
  }
  // Receives the code lists that Begriffslisten has no place for; each load empties it first, so
  // one variable serves them all.
  Kodeliste notiz;
  if (meldung.empty() && zor) {
    meldung = LadeBegriffsliste(Pfad(verzeichnis, kDateiZORMaterial), zor, notiz,
                                listen.MaterialBegriffe, parameter);
  }
  if (meldung.empty() && zor) {
    meldung = LadeBegriffsliste(Pfad(verzeichnis, kDateiZORMerkmal), zor, notiz,
                                listen.MerkmalBegriffe, parameter);
  }
  if (meldung.empty() && funddaten) {
    meldung = LadeBegriffsliste(Pfad(verzeichnis, kDateiZORFundansprachen), zor, notiz,
                                listen.FundanspracheBegriffe, parameter);
  }
  return meldung.Text();
}

}  // namespace vk::terms
