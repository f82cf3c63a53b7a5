/*
 * Decides which files and folders of a delivery serve as the inputs of a check. Suche walks the
 * folders and collects candidates per input, removes what the caller named, settles lists without
 * header row by the files they name, assigns the lists, then the directories with the help of
 * those lists, and finally compares separators and header rows. The steps share mKandidaten,
 * mOffen and mLesart, and later ones build on what earlier ones left there, so the order in
 * ErkenneAblieferung matters. The methods of Erkennung then turn the finished result into a
 * request, a refusal or a report.
 */
#include "delivery/erkennung.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "csv/datei_zeilen.h"
#include "csv/spalten.h"
#include "csv/zerleger.h"
#include "delivery/dateizugriff.h"
#include "delivery/erkennung_hilfen.h"
#include "documents/dateinamen.h"
#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "platform/zahlen.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::delivery {

using namespace hilfen;

namespace {

using documents::DokumentArt;

// One row of kEingaben: the texts shown for an input and whether it is a directory.
struct EingabeInfo {
  std::string_view Name;
  std::string_view Option;
  bool Verzeichnis;
};

// Indexed with Nr(eingabe), so the rows must stand in the order of Eingabe; a row out of place
// gives an input the name, option and directory flag of another.
constexpr std::array<EingabeInfo, kAnzahlEingaben> kEingaben = {{
    {"Stellenkatalog", "--stellenkatalog", false},
    {"Fotoliste", "--fotoliste", false},
    {"Foto-Verzeichnis", "--fotoverzeichnis", true},
    {"Fund-/Probedaten", "--funddaten", false},
    {"Liste der Fundabbildungen", "--fundabbildungen", false},
    {"Fundabbildung-Verzeichnis", "--fundabbildungsverzeichnis", true},
    {"Liste der Zeichenblätter", "--zeichenblaetter", false},
    {"Zeichenblatt-Verzeichnis", "--zeichenblattverzeichnis", true},
    {"Liste der Stellenkarten", "--stellenkarten", false},
    {"Stellenkarten-Verzeichnis", "--stellenkartenverzeichnis", true},
}};

/// The main inputs: at least one of them must be there.
constexpr std::array<Eingabe, 4> kHauptEingaben = {Eingabe::Stellenkatalog, Eingabe::Fotoliste,
                                                   Eingabe::Funddaten, Eingabe::Fundabbildungen};

/// The four document directories with their lists and what their files are called.
struct Verzeichnisart {
  Eingabe Verzeichnis;
  // The list that decides between several fitting directories; when it is missing, the directory
  // is set to ohneListe.
  Eingabe Liste;
  std::string_view Mehrzahl;  ///< "Fotos", for "7 Dateinamen von Fotos"
};
// The position of a row is also the index into the hit counters of DurchsucheOrdner, which
// VerzeichnisartNr supplies.
constexpr std::array<Verzeichnisart, 4> kVerzeichnisarten = {{
    {Eingabe::Fotoverzeichnis, Eingabe::Fotoliste, "Fotos"},
    {Eingabe::Fundabbildungsverzeichnis, Eingabe::Fundabbildungen, "Fundabbildungen"},
    {Eingabe::Zeichenblattverzeichnis, Eingabe::Zeichenblaetter, "Zeichenblättern"},
    {Eingabe::Stellenkartenverzeichnis, Eingabe::Stellenkarten, "Stellenkarten"},
}};

// Finds the row of kVerzeichnisarten for a directory input. An input that is no directory would
// get 0, the row of the photos, so callers pass directory inputs only: a result of
// ErkenneDokumentname, or an input in the state ohneListe, which only directories are given.
std::size_t VerzeichnisartNr(Eingabe verzeichnis) {
  for (std::size_t i = 0; i < kVerzeichnisarten.size(); ++i) {
    if (kVerzeichnisarten[i].Verzeichnis == verzeichnis) return i;
  }
  return 0;
}

/// How many bytes of a file are read to recognise it.
constexpr std::size_t kProbe = 64 * 1024;

// ---- What the search collects ---------------------------------------------------------------

/// A candidate with what the check needs to read it.
struct Kandidat {
  Fund Ort;
  bool Csv = false;  ///< a CSV list (separator and header row matter), not a MIF file
  std::string Trennzeichen;
  // Together with Trennzeichen this becomes the entry in mLesart when the list is taken; for MIF
  // files and directories, where Csv stays false, neither is used.
  bool Kopfzeile = true;
  std::size_t Treffer = 0;  ///< directories: names of the kind
};

/// A list without header row of six fields per row: photo list or list of drawing sheets.
struct OffeneListe {
  // Carried over into the candidate or the left-over entry once EntscheideOffeneListen has
  // counted; its Grund is then extended by the counts.
  Fund Ort;
  std::string Trennzeichen;
};

// The state of one search, meant for a single pass: the public methods are called once each, in
// the order of their declaration. Both references must outlive the object, and the results are
// written straight into mErgebnis.
class Suche {
 public:
  Suche(const Erkennungsvorgaben& vorgaben, Erkennung& ergebnis)
      : mVorgaben(vorgaben), mErgebnis(ergebnis) {}

  void Durchsuche(const std::string& wurzel, std::string_view anzeige);
  void NimmVorgegebeneAus();
  void EntscheideOffeneListen();
  void OrdneListenZu();
  void OrdneVerzeichnisseZu();
  void PruefeEinheitlichkeit();

