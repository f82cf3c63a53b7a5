/*
 * Checks a document list row by row and then compares the file names its rows stand for with the
 * files in a directory. PruefeDokumentliste reads the list and hands each data row to
 * PruefeListenZeilen, which tests the fields and collects one expected file name per accepted key
 * in the shared Listenpruefung. Only after the last row are those names compared with the
 * directory, in both directions. The feature catalogue and the find keys in PruefKontext must be
 * filled beforehand when mitKatalog or mitFunddaten is set, because the rows are looked up there.
 */
#include <cstdint>
#include <string>

#include "csv/datei_zeilen.h"
#include "csv/kopfzeile.h"
#include "csv/spalten.h"
#include "csv/zeilenleser.h"
#include "documents/dokumente.h"
#include "rules/feldregeln.h"
#include "text/ansi.h"

namespace vk::documents {

using text::Meldungstext;
using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

// Marks a column the kind does not have. As the largest std::size_t it lies beyond the end of a
// field vector, so code must test the kind before indexing with it.
constexpr std::size_t kKeinFeld = static_cast<std::size_t>(-1);

// The expected columns of a kind and the positions (from 0) of its author, date and comment.
struct Listenaufbau {
  csv::Spaltentabelle Spalten;
  std::size_t Urheber;
  std::size_t Datum;
  std::size_t Kommentar;
};

// Both feature-card kinds share one layout, so an Listenaufbau fetched before a row switches the
// kind stays valid afterwards. Drawing sheets leave the switch by break and take the return below
// it, which also gives the function a result for a value outside the enumeration.
Listenaufbau AufbauVon(DokumentArt art) {
  switch (art) {
    case DokumentArt::daFoto:
      return {csv::kSpaltenFotoliste, 3, 4, 5};
    case DokumentArt::daFundabbildung:
      return {csv::kSpaltenFundabbildungen, 5, 6, 7};
    case DokumentArt::daStellenkarte:
    case DokumentArt::daStellenkartenblatt:
      return {csv::kSpaltenStellenkarten, 3, kKeinFeld, kKeinFeld};
    case DokumentArt::daZeichenblatt:
      break;
  }
  return {csv::kSpaltenZeichenblaetter, 3, 4, 5};
}

void HaengeZahlAn(std::string& ziel, std::int32_t zahl) { HaengeZahlMitNullenAn(ziel, zahl, 0); }

bool IstStellenkarte(DokumentArt art) {
  return art == DokumentArt::daStellenkarte || art == DokumentArt::daStellenkartenblatt;
}

// The listed files of the kind that the directory lacks under every allowed extension.
void PruefeGelisteteDateien(protocol::Protokoll& protokoll, DokumentArt art,
                            const Verzeichnisinhalt& inhalt,
                            const text::SchluesselListe& erwarteteDateien) {
  const DateiTestRec& test = DateiTest(art);
  // The searched text includes the dot and the closing semicolon so that only a whole entry
  // matches: ".TIF;" is not found inside ".TIFF;".
  const bool jpg = test.Endungen.find(".JPG;") != std::string_view::npos;
  const bool tif = test.Endungen.find(".TIF;") != std::string_view::npos;
  const bool pdf = test.Endungen.find(".PDF;") != std::string_view::npos;
  std::string kandidat;
  // The list and the directory mostly name the files in the same order: the file after the one
  // found last is compared first, which spares most lookups in the index.
  std::size_t naechste = 0;
  // Tests one name with one extension. A hit moves naechste to the entry behind it: a file found
  // at index 7 makes index 8 the first guess for the next call. A miss leaves naechste alone, so a
  // file absent from the directory does not spoil the guess for the name after it.
  const auto vorhanden = [&](std::string_view name, std::string_view endung) {
    kandidat.assign(name);
    kandidat.append(endung);
    if (inhalt.IstDatei(naechste, kandidat)) {
      ++naechste;
      return true;
    }
    const std::int64_t index = inhalt.Finde(kandidat);
    if (index < 0) return false;
    naechste = static_cast<std::size_t>(index) + 1;
    return true;
  };
  for (std::size_t i = 0; i < erwarteteDateien.size(); ++i) {
    const std::string_view name = erwarteteDateien[i];
    // The first extension that hits ends the search, so a file present both as .jpg and .tif
    // satisfies its row once. The TIF entry stands for two spellings, .tif and .tiff.
    const bool gefunden = (jpg && vorhanden(name, ".jpg")) ||
                          (tif && (vorhanden(name, ".tif") || vorhanden(name, ".tiff"))) ||
                          (pdf && vorhanden(name, ".pdf"));
    if (gefunden) continue;
    protokoll.ProtokolliereFehler({},
                                  text::Kuerze(Verbinde({test.Bezeichnung, " ", name, test.Endungen,
                                                         " aus Liste nicht gefunden."})),
                                  {});
  }
}

}  // namespace

