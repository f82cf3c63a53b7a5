/*
 * Applies the rules for one row of find data, in two layouts whose column positions come from a
 * table. A row is first identified by activity, feature, position and sub-number; then its values
 * and terms are tested, and in a Fundliste it is finally compared with the previous row. The row's
 * key goes into FundKennungen, which both reveals repeated keys and serves later lookups.
 * FundZeilenZustand carries the previous row between calls, so the rows of one file must be passed
 * in file order with the same state object.
 */
#include "finds/funddaten.h"
#include "rules/feldregeln.h"
#include "terms/begriffslisten.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::finds {

using text::Meldungstext;
using text::Verbinde;
using text::ZahlText;
using text::literale::operator""_ansi;

namespace {

// Field positions (from 0) of the columns the row rules read, per layout.
struct Spalten {
  std::size_t Anzahl;   // columns of the layout: a short row is padded to this
  std::size_t Minimum;  // fields a row must have: up to the dating column
  // Column name put into the messages, as the third field is a position in one layout and a point
  // number in the other.
  std::string_view PositionsName;
  std::size_t Rechts;
  std::size_t Hoch;
  std::size_t Hoehe;
  std::size_t Stueckzahl;  // "Anzahl"; only in the Fundliste
  std::size_t Gewicht;
  std::size_t Material;
  std::size_t Ansprache;
  std::size_t Kommentar;
  std::size_t Datierung;
  std::size_t AnspracheVon;
  std::size_t Datum;
};

// Stands for a column the layout lacks; it must not be used as an index.
constexpr std::size_t kKeine = static_cast<std::size_t>(-1);

// The values follow the member order of Spalten. The minimum is the dating position plus one: 14 +
// 1 = 15 here and 12 + 1 = 13 below. The Einzelfundliste has no sub-number, which moves its
// coordinates forward by one, and no piece count, which moves the columns from the weight on by
// two.
constexpr Spalten kFundliste{17, 15, "Posnr", 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16};
constexpr Spalten kEinzelfundliste{15, 13, "Punktnr", 3, 4, 5, kKeine, 6, 8, 9, 10, 12, 13, 14};

// An empty Aktivitaet marks the record as "no row", so clearing it also switches off the
// comparison with a previous row.
void Leere(FundZeileRec& zeile) {
  zeile.Aktivitaet.clear();
  zeile.Datierung.clear();
  zeile.AnspracheVon.clear();
  zeile.StellenNr = 0;
  zeile.PosNr = 0;
  zeile.UnterNr = 0;
  zeile.Rechts = 0;
  zeile.Hoch = 0;
  zeile.Hoehe = 0;
  zeile.Datum = platform::kNulldatum;
}

bool GleicherFunddatensatz(const FundZeileRec& a, const FundZeileRec& b) {
  return a.Aktivitaet == b.Aktivitaet && a.StellenNr == b.StellenNr && a.PosNr == b.PosNr &&
         a.UnterNr == b.UnterNr;
}

// The name of the last field, in the order Datum, AnspracheVon, Hoehe, Hoch, Rechts, Datierung,
// in which two rows of one find record differ; empty when they agree.
std::string_view LetzteAbweichung(const FundZeileRec& a, const FundZeileRec& b) {
  // Each later test overwrites the earlier result, so one field is named even if several differ:
  // with differing Datum and Hoch the answer is "Hoch".
  std::string_view feld;
  if (a.Datum != b.Datum) feld = "Datum";
  if (a.AnspracheVon != b.AnspracheVon) feld = "AnspracheVon";
  if (a.Hoehe != b.Hoehe) feld = "Hoehe";
  if (a.Hoch != b.Hoch) feld = "Hoch";
  if (a.Rechts != b.Rechts) feld = "Rechts";
  if (a.Datierung != b.Datierung) feld = "Datierung";
  return feld;
}

// Whether a row with a new find key sorts after the previous row: activities as byte strings,
// then feature, position and sub-number as numbers.
bool FolgtAuf(const FundZeileRec& vorige, const FundZeileRec& aktuelle) {
  // The first differing part decides. Numbers are compared as numbers, so feature 9 comes before
  // 10, which a comparison of the key texts would reverse. Equal keys give false; the caller asks
  // only for keys that are new.
  if (vorige.Aktivitaet != aktuelle.Aktivitaet) return vorige.Aktivitaet < aktuelle.Aktivitaet;
  if (vorige.StellenNr != aktuelle.StellenNr) return aktuelle.StellenNr > vorige.StellenNr;
  if (vorige.PosNr != aktuelle.PosNr) return aktuelle.PosNr > vorige.PosNr;
  return aktuelle.UnterNr > vorige.UnterNr;
}

}  // namespace