 private:
  const Erkennungsvorgaben& mVorgaben;
  Erkennung& mErgebnis;
  // Indexed like Erkennung::Eingaben. Filled during the walk, thinned by NimmVorgegebeneAus and
  // added to once more by EntscheideOffeneListen; from OrdneListenZu on it is only read.
  std::array<std::vector<Kandidat>, kAnzahlEingaben> mKandidaten;
  // Lists that fit both the photos and the drawing sheets. They wait here until the whole delivery
  // has been walked, because the directories that decide about them may come later than the list.
  std::vector<OffeneListe> mOffen;
  /// How the lists taken are read: separator and header row (CSV lists only).
  std::array<std::optional<std::pair<std::string, bool>>, kAnzahlEingaben> mLesart;
  /// Base names of the files of a directory, listed once.
  std::map<std::string, text::SchluesselListe> mBasisnamen;

  void DurchsucheOrdner(const std::string& pfad, const std::string& anzeige);
  void PruefeDatei(const std::string& pfad, const std::string& anzeige, std::string_view name);
  const text::SchluesselListe& Basisnamen(const std::string& verzeichnis);
  std::size_t ZaehleVorhandene(const text::SchluesselListe& namen, const std::string& verzeichnis);
  text::SchluesselListe ErwarteteNamen(const std::string& liste, DokumentArt art,
                                       const csv::CSVParamRec& parameter) const;
  csv::CSVParamRec LesartVon(Eingabe liste) const;
};

// Goes through the folders breadth first: the queue hands out the oldest entry, so the files of a
// level are examined before those of the next. Candidates and left-over files therefore appear in
// the result from the top of the delivery downwards.
void Suche::Durchsuche(const std::string& wurzel, std::string_view anzeige) {
  struct Ordner {
    std::string Pfad;
    std::string Anzeige;
    int Tiefe;
  };
  std::deque<Ordner> offen;
  offen.push_back({wurzel, std::string(anzeige), 0});
  while (!offen.empty()) {
    // Moved out before pop_front destroys the entry; its path and display name are still needed
    // for the subfolders.
    Ordner ordner = std::move(offen.front());
    offen.pop_front();
    DurchsucheOrdner(ordner.Pfad, ordner.Anzeige);
    const platform::Namensliste unterordner = platform::ListeUnterverzeichnisNamen(ordner.Pfad);
    for (std::size_t i = 0; i < unterordner.size(); ++i) {
      const std::string anzeigeName = HaengeAn(ordner.Anzeige, unterordner[i]);
      // The delivery itself has depth 0. With MaxTiefe 4, folders at depths 1 to 4 are searched,
      // and one at depth 5 is only noted by name; what lies below it is not listed separately.
      if (ordner.Tiefe >= mVorgaben.MaxTiefe) {
        mErgebnis.NichtDurchsucht.push_back(anzeigeName);
        continue;
      }
      offen.push_back({HaengeAn(ordner.Pfad, unterordner[i]), anzeigeName, ordner.Tiefe + 1});
    }
  }
}

// Sorts the files of one folder: names of documents are counted per kind, MID files are set aside
// until the names are complete, other files with a document extension are passed over, and the
// rest goes to PruefeDatei. The counts then decide whether the folder itself is a candidate for
// one or more directory inputs.
void Suche::DurchsucheOrdner(const std::string& pfad, const std::string& anzeige) {
  const platform::Namensliste namen = platform::ListeVerzeichnisNamen(pfad);
  std::array<std::size_t, kVerzeichnisarten.size()> treffer{};
  // Views of the names in namen, which must therefore stay alive and unchanged until the MID files
  // are dealt with.
  std::vector<std::string_view> midDateien;
  for (std::size_t i = 0; i < namen.size(); ++i) {
    const std::string_view name = namen[i];
    // Comes before the look at the extension, so a document is recognised by its whole name and
    // its content is not read.
    if (const auto art = ErkenneDokumentname(text::Utf8NachAnsi(name))) {
      ++treffer[VerzeichnisartNr(*art)];
      continue;
    }
    const std::string endung = Endung(name);
    if (endung == ".MID") {
      midDateien.push_back(name);
      continue;
    }
    // An image or similar file with an unexpected name is neither opened nor reported, but it
    // still counts among the further files in the reason for the folder.
    if (IstDokumentendung(endung)) continue;
    PruefeDatei(HaengeAn(pfad, name), HaengeAn(anzeige, name), name);
  }

  // A MID file is read with its MIF file; one without is left over.
  if (!midDateien.empty()) {
    // Built only when there are MID files, and from the full listing, so that it does not matter
    // whether the MIF file comes before or after its MID file.
    text::SchluesselListe alle;
    for (std::size_t i = 0; i < namen.size(); ++i) alle.Fuege(namen[i]);
    for (const std::string_view mid : midDateien) {
      const std::string mif = platform::MitEndung(mid, ".MIF", platform::kNativerPfadStil);
      if (!alle.Enthaelt(mif)) {
        mErgebnis.Uebrige.push_back(
            {HaengeAn(pfad, mid), HaengeAn(anzeige, mid), "MID-Datei ohne MIF-Datei", false, {}});
      }
    }
  }

  // A directory fits every kind of document that at least half as many of its files are
  // named after as after the most frequent kind.
  const std::size_t meiste = *std::max_element(treffer.begin(), treffer.end());
  // No file is named like a document, so the folder is no candidate for a directory input.
  if (meiste == 0) return;
  for (std::size_t a = 0; a < kVerzeichnisarten.size(); ++a) {
    // With 10 names of the most frequent kind, 5 of another still qualify (2 * 5 is not below 10),
    // while 4 do not (8 < 10). A folder that mixes kinds can so become a candidate for several
    // inputs.
    if (treffer[a] == 0 || 2 * treffer[a] < meiste) continue;
    std::string grund =
        Zahl(treffer[a]) + " Dateinamen von " + std::string(kVerzeichnisarten[a].Mehrzahl);
    // Everything in the folder that is not named after this kind, including documents of the other
    // kinds and lists.
    const std::size_t weitere = namen.size() - treffer[a];
    if (weitere > 0) {
      grund += ", " + Zahl(weitere) + (weitere == 1 ? " weitere Datei" : " weitere Dateien");
    }
    Kandidat kandidat;
    kandidat.Ort = {pfad, anzeige, std::move(grund)};
    kandidat.Treffer = treffer[a];
    mKandidaten[Nr(kVerzeichnisarten[a].Verzeichnis)].push_back(std::move(kandidat));
  }
}

// Examines one file that is not a named document, from the cheapest test to the dearest:
// spreadsheet formats are reported by extension alone, then the beginning is read and tried as
// MIF, and last as a CSV list. The file ends up as a candidate, as an open list, among the
// left-over files, or is dropped silently when nothing suggests that a list was meant.
void Suche::PruefeDatei(const std::string& pfad, const std::string& anzeige,
                        std::string_view name) {
  const std::string endung = Endung(name);
  // Files with these extensions claim to be a list or data file, so a failure to read or recognise
  // them is reported; with other extensions it would only be noise, such as for a readme.
  const bool listenEndung = IstEine(endung, {".CSV", ".TXT", ".TSV", ".TAB", ".MIF"});
  if (IstEine(endung, {".XLS", ".XLSX", ".ODS"})) {
    mErgebnis.Uebrige.push_back({pfad,
                                 anzeige,
                                 "Tabellenformat " + endung.substr(1) +
                                     " wird nicht gelesen; bitte als CSV (Windows-1252/ANSI) "
                                     "speichern",
                                 false,
                                 {}});
    return;
  }
  const std::optional<std::string> anfang = LiesAnfang(pfad, kProbe);
  if (!anfang) {
    if (listenEndung) mErgebnis.Uebrige.push_back({pfad, anzeige, "nicht lesbar", false, {}});
    return;
  }
  // Fewer bytes than asked for mean that the end was reached. A file of exactly 65536 bytes counts
  // as cut off, and its last line is then not relied on.
  const bool ganz = anfang->size() < kProbe;

  // The content counts as well as the extension, so a MIF file under another name is found too.
  // Either way the branch ends here: such a file is not tried as a CSV list, and without the
  // extension .MIF it is not reported if its columns do not fit.
  if (endung == ".MIF" || text::BeginntMitOhneFall(text::Trimme(*anfang), "Version")) {
    if (const auto eingabe = ErkenneMIF(*anfang)) {
      Kandidat kandidat;
      kandidat.Ort = {pfad, anzeige,
                      *eingabe == Eingabe::Stellenkatalog ? "Spalten eines Stellenkatalogs (MIF)"
                                                          : "Spalten von Fund-/Probedaten (MIF)"};
      mKandidaten[Nr(*eingabe)].push_back(std::move(kandidat));
    } else if (endung == ".MIF") {
      mErgebnis.Uebrige.push_back(
          {pfad,
           anzeige,
           "MIF-Datei ohne die Spalten eines Stellenkatalogs oder von Fund-/Probedaten",
           false,
           {}});
    }
    return;
  }

  // One fitting input makes a candidate. Without a header row, exactly the pair photo list and
  // drawing sheets is put off, and the test expects them in this order; other multiple fits are
  // reported as ambiguous. With no fit, the file is reported only if it looks like a table or has
  // the extension of a list.
  Listenbefund befund = ErkenneListe(*anfang, mVorgaben.Parameter.Feldbegrenzung, ganz);
  if (befund.Eingaben.size() == 1) {
    Kandidat kandidat;
    kandidat.Ort = {pfad, anzeige, std::move(befund.Grund)};
    kandidat.Csv = true;
    kandidat.Trennzeichen = befund.Trennzeichen;
    kandidat.Kopfzeile = befund.Kopfzeile;
    mKandidaten[Nr(befund.Eingaben.front())].push_back(std::move(kandidat));
  } else if (!befund.Kopfzeile && befund.Eingaben.size() == 2 &&
             befund.Eingaben[0] == Eingabe::Fotoliste &&
             befund.Eingaben[1] == Eingabe::Zeichenblaetter) {
    mOffen.push_back({{pfad, anzeige, std::move(befund.Grund)}, befund.Trennzeichen});
  } else if (befund.Eingaben.size() > 1) {
    // The flag true makes Erkennung::Mehrdeutig hold, so that this one file stops the check until
    // the caller names it for an input.
    mErgebnis.Uebrige.push_back({pfad, anzeige, std::move(befund.Grund), true, befund.Eingaben});
  } else if (befund.Tabellenartig || listenEndung) {
    mErgebnis.Uebrige.push_back({pfad, anzeige, std::move(befund.Grund), false, {}});
  }
}

// Takes the files and folders the caller named out of the candidates, the open lists and the
// left-over files. It must run before EntscheideOffeneListen: a photo list named by the caller
// would otherwise be weighed there and could be reported as ambiguous although its use is settled.
void Suche::NimmVorgegebeneAus() {
  std::vector<std::string> vorgegeben;
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    const std::string& feld = FeldVon(mVorgaben.Auftrag, AusNr(e));
    if (!feld.empty()) vorgegeben.push_back(feld);
  }
  if (vorgegeben.empty()) return;
  const auto istVorgegeben = [&](const std::string& pfad) {
    // Compares the files themselves instead of the texts, since the caller's path may be written
    // differently from the one the walk put together.
    return std::any_of(vorgegeben.begin(), vorgegeben.end(),
                       [&](const std::string& v) { return GleicheDatei(pfad, v); });
  };
  // A file the caller named for one input is no candidate for another.
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    // Candidates of an input that was named are kept. They still appear in Zuordnung::Kandidaten
    // but have no influence, because the caller's choice wins.
    if (!FeldVon(mVorgaben.Auftrag, AusNr(e)).empty()) continue;
    auto& kandidaten = mKandidaten[e];
    std::erase_if(kandidaten, [&](const Kandidat& k) { return istVorgegeben(k.Ort.Pfad); });
  }
  std::erase_if(mOffen, [&](const OffeneListe& l) { return istVorgegeben(l.Ort.Pfad); });
  std::erase_if(mErgebnis.Uebrige, [&](const Uebrig& u) { return istVorgegeben(u.Pfad); });
}

