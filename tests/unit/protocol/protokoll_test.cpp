#include "protocol/protokoll.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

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

/// Collects the lines handed on.
struct Sammler : Zeilenabnehmer {
  Zeilenliste Zeilen;
  std::size_t Aufrufe = 0;
  void Nimm(const Zeilenliste& zeilen) override {
    Zeilen.HaengeAn(zeilen);
    ++Aufrufe;
  }
};

/// One step of a file check as the log sees it: the writes of one file check, chosen at random
/// from the operations a check makes (entries for a file or the directory, warnings blocks with
/// and without a name, a block of its own, lines of its own).
struct Schritt {
  std::vector<int> Ops;
  void Schreibe(Protokoll& p, int nummer) const {
    p.FehlerZahl = 0;
    int zaehler = 0;
    for (const int op : Ops) {
      const std::string n = std::to_string(nummer) + "." + std::to_string(++zaehler);
      switch (op) {
        case 0:
          p.ProtokolliereFehler("datei" + std::to_string(nummer), "meldung " + n, "zeile " + n,
                                static_cast<std::size_t>(zaehler));
          break;
        case 1:
          p.VerzeichnisName = "verz" + std::to_string(nummer) + "/";
          p.ProtokolliereFehler("", "verzeichnis " + n, "");
          break;
        case 2:
          p.FuegeWarnungHinzu("Problem bei Eintrag Urheber W" + n + ": zu kurz");
          p.GibWarnungenAus("datei" + std::to_string(nummer));
          break;
        case 3:
          p.FuegeWarnungHinzu("Problem bei Eintrag Urheber W" + n + ": zu kurz");
          p.GibWarnungenAus("");
          break;
        case 4:
          p.ProtokolliereBlock("datei" + std::to_string(nummer), {"block " + n, "zweite " + n}, 1);
          break;
        default:
          p.HaengeAn("eigene " + n);
          break;
      }
    }
  }
};

void PruefeGleicheBefunde(const Protokoll& a, const Protokoll& b) {
  ASSERT_EQ(a.Befunde().size(), b.Befunde().size());
  for (std::size_t i = 0; i < a.Befunde().size(); ++i) {
    const Befund& x = a.Befunde()[i];
    const Befund& y = b.Befunde()[i];
    EXPECT_EQ(*x.Datei, *y.Datei) << i;
    EXPECT_EQ(x.ZeilenNr, y.ZeilenNr) << i;
    EXPECT_EQ(x.Meldungszeile, y.Meldungszeile) << i;
    EXPECT_EQ(x.HatZeile, y.HatZeile) << i;
  }
  ASSERT_EQ(a.Gruppen().size(), b.Gruppen().size());
  for (std::size_t i = 0; i < a.Gruppen().size(); ++i) {
    const Gruppe& x = a.Gruppen()[i];
    const Gruppe& y = b.Gruppen()[i];
    EXPECT_EQ(x.Kopfzeile, y.Kopfzeile) << i;
    EXPECT_EQ(x.Verzeichnis, y.Verzeichnis) << i;
    EXPECT_EQ(x.Warnungen, y.Warnungen) << i;
    EXPECT_EQ(x.ErsterBefund, y.ErsterBefund) << i;
    EXPECT_EQ(x.ErsteZeile, y.ErsteZeile) << i;
    EXPECT_EQ(x.Anzahl, y.Anzahl) << i;
    EXPECT_EQ(x.VerzeichnisName, y.VerzeichnisName) << i;
  }
}

