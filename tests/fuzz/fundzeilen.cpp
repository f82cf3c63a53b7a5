// A sequence of find rows: the grouping and order rules over the lines of the input. The first
// byte chooses the layout, CSV or MID rows, whether a catalogue came before, the CSV parameters
// and whether the input goes through the file check as a CSV file instead of row by row.
//
// Invariants: at most one entry per row; the find keys are distinct; in an Einzelfundliste no
// point number passes twice; in a Fundliste two rows that pass one after the other either belong
// to one find record and agree, or the second comes later in the order of the records.

#include <string>
#include <tuple>
#include <unordered_set>

#include "csv/datei_zeilen.h"
#include "finds/funddaten.h"
#include "fuzz_hilfen.h"
#include "text/text.h"

namespace {

using vk::finds::FundZeileRec;

constexpr std::string_view kDatei = "funde.csv";

std::string Gefaltet(std::string_view s) {
  std::string ergebnis(s);
  for (char& c : ergebnis) c = vk::text::GrossAscii(c);
  return ergebnis;
}

auto Schluessel(const FundZeileRec& z) {
  return std::tie(z.Aktivitaet, z.StellenNr, z.PosNr, z.UnterNr);
}

bool Uebereinstimmend(const FundZeileRec& a, const FundZeileRec& b) {
  return a.Datierung == b.Datierung && a.AnspracheVon == b.AnspracheVon && a.Rechts == b.Rechts &&
         a.Hoch == b.Hoch && a.Hoehe == b.Hoehe && a.Datum == b.Datum;
}

// The catalogue a run with catalogue would have checked before: features 1 to 20 of two
// activities.
void FuelleKatalog(vk::PruefKontext& k) {
  for (const std::string_view aktivitaet : {"NW 2018/1009", "NW 2023/1047"}) {
    k.AktivitaetenListe.FuegeNeu(aktivitaet);
    for (int stelle = 1; stelle <= 20; ++stelle) {
      k.StellenListe.Fuege(vk::text::Verbinde({aktivitaet, "-", vk::text::ZahlText(stelle)}));
    }
  }
}

void PruefeZeilenweise(vk::PruefKontext& k, const vk::csv::DateiZeilen& zeilen, bool mid,
                       bool istFundliste, bool mitKatalog, const vk::csv::CSVParamRec& parameter) {
  vk::finds::FundZeilenZustand zustand;
  std::unordered_set<std::string> punkte;
  bool vorigeBestanden = false;
  FundZeileRec vorige;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const std::size_t befunde = k.Protokoll.Befunde().size();
    vk::finds::PruefeFundZeilen(k, zustand, kDatei, i + 1, zeilen[i], mid, istFundliste, mitKatalog,
                                parameter);
    const std::size_t neu = k.Protokoll.Befunde().size() - befunde;
    VK_FUZZ_PRUEFE(neu <= 1);
    if (neu == 1) VK_FUZZ_PRUEFE(k.Protokoll.Befunde().back().ZeilenNr == i + 1);
    const bool bestanden = neu == 0;
    if (!bestanden) {
      vorigeBestanden = false;
      continue;
    }
    const FundZeileRec& aktuell = zustand.VorigeFundZeile;
    VK_FUZZ_PRUEFE(aktuell.Aktivitaet.size() == 12);
    VK_FUZZ_PRUEFE(aktuell.StellenNr > 0 && aktuell.PosNr > 0 && aktuell.UnterNr > 0);
    const std::string kennung = vk::text::Verbinde(
        {aktuell.Aktivitaet, "-", vk::text::ZahlText(aktuell.StellenNr), "-",
         vk::text::ZahlText(aktuell.PosNr), "-", vk::text::ZahlText(aktuell.UnterNr)});
    VK_FUZZ_PRUEFE(k.FundKennungen.Enthaelt(kennung));
    if (mitKatalog) {
      VK_FUZZ_PRUEFE(k.AktivitaetenListe.Enthaelt(aktuell.Aktivitaet));
      VK_FUZZ_PRUEFE(k.StellenListe.Enthaelt(
          vk::text::Verbinde({aktuell.Aktivitaet, "-", vk::text::ZahlText(aktuell.StellenNr)})));
    }
    if (istFundliste) {
      if (vorigeBestanden) {
        VK_FUZZ_PRUEFE(
            Schluessel(vorige) < Schluessel(aktuell) ||
            (Schluessel(vorige) == Schluessel(aktuell) && Uebereinstimmend(vorige, aktuell)));
      }
    } else {
      VK_FUZZ_PRUEFE(aktuell.UnterNr == 1);
      VK_FUZZ_PRUEFE(punkte.insert(Gefaltet(kennung)).second);
    }
    vorige = aktuell;
    vorigeBestanden = true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2) return 0;
  const std::uint8_t wahl = daten[0];
  const bool istFundliste = (wahl & 1) != 0;
  const bool mid = (wahl & 2) != 0;
  const bool mitKatalog = (wahl & 4) != 0;
  const bool alsDatei = (wahl & 8) != 0;
  const vk::csv::CSVParamRec parameter =
      mid ? vk::csv::MIDParameter() : vk::fuzz::Parameter(daten[1]);
  const std::string inhalt(reinterpret_cast<const char*>(daten + 2), groesse - 2);

  vk::fuzz::Laufkontext lauf(true);
  vk::PruefKontext& k = lauf.Kontext;
  if (mitKatalog) FuelleKatalog(k);
  if (alsDatei) {
    // The file check: header row, layout and rows, with the user's parameters left alone.
    k.CSVParameter = vk::fuzz::Parameter(daten[1]);
    const vk::csv::CSVParamRec vorher = k.CSVParameter;
    const std::string pfad = vk::fuzz::SchreibeDatei(kDatei, inhalt);
    vk::finds::PruefeFunddaten(k, pfad, mitKatalog);
    VK_FUZZ_PRUEFE(k.CSVParameter == vorher);
    const std::size_t zeilen = vk::csv::DateiZeilen::AusInhalt(inhalt).size();
    for (const auto& befund : k.Protokoll.Befunde()) VK_FUZZ_PRUEFE(befund.ZeilenNr <= zeilen);
  } else {
    PruefeZeilenweise(k, vk::csv::DateiZeilen::AusInhalt(inhalt), mid, istFundliste, mitKatalog,
                      parameter);
  }
  vk::fuzz::PruefeEintraege(k.Protokoll);

  std::unordered_set<std::string> kennungen;
  for (const auto& kennung : k.FundKennungen.Eintraege()) {
    VK_FUZZ_PRUEFE(kennungen.insert(Gefaltet(kennung)).second);
  }
  VK_FUZZ_PRUEFE(k.Koordinatenrahmen.Rahmenart <= 4);
  VK_FUZZ_PRUEFE(!(k.Bearbeitung.Bis < k.Bearbeitung.Von));
  return 0;
}