// Reads a directory at the first request and answers later ones from mBasisnamen. The reference
// stays valid when further directories are added, since a std::map does not move its elements. The
// key is the path as written, so two spellings of one folder are read separately.
const text::SchluesselListe& Suche::Basisnamen(const std::string& verzeichnis) {
  auto [platz, neu] = mBasisnamen.try_emplace(verzeichnis);
  if (neu) {
    const documents::Verzeichnisinhalt inhalt = documents::Verzeichnisinhalt::Lies(verzeichnis);
    for (std::size_t i = 0; i < inhalt.size(); ++i) {
      const std::string_view name = inhalt.AnsiName(i);
      // The extension is cut off because the names built from list rows are compared without one:
      // a file "X.jpg" is entered as "X" and is found whatever its format.
      platz->second.FuegeNeu(name.substr(
          0, name.size() - platform::Dateiendung(name, platform::kNativerPfadStil).size()));
    }
  }
  return platz->second;
}

// Counts names, not files: a name that is present both as an image and as a PDF counts once.
std::size_t Suche::ZaehleVorhandene(const text::SchluesselListe& namen,
                                    const std::string& verzeichnis) {
  const text::SchluesselListe& vorhanden = Basisnamen(verzeichnis);
  std::size_t anzahl = 0;
  for (std::size_t i = 0; i < namen.size(); ++i) {
    if (vorhanden.Enthaelt(namen[i])) ++anzahl;
  }
  return anzahl;
}

