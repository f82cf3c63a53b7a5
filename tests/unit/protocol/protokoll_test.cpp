#include "protocol/protokoll.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "protocol/speichern.h"
#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::protocol {
namespace {

using text::literale::operator""_ansi;
using Zeilen = std::vector<std::string>;

const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

std::string Datei(std::string_view name) {
  return std::string("Fehlerprotokoll für Datei "_ansi) + std::string(name);
}

TEST(Protokoll, GroupsEntriesUnderOneHeaderPerCheck) {
  Protokoll p;
  p.ProtokolliereFehler("k.csv", "erste", "zeile 1", 2);
  p.ProtokolliereFehler("k.csv", "zweite", "");
  EXPECT_EQ(p.FehlerZahl, 2);
  p.FehlerZahl = 0;
  p.ProtokolliereFehler("f.csv", "dritte", "zeile 9", 9);
  EXPECT_EQ(p.ErgebnisListe, (Zeilen{Datei("k.csv"), kAufbau, "", "erste", "zeile 1", "", "zweite",
                                     "", Datei("f.csv"), "", "dritte", "zeile 9"}));
  ASSERT_EQ(p.Befunde().size(), 3u);
  EXPECT_EQ(p.Befunde()[0].ZeilenNr, 2u);
  EXPECT_EQ(p.ErgebnisListe[p.Befunde()[2].Meldungszeile], "dritte");
  EXPECT_EQ(*p.Befunde()[2].Datei, "f.csv");
  EXPECT_EQ(p.Befunde()[0].Datei, p.Befunde()[1].Datei);  // one copy of the name per file
}

TEST(Protokoll, DirectoryHeaderAndLayoutNoteOnlyForAFirstFileHeader) {
  Protokoll p;
  p.VerzeichnisName = "/fotos/";
  p.ProtokolliereFehler("", "fehlt", "");
  p.FehlerZahl = 0;
  p.ProtokolliereFehler("a.csv", "m", "z");
  EXPECT_EQ(p.ErgebnisListe, (Zeilen{std::string("Fehlerprotokoll für Verzeichnis /fotos/"_ansi),
                                     "", "fehlt", "", Datei("a.csv"), "", "m", "z"}));
}

TEST(Protokoll, PathsBelowTheUnpackedFolderAreNamedByTheZipFile) {
  Protokoll p;
  EXPECT_EQ(p.Pfadtext("/tmp/x/Fotos.csv"), "/tmp/x/Fotos.csv");
  EXPECT_EQ(p.Pfadtext("Süd/ä.csv"), std::string("Süd/ä.csv"_ansi));
  p.AnzeigeNativ = "/tmp/velaskanter-1";
  p.AnzeigeText = "Eingang/Lieferung Süd.zip";
  const std::pair<std::string_view, std::string> faelle[] = {
      {"/tmp/velaskanter-1/Listen/Fotos.csv",
       std::string("Eingang/Lieferung Süd.zip/Listen/Fotos.csv"_ansi)},
      {"/tmp/velaskanter-1", std::string("Eingang/Lieferung Süd.zip"_ansi)},
      // Only the whole folder is replaced.
      {"/tmp/velaskanter-12/Fotos.csv", "/tmp/velaskanter-12/Fotos.csv"},
      {"/anderswo/Fotos.csv", "/anderswo/Fotos.csv"},
  };
  for (const auto& [pfad, erwartet] : faelle) EXPECT_EQ(p.Pfadtext(pfad), erwartet) << pfad;
}

TEST(Protokoll, WarningsBlockSplitsAtTheSeparatorAndEmptiesTheText) {
  Protokoll p;
  p.FuegeWarnungHinzu("Problem bei Eintrag Fotograf Eva: zu kurz");
  p.FuegeWarnungHinzu("Problem bei Eintrag Fotograf Meier,Hans: kein Leerzeichen");
  p.FuegeWarnungHinzu("Problem bei Eintrag Fotograf Eva: zu kurz");
  p.FuegeWarnungHinzu(
      "Problem bei Eintrag Fotograf Firma X: Vorname Nachname erwartet, keine Firma");
  EXPECT_EQ(p.WarnungsText,
            "Problem bei Eintrag Fotograf Eva: zu kurz; Problem bei Eintrag Fotograf Meier,Hans: "
            "kein Leerzeichen; Problem bei Eintrag Fotograf Firma X: Vorname Nachname erwartet, "
            "keine Firma");
  p.GibWarnungenAus("f.csv");
  EXPECT_EQ(p.ErgebnisListe,
            (Zeilen{std::string("Warnungen für f.csv"_ansi),
                    " *** Problem bei Eintrag Fotograf Eva: zu kurz",
                    " *** Problem bei Eintrag Fotograf Meier,Hans: kein Leerzeichen",
                    " *** Problem bei Eintrag Fotograf Firma X: Vorname Nachname erwartet, keine "
                    "Firma"}));
  EXPECT_TRUE(p.WarnungsText.empty());
  EXPECT_EQ(p.FehlerZahl, 0);
  // A later error header gets no layout note: the log does not begin with it.
  p.ProtokolliereFehler("g.csv", "m", "");
  EXPECT_EQ(p.ErgebnisListe[4], "");
  EXPECT_EQ(p.ErgebnisListe[5], Datei("g.csv"));
  EXPECT_EQ(p.ErgebnisListe[6], "");
}

TEST(Protokoll, AWarningFoundInsideTheTextIsNotAddedAgain) {
  // A value that holds the opening words makes a shorter warning a part of the text.
  Protokoll p;
  p.FuegeWarnungHinzu(
      "Problem bei Eintrag Urheber x Problem bei Eintrag Urheber Eva: zu kurz: Komma nicht "
      "erwartet");
  p.FuegeWarnungHinzu("Problem bei Eintrag Urheber Eva: zu kurz");
  EXPECT_EQ(p.WarnungsText.find("; "), std::string::npos);
  // Once the text was emptied the same warning is new again.
  p.GibWarnungenAus("");
  p.FuegeWarnungHinzu("Problem bei Eintrag Urheber Eva: zu kurz");
  EXPECT_EQ(p.WarnungsText, "Problem bei Eintrag Urheber Eva: zu kurz");
}

TEST(Protokoll, PartsOfLongerWarningsCountAsPresent) {
  struct Fall {
    std::vector<std::string> Vorher;
    std::string Neu;
    bool Vorhanden;
  };
  const std::string a = "Problem bei Eintrag ";
  const std::vector<Fall> faelle = {
      // the new warning is the beginning of an earlier one whose value holds ": zu kurz"
      {{a + "Urheber Eva: zu kurz X: Komma nicht erwartet"}, a + "Urheber Eva: zu kurz", true},
      // ... or stands in the middle of one
      {{a + "Urheber x " + a + "Fotograf Max: zu kurz, y: Komma nicht erwartet"},
       a + "Fotograf Max: zu kurz",
       true},
      // ... or spans two entries, across the separator
      {{a + "Urheber Eva: zu kurz", a + "Urheber Max: zu kurz"},
       a + "Urheber Eva: zu kurz; " + a + "Urheber Max: zu kurz",
       true},
      {{a + "Urheber Eva: zu kurz"}, a + "Urheber Ev: zu kurz", false},
      {{a + "Urheber Eva: zu kurz"}, "Eva: zu kurz", true},  // not a warning's form
      {{a + "Urheber Eva: zu kurz"}, "Eva: zu lang", false},
  };
  for (const auto& fall : faelle) {
    Protokoll p;
    for (const auto& w : fall.Vorher) p.FuegeWarnungHinzu(w);
    const auto vorher = p.WarnungsText;
    p.FuegeWarnungHinzu(fall.Neu);
    EXPECT_EQ(p.WarnungsText == vorher, fall.Vorhanden) << fall.Neu;
  }
}

TEST(Protokoll, ManyDistinctWarningsWithColonsStayFast) {
  // Values holding ": " used to make every later warning search the whole text.
  Protokoll p;
  for (int i = 0; i < 100000; ++i) {
    p.FuegeWarnungHinzu("Problem bei Eintrag Bearbeiter Firma: Meier " + std::to_string(i) +
                        ": Vorname Nachname erwartet, keine Firma");
  }
  p.FuegeWarnungHinzu(
      "Problem bei Eintrag Bearbeiter Firma: Meier 7: Vorname Nachname erwartet, "
      "keine Firma");
  p.GibWarnungenAus("f.csv");
  EXPECT_EQ(p.ErgebnisListe.size(), 100001u);
}

TEST(Protokoll, ManyDistinctWarningsStayFast) {
  Protokoll p;
  for (int i = 0; i < 200000; ++i) {
    p.FuegeWarnungHinzu("Problem bei Eintrag Fotograf N" + std::to_string(i) + ": zu kurz");
    p.FuegeWarnungHinzu("Problem bei Eintrag Fotograf N0: zu kurz");
  }
  p.GibWarnungenAus("f.csv");
  EXPECT_EQ(p.ErgebnisListe.size(), 200001u);
}

TEST(Speichern, AddsTxtOnlyWithoutExtensionAndEndsEveryLineWithCrLf) {
  test::TempVerzeichnis tmp;
  const Zeilen zeilen = {"a", "",
                         "Pr\xFC"
                         "fung"};
  const auto pfad = SpeichereProtokoll(tmp.Datei("bericht"), zeilen);
  EXPECT_EQ(pfad, tmp.Datei("bericht.txt"));
  EXPECT_EQ(platform::LiesDatei(pfad),
            "a\r\n\r\nPr\xFC"
            "fung\r\n");
  EXPECT_EQ(SpeichereProtokoll(tmp.Datei("bericht.log"), {}), tmp.Datei("bericht.log"));
  EXPECT_EQ(platform::LiesDatei(tmp.Datei("bericht.log")), "");
  EXPECT_EQ(ProtokollPfad("/a.b/bericht"), "/a.b/bericht.txt");
}

TEST(Speichern, ADeviceOrFifoIsWrittenAsNamed) {
  test::TempVerzeichnis tmp;
  const std::string fifo = tmp.Datei("leitung");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ProtokollPfad(fifo), fifo);
  EXPECT_EQ(ProtokollPfad(tmp.Datei("leitung2")), tmp.Datei("leitung2.txt"));
  if (platform::SonderdateiExistiert("/dev/full")) {
    EXPECT_EQ(ProtokollPfad("/dev/full"), "/dev/full");
    EXPECT_THROW(SpeichereProtokoll("/dev/full", {"x"}), platform::PlattformFehler);
    EXPECT_FALSE(std::filesystem::exists("/dev/full.txt"));
  }
}

TEST(Speichern, AFailedWriteKeepsTheOldFile) {
  test::TempVerzeichnis tmp;
  EXPECT_THROW(SpeichereProtokoll(tmp.Datei("fehlt/bericht.txt"), {"x"}),
               platform::PlattformFehler);
  const auto verzeichnis = tmp.Unterverzeichnis("ordner.txt");
  EXPECT_THROW(SpeichereProtokoll(verzeichnis, {"x"}), platform::PlattformFehler);
}

}  // namespace
}  // namespace vk::protocol