// Works through the row in stages and keeps the first fault in meldung; later stages run only
// while it is empty. Faults in the split, the field count, the activity or the numbers end the row
// early, since the keys and the file name are built from these values.
void PruefeListenZeilen(PruefKontext& kontext, Listenpruefung& pruefung, DokumentArt& art,
                        std::string_view listenName, std::size_t zeilenIndex,
                        std::string_view zeile, bool mitKatalog, bool mitFunddaten) {
  protocol::Protokoll& protokoll = kontext.Protokoll;
  const std::size_t zeilenNr = zeilenIndex + 1;
  const auto melde = [&](std::string_view meldung) {
    protokoll.ProtokolliereFehler(listenName, text::Kuerze(meldung), zeile, zeilenNr);
  };

  csv::Felder& felder = pruefung.Felder;
  csv::ZerlegeCSVZeile(zeile, kontext.CSVParameter, felder, pruefung.ZerlegerMeldung);
  if (!pruefung.ZerlegerMeldung.empty()) {
    melde(pruefung.ZerlegerMeldung);
    return;
  }

  const DateiTestRec& test = DateiTest(art);
  const bool foto = art == DokumentArt::daFoto;
  // Photo rows may be as short as three fields, just enough for the activity and the two numbers
  // read without a further test; the other kinds use their own minimum.
  const auto mindestens = static_cast<std::size_t>(foto ? 3 : test.MinFelder);
  if (felder.size() < mindestens) {
    melde(Verbinde({"Mindestens ", text::ZahlText(test.MinFelder),
                    " Felder pro csv-Zeile erwartet. Zeilenumbruch in Kommentarfeld?"}));
    return;
  }
  const Listenaufbau aufbau = AufbauVon(art);
  // Pads a short row with empty fields so that the author, date and comment positions can be
  // indexed. A photo row of three fields would otherwise be read past its end at position 3.
  if (felder.size() < aufbau.Spalten.size()) felder.resize(aufbau.Spalten.size());

  const std::string& aktivitaet = felder[0];
  std::int32_t jahr = 0;
  // This check receives the protocol, the row and its number itself, so a failure returns without
  // calling melde. The year it yields is passed to the date check further down.
  if (!rules::PruefeAktivitaet(protokoll, listenName, aktivitaet, zeile, {}, jahr,
                               kontext.Kalender.AktuellesJahr(), zeilenNr)) {
    return;
  }

  std::int32_t stelle = 0;
  std::int32_t position = 0;
  std::int32_t unternummer = 0;
  std::int32_t laufendeNummer = 0;
  Meldungstext meldung = rules::PruefeGanzzahlFeld("StellenNr", felder[1], stelle, true, false);
  // Counted as soon as the feature number is read, so a photo of feature 1 counts even when a
  // later check of its row fails.
  if (meldung.empty() && foto && stelle == 1) ++kontext.FotosZuStelle1;
  if (meldung.empty()) {
    meldung = rules::PruefeGanzzahlFeld("PosNr", felder[2], position, true, false);
  }
  // Only find pictures have these two number columns; in the other layouts position 3 already
  // holds the author.
  if (art == DokumentArt::daFundabbildung) {
    if (meldung.empty()) {
      meldung = rules::PruefeGanzzahlFeld("Unternr", felder[3], unternummer, true, false);
    }
    if (meldung.empty()) {
      meldung = rules::PruefeGanzzahlFeld("LfdNr", felder[4], laufendeNummer, true, false);
    }
  }
  if (!meldung.empty()) {
    melde(meldung);
    return;
  }

  // The first data row decides whether a feature-card list describes scanned sheets.
  const std::size_t ersteDatenzeile = kontext.CSVParameter.FeldnamenInErsterZeile ? 1 : 0;
  // The comparison with one row index limits the switch to the first data row: index 1 with a
  // header, index 0 without. Because art is a reference, the new kind also governs the following
  // rows, the file names and the directory check.
  if (art == DokumentArt::daStellenkarte && zeilenIndex == ersteDatenzeile && position != 0) {
    art = DokumentArt::daStellenkartenblatt;
  }

  std::string& stellenKennung = pruefung.StellenKennung;
  stellenKennung.assign(aktivitaet);
  stellenKennung.push_back('-');
  HaengeZahlAn(stellenKennung, stelle);
  if (mitKatalog) {
    // A failed lookup is remembered too, as a negative index, so a run of rows for a missing
    // feature searches the catalogue once and still gets a message for each row.
    if (!pruefung.StelleGemerkt || pruefung.VorigeStelle != stellenKennung) {
      pruefung.VorigerStellenIndex = kontext.StellenListe.Finde(stellenKennung);
      pruefung.VorigeStelle.assign(stellenKennung);
      pruefung.StelleGemerkt = true;
    }
    const std::int64_t index = pruefung.VorigerStellenIndex;
    // Feature 1 may be absent from the catalogue without a message. Its photos are counted
    // separately in FotosZuStelle1, as there may be no catalogue index to count them under.
    if (index < 0 && stelle != 1) {
      meldung = Verbinde({"Folgende Stelle fehlt im Stellenkatalog: ", stellenKennung});
    } else if (index >= 0 && foto &&
               static_cast<std::size_t>(index) < kontext.FotosJeStelle.size()) {
      ++kontext.FotosJeStelle[static_cast<std::size_t>(index)];
    }
  }

  if (meldung.empty() && art == DokumentArt::daFundabbildung && mitFunddaten) {
    // The key must have the same form as the one built for the find rows: activity, feature,
    // position and sub-number joined by hyphens, so 12, 3 and 1 end it in "-12-3-1". The running
    // number stays out, because several pictures may show one find; it only enters the file name.
    std::string& fundKennung = pruefung.FundKennung;
    fundKennung.assign(stellenKennung);
    fundKennung.push_back('-');
    HaengeZahlAn(fundKennung, position);
    fundKennung.push_back('-');
    HaengeZahlAn(fundKennung, unternummer);
    if (!kontext.FundKennungen.Enthaelt(fundKennung)) {
      meldung = Verbinde(
          {"Folgender Fund-/Probe-Datensatz fehlt in den Fund-/Probe-Daten: ", fundKennung});
    }
  }

  if (meldung.empty()) {
    std::string& name = pruefung.Dateiname;
    BildeDateiname(name, art, aktivitaet, stelle, position, unternummer, laufendeNummer);
    // FuegeNeu returns false for a name already present, which exposes two rows meaning the same
    // file. A row rejected before this point adds no name, so its file is not searched for in the
    // directory; a fault found later leaves the name in place.
    if (!pruefung.ErwarteteDateien.FuegeNeu(name)) {
      meldung = Verbinde({"Mehrere Listeneinträge für "_ansi, name});
    }
  }

  if (meldung.empty()) {
    const std::string& urheber = felder[aufbau.Urheber];
    meldung = rules::PruefeTextLaenge("Urheber", urheber, 50, foto);
    if (meldung.empty() && !urheber.empty()) {
      // The name check reports to the protocol directly and does not touch meldung, so the date
      // and comment are still examined. DateiTest is asked again because art may have changed
      // since test was fetched.
      rules::PruefePersonenName(protokoll, urheber, DateiTest(art).UrheberSpalte, true);
    }
  }

  // Feature cards hold kKeinFeld for date and comment; indexing the fields with it would read far
  // out of bounds.
  if (!IstStellenkarte(art)) {
    if (meldung.empty()) {
      rules::Datum datum = kontext.Kalender.Nulldatum;
      meldung = rules::PruefeDatumsFeld("Datum", felder[aufbau.Datum], datum, foto, jahr, false,
                                        kontext.FotoDatum, kontext.Kalender);
    }
    if (meldung.empty()) {
      meldung = rules::PruefeTextLaenge("Kommentar", felder[aufbau.Kommentar], 254, foto);
    }
  }

  if (!meldung.empty()) melde(meldung);
}