// Builds the file names that the rows of a list stand for, as the check would expect them. Rows
// that do not have the needed form are skipped, and a list that cannot be read gives no names, so
// it counts as zero hits in every directory instead of ending the search.
text::SchluesselListe Suche::ErwarteteNamen(const std::string& liste, DokumentArt art,
                                            const csv::CSVParamRec& parameter) const {
  text::SchluesselListe namen;
  csv::DateiZeilen zeilen;
  try {
    zeilen = csv::LiesDateiZeilen(liste);
  } catch (const platform::PlattformFehler&) {
    return namen;
  }
  csv::Felder felder;
  std::string meldung;
  std::string name;
  bool erste = true;
  for (std::size_t i = parameter.FeldnamenInErsterZeile ? 1 : 0; i < zeilen.size(); ++i) {
    csv::ZerlegeCSVZeile(zeilen[i], parameter, felder, meldung);
    // Shorter rows, blank lines and rows whose first field lacks the expected form name no
    // document.
    if (felder.size() < 3 || !HatAktivitaetsform(felder[0])) continue;
    // A missing field gives nullopt just like one that is no number, so a short row needs no
    // separate treatment.
    const auto zahl = [&](std::size_t nr) {
      return nr < felder.size() ? platform::LiesGanzzahl(felder[nr]) : std::nullopt;
    };
    const auto stelle = zahl(1);
    const auto position = zahl(2);
    if (!stelle || !position) continue;
    // The feature-card list describes scanned sheets when its first row has a sheet number.
    if (erste && art == DokumentArt::daStellenkarte && *position != 0) {
      // Changes the call's own copy of art, so it holds for the rows that follow as well. The
      // first row that could be read decides; skipped rows before it do not count.
      art = DokumentArt::daStellenkartenblatt;
    }
    erste = false;
    std::int32_t unternummer = 0;
    std::int32_t laufendeNummer = 0;
    // Find images carry two more numbers in their name, from the fourth and fifth field; a row
    // without them is skipped, while the other kinds pass 0 for both.
    if (art == DokumentArt::daFundabbildung) {
      const auto u = zahl(3);
      const auto l = zahl(4);
      if (!u || !l) continue;
      unternummer = *u;
      laufendeNummer = *l;
    }
    documents::BildeDateiname(name, art, felder[0], *stelle, *position, unternummer,
                              laufendeNummer);
    namen.FuegeNeu(name);
  }
  return namen;
}