// Faults up to the key check return early and keep the previous row, while faults in the values,
// terms or order reach the end and clear it. The first message found is the only one melde logs
// for the row.
void PruefeFundZeilen(PruefKontext& kontext, FundZeilenZustand& zustand, std::string_view dateiname,
                      std::size_t zeilenNr, std::string_view zeile, bool mid, bool istFundliste,
                      bool mitKatalog, const csv::CSVParamRec& parameter) {
  auto& protokoll = kontext.Protokoll;
  auto& felder = zustand.Felder;
  auto& aktuell = zustand.AktuelleFundZeile;
  const Spalten& spalten = istFundliste ? kFundliste : kEinzelfundliste;
  const auto melde = [&](const Meldungstext& meldung) {
    protokoll.ProtokolliereFehler(dateiname, meldung, zeile, zeilenNr);
  };

  // Identification: a failure ends the row at once and leaves the previous row as it was.
  std::string zerlegerMeldung;
  csv::ZerlegeCSVZeile(zeile, parameter, felder, zerlegerMeldung);
  if (!zerlegerMeldung.empty()) {
    melde(zerlegerMeldung);
    return;
  }
  if (felder.size() < spalten.Minimum) {
    std::string meldung =
        Verbinde({"Mindestens ", ZahlText(static_cast<std::int64_t>(spalten.Minimum)),
                  " Felder pro csv-Zeile erwartet"});
    // An activity number has 12 characters; a first field of another length hints at a row
    // broken inside a text field.
    if (!felder.empty() && felder[0].size() != 12) meldung += ". Zeilenumbruch in Textfeld?";
    melde(meldung);
    return;
  }
  // The columns behind the dating may be missing; padding makes them empty fields. A Fundliste row
  // with 15 fields thus gets empty positions 15 and 16, which are indexed below.
  if (felder.size() < spalten.Anzahl) felder.resize(spalten.Anzahl);
  // The record is reused, so values of the row before must go: a field that is not read for this
  // row has to compare as 0 or empty.
  Leere(aktuell);

  std::int32_t jahr = 0;
  if (!rules::PruefeAktivitaet(protokoll, dateiname, felder[0], zeile, {}, jahr,
                               kontext.Kalender.AktuellesJahr(), zeilenNr)) {
    return;
  }
  aktuell.Aktivitaet.assign(text::Kuerze(felder[0]));
  // With a catalogue its activity list is the reference and stays unchanged. Without one the list
  // is built from the find rows themselves, and an activity enters it even if its row fails later.
  if (mitKatalog) {
    if (!kontext.AktivitaetenListe.Enthaelt(aktuell.Aktivitaet)) {
      melde(Verbinde(
          {"Aktivität "_ansi, aktuell.Aktivitaet, " bei Funddaten, aber nicht im Stellenkatalog"}));
      return;
    }
  } else {
    kontext.AktivitaetenListe.FuegeNeu(aktuell.Aktivitaet);
  }

  Meldungstext meldung =
      rules::PruefeGanzzahlFeld("StellenNr", felder[1], aktuell.StellenNr, true, mid);
  if (meldung.empty() && aktuell.StellenNr <= 0) {
    meldung = "Stellennummer muss größer als 0 sein."_ansi;
  }
  std::string& kennung = zustand.Kennung;
  kennung.clear();
  if (meldung.empty()) {
    kennung.assign(aktuell.Aktivitaet);
    kennung.push_back('-');
    kennung.append(ZahlText(aktuell.StellenNr));
    // The key contains a hyphen and so differs from the empty initial VorigeStelle, which forces a
    // lookup for the first row. A negative answer is kept as well, so each row of an unknown
    // feature is reported without a new search.
    if (mitKatalog && kennung != zustand.VorigeStelle) {
      zustand.VorigeStelleBekannt = kontext.StellenListe.Enthaelt(kennung);
      zustand.VorigeStelle.assign(kennung);
    }
    if (mitKatalog && !zustand.VorigeStelleBekannt) {
      meldung = Verbinde({"Stellennummer ", kennung, " von Fund nicht in Stellenkatalog erfasst."});
    }
  }
  if (meldung.empty()) {
    meldung = rules::PruefeGanzzahlFeld(spalten.PositionsName, felder[2], aktuell.PosNr, true, mid);
    if (meldung.empty() && aktuell.PosNr <= 0) {
      meldung = Verbinde({spalten.PositionsName, " muss größer als 0 sein."_ansi});
    }
  }
  if (meldung.empty()) {
    if (istFundliste) {
      meldung = rules::PruefeGanzzahlFeld("Unternr", felder[3], aktuell.UnterNr, true, mid);
      if (meldung.empty() && aktuell.UnterNr <= 0) {
        meldung = "Unternummer muss größer als 0 sein."_ansi;
      }
    } else {
      // A fixed sub-number gives the keys of both layouts the same four parts, so they can be
      // looked up in one way.
      aktuell.UnterNr = 1;
    }
  }
  if (!meldung.empty()) {
    melde(meldung);
    return;
  }
  // Completes the feature key to the find key: feature 12, position 3 and sub-number 1 end it in
  // "-12-3-1". Up to here kennung names the feature alone, as the catalogue lookup needs it.
  kennung += '-';
  kennung += ZahlText(aktuell.PosNr);
  kennung += '-';
  kennung += ZahlText(aktuell.UnterNr);
  // The key is recorded before the values are tested and stays recorded if they fail. In a
  // Fundliste a known key is allowed here, since one find record may span several rows; the
  // grouping check below decides whether it stands in the right place.
  const bool bekannt = !kontext.FundKennungen.FuegeNeu(kennung);
  if (bekannt && !istFundliste) {
    melde(Verbinde({"Zweiter Eintrag mit dieser Punktnummer: ", kennung}));
    return;
  }

  // Values and terms: each rule runs only while the row has no message.
  if (!mid) {
    auto& rahmen = kontext.Koordinatenrahmen;
    const std::string& rechts = felder[spalten.Rechts];
    // The frame is determined from the first non-empty Rechts value that yields a kind other than
    // 0, and its limits then apply to the following rows as well. While the kind is 0, the next
    // filled value is tried.
    if (rahmen.Rahmenart == 0 && !rechts.empty()) {
      rahmen.Rahmenart = rules::PruefeKoordinate(rechts, rahmen.RechtsMin, rahmen.RechtsMax,
                                                 rahmen.HochMin, rahmen.HochMax, false);
    }
    meldung = rules::PruefeZahlBereich("Rechts", rechts, aktuell.Rechts, !istFundliste,
                                       rahmen.RechtsMin, rahmen.RechtsMax, false);
    if (meldung.empty()) {
      meldung = rules::PruefeZahlBereich("Hoch", felder[spalten.Hoch], aktuell.Hoch, !istFundliste,
                                         rahmen.HochMin, rahmen.HochMax, false);
    }
  }
  if (meldung.empty()) {
    meldung = rules::PruefeZahlBereich("Hoehe", felder[spalten.Hoehe], aktuell.Hoehe, false, -50,
                                       800, mid);
  }
  // Only the Fundliste has this column; for the other layout the position is kKeine. The number
  // itself is discarded after the test, as is the weight below.
  if (meldung.empty() && istFundliste) {
    std::int32_t stueckzahl = 0;
    meldung =
        rules::PruefeGanzzahlFeld("Anzahl", felder[spalten.Stueckzahl], stueckzahl, false, mid);
  }
  if (meldung.empty()) {
    double gewicht = 0;
    meldung = rules::PruefeZahlBereich("Gewicht", felder[spalten.Gewicht], gewicht, false, 0,
                                       10000000, mid);
  }
  const auto& begriffe = kontext.Begriffe;
  if (meldung.empty()) {
    const std::string& material = felder[spalten.Material];
    // An empty term passes; a negative result means the term is not in the list.
    if (!material.empty() && terms::SucheBegriff(material, begriffe.MaterialBegriffe) < 0) {
      meldung = Verbinde({"Material-Begriff ", material, " nicht in ZOR-Liste verzeichnet."});
    }
  }
  if (meldung.empty()) {
    const std::string& ansprache = felder[spalten.Ansprache];
    if (!ansprache.empty() && terms::SucheBegriff(ansprache, begriffe.FundanspracheBegriffe) < 0) {
      meldung = Verbinde({"Fundansprache-Begriff ", ansprache, " nicht in ZOR-Liste verzeichnet."});
    }
  }
  if (meldung.empty()) {
    meldung = rules::PruefeTextLaenge("Kommentar", felder[spalten.Kommentar], 254, false);
  }
  if (meldung.empty()) {
    // Unlike the other rules this one writes its message into the last argument instead of
    // returning it.
    terms::PruefeKode(0, begriffe.DatierungKodes, begriffe.DatierungBegriffe, "Datkode",
                      "Datierung", felder[spalten.Datierung], true, meldung);
  }
  if (meldung.empty()) {
    meldung = rules::PruefeTextLaenge("AnspracheVon", felder[spalten.AnspracheVon], 100, false);
  }
  if (meldung.empty()) {
    meldung = rules::PruefeDatumsFeld("Datum", felder[spalten.Datum], aktuell.Datum, false, jahr,
                                      mid, kontext.Bearbeitung, kontext.Kalender);
  }

  // Grouping and order of the Fundliste: the rows of one find record follow each other and
  // agree; the records come in ascending order.
  if (meldung.empty() && istFundliste) {
    // Only needed for the comparison with the previous row, hence copied after the value checks
    // have passed.
    aktuell.Datierung.assign(text::Kuerze(felder[spalten.Datierung]));
    aktuell.AnspracheVon.assign(text::Kuerze(felder[spalten.AnspracheVon]));
    const FundZeileRec& vorige = zustand.VorigeFundZeile;
    // Without a previous row, at the start of a file or after a rejected row, neither grouping nor
    // order can be judged, and the row is accepted as the new starting point.
    if (!vorige.Aktivitaet.empty()) {
      // A known key must continue the record directly above. With positions 1, 2, 1 under one
      // feature and sub-number, the third row has a known key but follows position 2, so it is
      // reported as unsorted.
      if (bekannt) {
        if (GleicherFunddatensatz(vorige, aktuell)) {
          const std::string_view feld = LetzteAbweichung(vorige, aktuell);
          if (!feld.empty()) {
            meldung = Verbinde({"Abweichung bei gleicher Funddatensatzbezeichnung in Feld ", feld});
          }
        } else {
          meldung =
              Verbinde({"Fehlende Sortierung, betrifft eindeutige Fundbezeichnung ", kennung});
        }
      } else if (!FolgtAuf(vorige, aktuell)) {
        meldung = "Fehler in der Sortierung der Funddatensätze"_ansi;
      }
    }
  }

  if (!meldung.empty()) {
    melde(meldung);
    // Forgetting the previous row keeps one fault from causing another: the next row is not
    // measured against a rejected one, nor against the row before that.
    Leere(zustand.VorigeFundZeile);
  } else {
    zustand.VorigeFundZeile = aktuell;
  }
}

}  // namespace vk::finds
