// Progress reports and stopping a check run from outside.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/datum.h"
#include "run/pruefung.h"
#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::run {
namespace {

using text::literale::operator""_ansi;

struct Meldung {
  FortschrittsEinheit Einheit;
  std::uint64_t Erledigt;
  std::uint64_t Gesamt;
  std::uint64_t Posten;
};

/// Records every report; sets the stop flag at the report number stopBei (0: never).
class Aufzeichner : public PruefBeobachter {
 public:
  // The flag is only pointed at and must outlive the observer. Without it the observer just
  // records.
  explicit Aufzeichner(std::atomic<bool>* abbruch = nullptr, std::size_t stopBei = 0)
      : mAbbruch(abbruch), mStopBei(stopBei) {}
  void DateiBeginnt(std::string_view beschreibung, std::string_view /*pfad*/) override {
    // Makes a string of its own, as the view need not be valid after the call.
    Dateien.emplace_back(beschreibung);
  }
  void Stand(FortschrittsEinheit einheit, std::uint64_t erledigt, std::uint64_t gesamt,
             std::uint64_t posten) override {
    Meldungen.push_back({einheit, erledigt, gesamt, posten});
    // The report is stored first, so the size counts from 1 and a stopBei of 0 never matches.
    if (mAbbruch != nullptr && Meldungen.size() == mStopBei) mAbbruch->store(true);
  }
  std::vector<std::string> Dateien;
  std::vector<Meldung> Meldungen;

 private:
  std::atomic<bool>* mAbbruch;
  std::size_t mStopBei;
};

/// A catalogue of n valid rows (about 230 bytes each) and a photo directory of m files.
struct Dokumentation {
  test::TempVerzeichnis Verzeichnis;
  PruefAuftragRec Auftrag;
  Laufeinstellungen Einstellungen;