// The parameters for reading a list: what the caller chose stays, otherwise the recognised values
// apply. If nothing was recognised for the list, the caller's parameters are used as they are.
// Relies on mLesart, so it gives the recognised values only after OrdneListenZu.
csv::CSVParamRec Suche::LesartVon(Eingabe liste) const {
  csv::CSVParamRec parameter = mVorgaben.Parameter;
  if (const auto& lesart = mLesart[Nr(liste)]) {
    if (!mVorgaben.TrennzeichenVorgegeben) parameter.Trennzeichen = lesart->first;
    if (!mVorgaben.KopfzeileVorgegeben) parameter.FeldnamenInErsterZeile = lesart->second;
  }
  parameter.BegrenzungAlleFelder.clear();
  return parameter;
}

// Reads each open list once as photos and once as drawing sheets and counts how many of the names
// exist in the directories of that kind. A list that is decided becomes an ordinary candidate,
// which is why this runs before OrdneListenZu.
void Suche::EntscheideOffeneListen() {
  for (OffeneListe& offen : mOffen) {
    csv::CSVParamRec parameter =
        Leseparameter(offen.Trennzeichen, mVorgaben.Parameter.Feldbegrenzung);
    parameter.FeldnamenInErsterZeile = false;
    // The rows name photos or drawing sheets; the files of the delivery tell which. Both kinds
    // are numbered by feature and position, so some names of the other kind may exist too:
    // one kind must be named at least twice as often as the other.
    std::size_t treffer[2] = {0, 0};
    const Eingabe listen[2] = {Eingabe::Fotoliste, Eingabe::Zeichenblaetter};
    const Eingabe verzeichnisse[2] = {Eingabe::Fotoverzeichnis, Eingabe::Zeichenblattverzeichnis};
    const DokumentArt arten[2] = {DokumentArt::daFoto, DokumentArt::daZeichenblatt};
    for (int a = 0; a < 2; ++a) {
      const text::SchluesselListe namen = ErwarteteNamen(offen.Ort.Pfad, arten[a], parameter);
      std::vector<std::string> orte;
      for (const Kandidat& k : mKandidaten[Nr(verzeichnisse[a])]) orte.push_back(k.Ort.Pfad);
      const std::string& vorgegeben = FeldVon(mVorgaben.Auftrag, verzeichnisse[a]);
      // A directory named by the caller replaces those found, as it is the one that will be
      // checked.
      if (!vorgegeben.empty()) orte = {vorgegeben};
      // Added up over the directories, so a name that exists in two of them counts twice.
      for (const std::string& ort : orte) treffer[a] += ZaehleVorhandene(namen, ort);
    }
    const std::string gezaehlt = Zahl(treffer[0]) + " Zeilen nennen vorhandene Fotos, " +
                                 Zahl(treffer[1]) + " vorhandene Zeichenblätter";
    // 10 against 5 decides (10 >= 2 * 5), 9 against 5 does not. 3 against 0 decides as well; 0
    // against 0 would pass the second condition, and the test for inequality keeps it undecided.
    if (treffer[0] != treffer[1] &&
        std::max(treffer[0], treffer[1]) >= 2 * std::min(treffer[0], treffer[1])) {
      const int a = treffer[0] > treffer[1] ? 0 : 1;
      Kandidat kandidat;
      kandidat.Ort = offen.Ort;
      kandidat.Ort.Grund += "; " + gezaehlt;
      kandidat.Csv = true;
      kandidat.Trennzeichen = offen.Trennzeichen;
      kandidat.Kopfzeile = false;
      mKandidaten[Nr(listen[a])].push_back(std::move(kandidat));
    } else {
      // Names both inputs, so that Ablehnung can offer the options of both.
      mErgebnis.Uebrige.push_back({offen.Ort.Pfad,
                                   offen.Ort.Anzeige,
                                   offen.Ort.Grund + "; " + gezaehlt + ": das entscheidet nicht",
                                   true,
                                   {Eingabe::Fotoliste, Eingabe::Zeichenblaetter}});
    }
  }
}

// Settles the inputs that are files. Without a candidate an input keeps its initial state fehlt;
// with several it becomes mehrdeutig and its path stays empty. Must run before
// OrdneVerzeichnisseZu, which needs the state, path and reading of the lists.
void Suche::OrdneListenZu() {
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    const Eingabe eingabe = AusNr(e);
    if (IstVerzeichnisEingabe(eingabe)) continue;
    Zuordnung& z = mErgebnis.Eingaben[e];
    auto& kandidaten = mKandidaten[e];
    for (const Kandidat& k : kandidaten) z.Kandidaten.push_back(k.Ort);
    const std::string& vorgegeben = FeldVon(mVorgaben.Auftrag, eingabe);
    if (!vorgegeben.empty()) {
      z.Stand = Zustand::vorgegeben;
      z.Pfad = vorgegeben;
      z.Anzeige = vorgegeben;
      z.Grund = "vorgegeben";
      // How a list named by the caller is read, when it can be told.
      if (const auto anfang = LiesAnfang(vorgegeben, kProbe)) {
        const Listenbefund befund =
            ErkenneListe(*anfang, mVorgaben.Parameter.Feldbegrenzung, anfang->size() < kProbe);
        // A file that fits several inputs is enough here, since the caller has said which is meant
        // and only separator and header row are wanted. If nothing fits, mLesart stays empty and
        // the list takes no part in PruefeEinheitlichkeit.
        if (!befund.Eingaben.empty() && text::Gross(platform::Dateiendung(vorgegeben)) != ".MIF") {
          mLesart[e] = {befund.Trennzeichen, befund.Kopfzeile};
        }
      }
    } else if (kandidaten.size() == 1) {
      z.Stand = Zustand::gefunden;
      z.Pfad = kandidaten.front().Ort.Pfad;
      z.Anzeige = kandidaten.front().Ort.Anzeige;
      z.Grund = kandidaten.front().Ort.Grund;
      if (kandidaten.front().Csv) {
        mLesart[e] = {kandidaten.front().Trennzeichen, kandidaten.front().Kopfzeile};
      }
    } else if (kandidaten.size() > 1) {
      z.Stand = Zustand::mehrdeutig;
    }
  }
}