void PruefeDokumentliste(PruefKontext& kontext, DokumentArt art, const std::string& liste,
                         const std::string& verzeichnis, bool mitKatalog, bool mitFunddaten,
                         const Verzeichnisleser& leser) {
  protocol::Protokoll& protokoll = kontext.Protokoll;
  const std::string listenName = protokoll.Pfadtext(liste);
  if (!csv::PruefeDateiendung(protokoll, listenName, DateiTest(art).Bezeichnung, ".CSV;")) return;

  // Declared outside the reading block because the expected names are needed for the directory
  // comparison, when the list file is already closed.
  Listenpruefung pruefung;
  {
    // The first line is kept aside: whether the list has a second one decides first.
    Eingabedatei datei(liste, kontext.MitKodierungshinweisen);
    csv::Zeilenleser& zeilen = datei.Zeilen;
    std::string_view zeile;
    const bool mitErster = zeilen.Naechste(zeile);
    // A copy is needed, since zeile is overwritten by the next call of Naechste. The end position
    // is saved for the same reason: Ende moves on with the second line.
    const std::string ersteZeile(mitErster ? zeile : std::string_view());
    const std::uint64_t endeErste = zeilen.Ende();
    if (!mitErster || !zeilen.Naechste(zeile)) {
      kontext.DateiGelesen(liste, datei);
      protokoll.ProtokolliereFehler(listenName,
                                    text::Kuerze(Verbinde({DateiTest(art).Bezeichnung,
                                                           " mit mindestens 2 Zeilen erwartet."})),
                                    {});
      return;
    }
    // Starts the photo figures afresh. FotosJeStelle gets one counter per catalogue entry, so the
    // index found for a feature also addresses its counter.
    if (art == DokumentArt::daFoto) {
      kontext.FotoDatum = {kontext.Kalender.Nulldatum, kontext.Kalender.Nulldatum};
      kontext.FotosZuStelle1 = 0;
      if (mitKatalog) kontext.FotosJeStelle.assign(kontext.StellenListe.size(), 0);
    }
    // One expected name per row: room for all of them at once saves growing the list.
    const std::size_t zeilenGeschaetzt = zeilen.GeschaetzteZeilen(zeile.size());
    pruefung.ErwarteteDateien.Reserviere(zeilenGeschaetzt, zeilenGeschaetzt * 32);
    const bool mitKopf = kontext.CSVParameter.FeldnamenInErsterZeile;
    if (mitKopf) {
      (void)csv::PruefeKopfzeile(protokoll, AufbauVon(art).Spalten, listenName, ersteZeile, true,
                                 kontext.CSVParameter);
    }
    kontext.Fortschritt.Beginne(FortschrittsEinheit::Bytes, zeilen.Groesse());
    // Without a header the first line is row 0. In both cases the loop below raises the index
    // before use, so the second line is row 1.
    std::size_t index = 0;
    if (!mitKopf) {
      PruefeListenZeilen(kontext, pruefung, art, listenName, index, ersteZeile, mitKatalog,
                         mitFunddaten);
      kontext.Fortschritt.Weiter(endeErste);
    }
    // The test stands at the end because zeile already holds the second line, which a leading
    // Naechste would skip.
    do {
      PruefeListenZeilen(kontext, pruefung, art, listenName, ++index, zeile, mitKatalog,
                         mitFunddaten);
      kontext.Fortschritt.Weiter(zeilen.Ende());
    } while (zeilen.Naechste(zeile));
    kontext.DateiGelesen(liste, datei);
  }

  // A copy is handed on because PruefeVerzeichnisAngabe may adjust the path, while the parameter
  // is const.
  std::string verzeichnisPfad = verzeichnis;
  if (!verzeichnisPfad.empty() &&
      PruefeVerzeichnisAngabe(protokoll, verzeichnisPfad, "Verzeichnis")) {
    protokoll.VerzeichnisName = protokoll.Pfadtext(verzeichnisPfad);
    // One listing serves the name check and both comparisons with the list.
    kontext.Fortschritt.PruefeAbbruch();
    const Verzeichnisinhalt inhalt =
        leser ? leser(verzeichnisPfad) : Verzeichnisinhalt::Lies(verzeichnisPfad);
    kontext.VerzeichnisGelesen(verzeichnisPfad, inhalt.size());
    // The name check and the search for unlisted files each pass over every entry.
    kontext.Fortschritt.Beginne(FortschrittsEinheit::Verzeichniseintraege, 2 * inhalt.size());
    const Meldungstext meldung =
        PruefeDateinamenFormat(protokoll, art, verzeichnisPfad, inhalt, &kontext.Fortschritt);
    // A message from the name check replaces both comparisons; they run only when it returned
    // none.
    if (!meldung.empty()) {
      protokoll.ProtokolliereFehler({}, meldung, {});
    } else {
      PruefeGelisteteDateien(protokoll, art, inhalt, pruefung.ErwarteteDateien);
      kontext.Fortschritt.PruefeAbbruch();
      PruefeDateienOhneListenEintrag(protokoll, art, inhalt, pruefung.ErwarteteDateien,
                                     &kontext.Fortschritt);
    }
  }

  if (!protokoll.WarnungsText.empty()) protokoll.GibWarnungenAus(listenName);
}

}  // namespace vk::documents