  // With m = 0 the photo fields stay empty and the catalogue is the only input.
  Dokumentation(int n, int m) {
    std::string katalog =
        "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;"
        "Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;"
        "Kommentar;Bearbeiter;Datum\r\n";
    for (int i = 1; i <= n; ++i) {
      katalog += "NW 2023/1047;" + std::to_string(i);
      katalog +=
          ";;Pfostengrube;;Römische Kaiserzeit;;;352410,2;352411,6;5712340,5;5712341,7;"
          "54,20;53,85;Planum 1;;gut;1-1;;Anna Schmidt;12.06.2023\r\n"_ansi;
    }
    Auftrag.StellenDatei = Verzeichnis.Schreibe("Stellenkatalog.csv", katalog);
    Einstellungen.BegriffslistenVerzeichnis = std::string(VK_QUELLVERZEICHNIS) + "/data/";
    Einstellungen.Heute = *platform::LiesDatum("15.12.2026", 2000);
    if (m > 0) {
      const std::string fotos = Verzeichnis.Unterverzeichnis("Fotos");
      std::string liste = "Aktivitaet;StellenNr;FotoNr;Bearbeiter;Datum;Beschreibung\r\n";
      for (int i = 1; i <= m; ++i) {
        // Four digits with leading zeros: i = 7 gives Fotos/NW_2023_1047_0007_001.jpg.
        char name[64];
        std::snprintf(name, sizeof name, "Fotos/NW_2023_1047_%04d_001.jpg", i);
        Verzeichnis.Schreibe(name, "");
      }
      // Below its header the list has a single row, whatever m is, so m changes only the number of
      // directory entries.
      Auftrag.Fotodatei = Verzeichnis.Schreibe("Fotoliste.csv", liste + "x\r\n");
      Auftrag.FotoVerz = fotos;
    }
  }
};

// The 2000 rows come to roughly 300,000 bytes, between four and five steps of 65,536. That is why
// at least three and fewer than 20 reports are expected.
TEST(Fortschritt, MeldetBytesDesKatalogsBisZumEnde) {
  Dokumentation doku(2000, 0);
  Aufzeichner beobachter;
  const Pruefergebnis ergebnis = PruefeDokumentation(doku.Auftrag, doku.Einstellungen, &beobachter);
  ASSERT_EQ(ergebnis.Ausgang, Ausgang::keineFehler) << ergebnis.Meldung;
  ASSERT_EQ(beobachter.Dateien, std::vector<std::string>{"Stellenkatalog"});
  ASSERT_GE(beobachter.Meldungen.size(), 3U);
  const Meldung& letzte = beobachter.Meldungen.back();
  EXPECT_EQ(letzte.Einheit, FortschrittsEinheit::Bytes);
  EXPECT_EQ(letzte.Erledigt, letzte.Gesamt);
  EXPECT_EQ(letzte.Posten, 2000U);
  std::uint64_t vorher = 0;
  // Progress may stand still between two reports but must not go back or pass the total.
  for (const Meldung& m : beobachter.Meldungen) {
    EXPECT_GE(m.Erledigt, vorher);
    EXPECT_LE(m.Erledigt, m.Gesamt);
    vorher = m.Erledigt;
  }
  // Reports come every 64 KiB, not every row.
  EXPECT_LT(beobachter.Meldungen.size(), 20U);
}

TEST(Fortschritt, ZaehltVerzeichniseintraegeNachDerListe) {
  Dokumentation doku(3, 3000);
  Aufzeichner beobachter;
  (void)PruefeDokumentation(doku.Auftrag, doku.Einstellungen, &beobachter);
  ASSERT_FALSE(beobachter.Meldungen.empty());
  const Meldung& letzte = beobachter.Meldungen.back();
  EXPECT_EQ(letzte.Einheit, FortschrittsEinheit::Verzeichniseintraege);
  // The expected total is twice the 3000 files written.
  EXPECT_EQ(letzte.Gesamt, 6000U);
}

TEST(Fortschritt, AbbruchBeendetDenLaufMitMeldung) {
  // Stopping at the first report, at the second (inside the rows) and in the directory scan.
  for (const std::size_t stopBei : {1U, 2U, 8U}) {
    // Catalogue, flag and observer are new for each value, since a flag once set would stop the
    // next run at its start.
    Dokumentation doku(2000, 5000);
    std::atomic<bool> abbruch{false};
    // The catalogue alone gives only about five reports, so the eighth falls into the work on the
    // 5000 photo files.
    Aufzeichner beobachter(&abbruch, stopBei);
    doku.Einstellungen.Abbruch = &abbruch;
    const Pruefergebnis ergebnis =
        PruefeDokumentation(doku.Auftrag, doku.Einstellungen, &beobachter);
    EXPECT_EQ(ergebnis.Ausgang, Ausgang::abgebrochen) << stopBei;
    EXPECT_EQ(ergebnis.Meldung, "Prüfung abgebrochen"_ansi) << stopBei;
    EXPECT_TRUE(ergebnis.Protokoll.empty()) << stopBei;
    // The observer sets the flag during report number stopBei. An equal count shows that the run
    // sent no further report after it.
    EXPECT_EQ(beobachter.Meldungen.size(), stopBei) << stopBei;
  }
}

TEST(Fortschritt, AbbruchVorDemStartPrueftNichts) {
  Dokumentation doku(10, 0);
  std::atomic<bool> abbruch{true};
  // This observer does not know the flag, which is already set. Its empty file list shows that the
  // run looks at the flag before it begins the first file.
  Aufzeichner beobachter;
  doku.Einstellungen.Abbruch = &abbruch;
  const Pruefergebnis ergebnis = PruefeDokumentation(doku.Auftrag, doku.Einstellungen, &beobachter);
  EXPECT_EQ(ergebnis.Ausgang, Ausgang::abgebrochen);
  EXPECT_TRUE(beobachter.Dateien.empty());
}

}  // namespace
}  // namespace vk::run