// Settles the directories: the caller's choice first, then the state of the list that belongs to
// it, then the number of candidates. The list's files are counted only when several directories
// compete.
void Suche::OrdneVerzeichnisseZu() {
  for (const Verzeichnisart& art : kVerzeichnisarten) {
    Zuordnung& z = mErgebnis.Eingaben[Nr(art.Verzeichnis)];
    const auto& kandidaten = mKandidaten[Nr(art.Verzeichnis)];
    for (const Kandidat& k : kandidaten) z.Kandidaten.push_back(k.Ort);
    const std::string& vorgegeben = FeldVon(mVorgaben.Auftrag, art.Verzeichnis);
    if (!vorgegeben.empty()) {
      z.Stand = Zustand::vorgegeben;
      z.Pfad = vorgegeben;
      z.Anzeige = vorgegeben;
      z.Grund = "vorgegeben";
      continue;
    }
    if (kandidaten.empty()) continue;
    const Zuordnung& liste = mErgebnis.Eingaben[Nr(art.Liste)];
    // Applies to one candidate as to several. The state is no ambiguity and does not stop the
    // check; the directory is left out and mentioned in the report.
    if (liste.Stand == Zustand::fehlt) {
      z.Stand = Zustand::ohneListe;
      continue;
    }
    // A single directory is taken without comparing it with the list, even if the list itself is
    // ambiguous.
    if (kandidaten.size() == 1) {
      z.Stand = Zustand::gefunden;
      z.Pfad = kandidaten.front().Ort.Pfad;
      z.Anzeige = kandidaten.front().Ort.Anzeige;
      z.Grund = kandidaten.front().Ort.Grund;
      continue;
    }
    // Several directories fit: the one that holds the most of the files the list names. An
    // ambiguous list cannot say.
    if (liste.Stand == Zustand::mehrdeutig) {
      z.Stand = Zustand::mehrdeutig;
      continue;
    }
    const DokumentArt dokumentart =
        art.Verzeichnis == Eingabe::Fotoverzeichnis             ? DokumentArt::daFoto
        : art.Verzeichnis == Eingabe::Fundabbildungsverzeichnis ? DokumentArt::daFundabbildung
        : art.Verzeichnis == Eingabe::Zeichenblattverzeichnis   ? DokumentArt::daZeichenblatt
                                                                : DokumentArt::daStellenkarte;
    const text::SchluesselListe namen =
        ErwarteteNamen(liste.Pfad, dokumentart, LesartVon(art.Liste));
    std::vector<std::size_t> vorhanden;
    for (const Kandidat& k : kandidaten) vorhanden.push_back(ZaehleVorhandene(namen, k.Ort.Pfad));
    const auto beste = std::max_element(vorhanden.begin(), vorhanden.end());
    // The highest count must be above 0 and occur once: 12 and 3 choose the first directory, while
    // 12 and 12 or 0 and 0 leave the choice open.
    const bool eindeutig =
        *beste > 0 && std::count(vorhanden.begin(), vorhanden.end(), *beste) == 1;
    if (!eindeutig) {
      z.Stand = Zustand::mehrdeutig;
      for (std::size_t i = 0; i < kandidaten.size(); ++i) {
        // The index fits both lists because z.Kandidaten was filled from kandidaten in the same
        // order above.
        z.Kandidaten[i].Grund +=
            "; enthält " + Zahl(vorhanden[i]) + " der " + Zahl(namen.size()) + " Dateien der Liste";
      }
      continue;
    }
    const auto nr = static_cast<std::size_t>(beste - vorhanden.begin());
    z.Stand = Zustand::gefunden;
    z.Pfad = kandidaten[nr].Ort.Pfad;
    z.Anzeige = kandidaten[nr].Ort.Anzeige;
    z.Grund = kandidaten[nr].Ort.Grund + "; enthält " + Zahl(*beste) + " der " +
              Zahl(namen.size()) + " Dateien der Liste";
    // The counts of the directories not chosen are added to the reason, so that the user can judge
    // how clear the decision was.
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
      if (i == nr) continue;
      z.Grund += "; " + kandidaten[i].Ort.Anzeige + ": " + Zahl(vorhanden[i]);
    }
  }
}