TEST(Protokoll, AnInsertionWrittenAlongsideGivesTheLogOfOneOrder) {
  // Three steps A, B, C: written one after the other into one log, and with B written into an
  // insertion while C is written after it, interleaved. The lines, the entries with their line
  // indices and the lines handed on must be the same, also when A or B write nothing (then the
  // first block of C opens the protocol and needs its own form).
  std::mt19937 zufall(5);
  for (int fall = 0; fall < 3000; ++fall) {
    Schritt schritte[3];
    for (Schritt& schritt : schritte) {
      const std::size_t anzahl = zufall() % 3 == 0 ? 0 : zufall() % 4;
      for (std::size_t i = 0; i < anzahl; ++i)
        schritt.Ops.push_back(static_cast<int>(zufall() % 6));
    }
    const bool mitAbnehmer = fall % 2 == 1;

    Protokoll folge;
    Sammler folgeSammler;
    if (mitAbnehmer) folge.SetzeAbnehmer(&folgeSammler);
    for (int i = 0; i < 3; ++i) schritte[i].Schreibe(folge, i);
    folge.GibAb();

    Protokoll haupt;
    Sammler sammler;
    if (mitAbnehmer) haupt.SetzeAbnehmer(&sammler);
    schritte[0].Schreibe(haupt, 0);
    Protokoll einschub = haupt.Einschub();
    // C is written before, or partly before, B: the order of writing must not matter.
    schritte[2].Schreibe(haupt, 2);
    schritte[1].Schreibe(einschub, 1);
    if (fall % 3 == 0) einschub.GibAb();
    haupt.SchliesseEinschub(einschub);
    haupt.GibAb();

    if (mitAbnehmer) {
      ASSERT_EQ(sammler.Zeilen, folgeSammler.Zeilen) << fall;
      EXPECT_TRUE(haupt.ErgebnisListe.empty());
    } else {
      ASSERT_EQ(haupt.ErgebnisListe, folge.ErgebnisListe) << fall;
    }
    EXPECT_EQ(haupt.Zeilenzahl(), folge.Zeilenzahl()) << fall;
    PruefeGleicheBefunde(haupt, folge);
  }
}

TEST(Protokoll, HandsLinesOnInPiecesAndKeepsTheIndicesOfTheWholeProtocol) {
  Protokoll p;
  Sammler sammler;
  p.SetzeAbnehmer(&sammler);
  for (int i = 0; i < 5000; ++i) {
    p.ProtokolliereFehler("k.csv", "meldung " + std::to_string(i), std::string(40, 'z'), 2);
  }
  // Handed on in pieces of some kilobytes, not line by line and not all at the end.
  EXPECT_GT(sammler.Aufrufe, 2u);
  EXPECT_LT(sammler.Aufrufe, 100u);
  p.GibAb();
  ASSERT_EQ(sammler.Zeilen.size(), 2 + 3 * 5000u);
  EXPECT_EQ(p.Zeilenzahl(), sammler.Zeilen.size());
  EXPECT_EQ(sammler.Zeilen[p.Befunde()[4999].Meldungszeile], "meldung 4999");
}

TEST(Zeilenliste, KeepsEveryLineWithItsBytesInOrder) {
  // Empty lines, a line break and a NUL inside a line, bytes above 0x7F: each line comes back
  // exactly, by index, by iteration and after appending one list to another.
  const std::string mitNull("a\0b", 3);
  Zeilenliste z;
  EXPECT_TRUE(z.empty());
  z.emplace_back();
  z.push_back("zwei\r\ndrei");
  z.HaengeAn({"Pr\xFC", "fung ", mitNull});
  z.emplace_back();
  ASSERT_EQ(z.size(), 4u);
  EXPECT_EQ(z.front(), "");
  EXPECT_EQ(z[1], "zwei\r\ndrei");
  EXPECT_EQ(z[2],
            "Pr\xFC"
            "fung " +
                mitNull);
  EXPECT_EQ(z.back(), "");
  EXPECT_THROW((void)z.at(4), std::out_of_range);
  const Zeilen kopie = z.Kopie();
  EXPECT_EQ(z, kopie);
  EXPECT_EQ(Zeilen(z.begin(), z.end()), kopie);
  EXPECT_EQ(z.end() - z.begin(), 4);

  Zeilenliste gesamt = {"vorher"};
  gesamt.HaengeAn(z);
  gesamt.HaengeAn(Zeilenliste{});
  Zeilen erwartet = {"vorher"};
  erwartet.insert(erwartet.end(), kopie.begin(), kopie.end());
  EXPECT_EQ(gesamt, erwartet);
  EXPECT_EQ(gesamt, Zeilenliste(erwartet));
  EXPECT_FALSE(gesamt == z);
  // The same bytes cut into other lines are another protocol.
  EXPECT_FALSE((Zeilenliste{"ab", ""}) == (Zeilenliste{"a", "b"}));
  gesamt.clear();
  EXPECT_TRUE(gesamt.empty());
}

TEST(Speichern, AddsTxtOnlyWithoutExtensionAndEndsEveryLineWithCrLf) {
  test::TempVerzeichnis tmp;
  const Zeilenliste zeilen = {"a", "",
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