// One set of CSV parameters serves all lists, so those taken must agree on separator and header
// row. A common value goes into the result; a disagreement becomes a text in Unstimmigkeiten,
// which makes the delivery ambiguous. What the caller set is not compared, and lists without an
// entry in mLesart are left out.
void Suche::PruefeEinheitlichkeit() {
  // Separator and header row per list taken, in the order of the inputs.
  std::vector<std::pair<std::string, std::string>> trennzeichen;  // separator, list
  std::vector<std::pair<bool, std::string>> kopfzeilen;
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    if (!mLesart[e]) continue;
    trennzeichen.emplace_back(mLesart[e]->first, mErgebnis.Eingaben[e].Anzeige);
    kopfzeilen.emplace_back(mLesart[e]->second, mErgebnis.Eingaben[e].Anzeige);
  }
  if (!mVorgaben.TrennzeichenVorgegeben && !trennzeichen.empty()) {
    const bool gleich = std::all_of(trennzeichen.begin(), trennzeichen.end(), [&](const auto& t) {
      return t.first == trennzeichen.front().first;
    });
    if (gleich) {
      mErgebnis.Trennzeichen = trennzeichen.front().first;
    } else {
      // Ablehnung recognises this case by the words "verschiedene Trennzeichen" at the beginning;
      // a change here must be made there too, or the wrong option is offered.
      std::string text = "verschiedene Trennzeichen:";
      for (std::size_t i = 0; i < trennzeichen.size(); ++i) {
        text += (i == 0 ? " " : ", ") + TrennzeichenText(trennzeichen[i].first) + " in " +
                trennzeichen[i].second;
      }
      mErgebnis.Unstimmigkeiten.push_back(std::move(text));
    }
  }
  if (!mVorgaben.KopfzeileVorgegeben && !kopfzeilen.empty()) {
    const bool gleich = std::all_of(kopfzeilen.begin(), kopfzeilen.end(), [&](const auto& k) {
      return k.first == kopfzeilen.front().first;
    });
    if (gleich) {
      mErgebnis.FeldnamenInErsterZeile = kopfzeilen.front().first;
    } else {
      // Both texts end up filled, since this branch is reached only when at least one list has a
      // header row and one has none.
      std::string mit;
      std::string ohne;
      for (const auto& [kopfzeile, liste] : kopfzeilen) {
        std::string& ziel = kopfzeile ? mit : ohne;
        ziel += (ziel.empty() ? "" : ", ") + liste;
      }
      mErgebnis.Unstimmigkeiten.push_back("Kopfzeile in " + mit + ", keine Kopfzeile in " + ohne);
    }
  }
}

}  // namespace

std::string_view EingabeName(Eingabe eingabe) { return kEingaben[Nr(eingabe)].Name; }
std::string_view EingabeOption(Eingabe eingabe) { return kEingaben[Nr(eingabe)].Option; }
bool IstVerzeichnisEingabe(Eingabe eingabe) { return kEingaben[Nr(eingabe)].Verzeichnis; }

// Uses the const overload so that the assignment of inputs to fields exists once. as_const selects
// that overload, without it the function would call itself; the const_cast is permitted because
// the request passed in is not const.
std::string& FeldVon(run::PruefAuftragRec& auftrag, Eingabe eingabe) {
  return const_cast<std::string&>(FeldVon(std::as_const(auftrag), eingabe));
}

const std::string& FeldVon(const run::PruefAuftragRec& auftrag, Eingabe eingabe) {
  switch (eingabe) {
    case Eingabe::Stellenkatalog:
      return auftrag.StellenDatei;
    case Eingabe::Fotoliste:
      return auftrag.Fotodatei;
    case Eingabe::Fotoverzeichnis:
      return auftrag.FotoVerz;
    case Eingabe::Funddaten:
      return auftrag.Funddaten;
    case Eingabe::Fundabbildungen:
      return auftrag.FundfotoListe;
    case Eingabe::Fundabbildungsverzeichnis:
      return auftrag.FundFotoVerz;
    case Eingabe::Zeichenblaetter:
      return auftrag.ZblListe;
    case Eingabe::Zeichenblattverzeichnis:
      return auftrag.ZblVerz;
    case Eingabe::Stellenkarten:
      return auftrag.StelkartListe;
    case Eingabe::Stellenkartenverzeichnis:
      // Leaves the switch for the return below it, so that the function returns a field on every
      // path.
      break;
  }
  return auftrag.StkrtVerz;
}

// Looks at the three places where something undecided is recorded. Directories without their list,
// folders too deep to search and files that fit nothing do not count.
bool Erkennung::Mehrdeutig() const {
  return std::any_of(Eingaben.begin(), Eingaben.end(),
                     [](const Zuordnung& z) { return z.Stand == Zustand::mehrdeutig; }) ||
         std::any_of(Uebrige.begin(), Uebrige.end(),
                     [](const Uebrig& u) { return u.Mehrdeutig; }) ||
         !Unstimmigkeiten.empty();
}

// One main input that was found or named is enough.
bool Erkennung::Unvollstaendig() const {
  return std::none_of(kHauptEingaben.begin(), kHauptEingaben.end(), [&](Eingabe e) {
    return Von(e).Stand == Zustand::gefunden || Von(e).Stand == Zustand::vorgegeben;
  });
}

// Writes only inputs in the state gefunden, so the other fields of the request keep their
// contents. Separator and header row are set only where PruefeEinheitlichkeit found a common
// value, which it does not look for when the caller chose one.
void Erkennung::UebertrageAuf(run::PruefAuftragRec& auftrag, csv::CSVParamRec& parameter) const {
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    if (Eingaben[e].Stand == Zustand::gefunden) FeldVon(auftrag, AusNr(e)) = Eingaben[e].Pfad;
  }
  if (Trennzeichen) parameter.Trennzeichen = *Trennzeichen;
  if (FeldnamenInErsterZeile) parameter.FeldnamenInErsterZeile = *FeldnamenInErsterZeile;
}

// A missing main input is reported first. Otherwise the command-line options that would resolve
// the ambiguities are collected: those of ambiguous inputs, then those of files fitting several
// inputs, then those for separator and header row. A list fitting photos and drawing sheets gives
// "--fotoliste, --zeichenblaetter".
std::string Erkennung::Ablehnung() const {
  if (Unvollstaendig()) {
    return "Die Ablieferung wird nicht geprüft: keine Hauptdatei gefunden (Stellenkatalog, "
           "Fotoliste, Fund-/Probedaten oder Liste der Fundabbildungen).";
  }
  if (!Mehrdeutig()) return {};
  std::vector<std::string_view> optionen;
  const auto option = [&](std::string_view o) {
    // Names each option once, even if an input is ambiguous for several reasons. The views may be
    // kept because they point to constant texts.
    if (std::find(optionen.begin(), optionen.end(), o) == optionen.end()) optionen.push_back(o);
  };
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    if (Eingaben[e].Stand == Zustand::mehrdeutig) option(EingabeOption(AusNr(e)));
  }
  for (const Uebrig& u : Uebrige) {
    if (!u.Mehrdeutig) continue;
    for (const Eingabe e : u.Eingaben) option(EingabeOption(e));
  }
  for (const std::string& u : Unstimmigkeiten) {
    option(u.starts_with("verschiedene Trennzeichen") ? "--trennzeichen" : "--ohne-kopfzeile");
  }
  std::string text =
      "Die Ablieferung wird nicht geprüft, denn sie ist mehrdeutig. Bitte das Gemeinte angeben:";
  for (std::size_t i = 0; i < optionen.size(); ++i) {
    text += (i == 0 ? " " : ", ") + std::string(optionen[i]);
  }
  return text + ".";
}

// Lists the inputs in their fixed order, then separator and header row, then what was
// inconsistent, left over or not searched. The refusal comes last, if there is one.
std::vector<std::string> Erkennung::Bericht() const {
  std::vector<std::string> zeilen;
  zeilen.push_back("Ablieferung " + Anzeige + ":");
  for (std::size_t e = 0; e < kAnzahlEingaben; ++e) {
    const Zuordnung& z = Eingaben[e];
    const std::string name = "  " + std::string(EingabeName(AusNr(e))) + ": ";
    switch (z.Stand) {
      case Zustand::fehlt:
        zeilen.push_back(name + "nicht gefunden");
        break;
      case Zustand::gefunden:
      case Zustand::vorgegeben:
        zeilen.push_back(name + z.Anzeige + " (" + z.Grund + ")");
        break;
      case Zustand::mehrdeutig:
        zeilen.push_back(name + "mehrdeutig, es passen:");
        for (const Fund& k : z.Kandidaten) {
          zeilen.push_back("    " + k.Anzeige + " (" + k.Grund + ")");
        }
        break;
      case Zustand::ohneListe: {
        // Only OrdneVerzeichnisseZu sets ohneListe, so the input is a directory here and has a row
        // of its own in kVerzeichnisarten.
        const Eingabe liste = kVerzeichnisarten[VerzeichnisartNr(AusNr(e))].Liste;
        zeilen.push_back(name + "ohne " + std::string(EingabeName(liste)) +
                         " nicht prüfbar, übergangen:");
        for (const Fund& k : z.Kandidaten) {
          zeilen.push_back("    " + k.Anzeige + " (" + k.Grund + ")");
        }
        break;
      }
    }
  }
  // Mentioned only when it differs from the semicolon, as the header row below is mentioned only
  // when it is absent.
  if (Trennzeichen && *Trennzeichen != ";") {
    zeilen.push_back("  Trennzeichen der Listen: " + TrennzeichenText(*Trennzeichen));
  }
  if (FeldnamenInErsterZeile && !*FeldnamenInErsterZeile) {
    zeilen.push_back("  Die Listen haben keine Kopfzeile.");
  }
  for (const std::string& u : Unstimmigkeiten) zeilen.push_back("  Uneinheitlich: " + u);
  for (const Uebrig& u : Uebrige) {
    zeilen.push_back(std::string(u.Mehrdeutig ? "  Mehrdeutig: " : "  Nicht zugeordnet: ") +
                     u.Anzeige + " (" + u.Grund + ")");
  }
  for (const std::string& n : NichtDurchsucht)
    zeilen.push_back("  Zu tief, nicht durchsucht: " + n);
  if (std::string ablehnung = Ablehnung(); !ablehnung.empty()) {
    zeilen.push_back(std::move(ablehnung));
  }
  return zeilen;
}

Erkennung ErkenneAblieferung(const std::string& verzeichnis, std::string_view anzeige,
                             const Erkennungsvorgaben& vorgaben) {
  Erkennung ergebnis;
  ergebnis.Anzeige = std::string(anzeige);
  // Holds references to vorgaben and ergebnis, so each step below fills ergebnis directly.
  Suche suche(vorgaben, ergebnis);
  suche.Durchsuche(verzeichnis, anzeige);
  suche.NimmVorgegebeneAus();
  suche.EntscheideOffeneListen();
  suche.OrdneListenZu();
  suche.OrdneVerzeichnisseZu();
  suche.PruefeEinheitlichkeit();
  return ergebnis;
}

}  // namespace vk::delivery
