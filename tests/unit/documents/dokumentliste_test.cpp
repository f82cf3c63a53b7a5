/*
 * Runs whole checks of document lists against folders of empty files and compares the complete
 * protocol, line by line and in Windows-1252. A run first reads the rows, noting the file name
 * each usable row stands for, then compares those names with the directory, and last writes the
 * warnings it gathered. Results build up in one context shared by the calls of a test: findings,
 * photo counts and the photo period. Tests that need a clean slate therefore create a context of
 * their own. Because whole protocols are compared, the order of messages and the empty lines
 * between them are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "documents/dokumente.h"
#include "testhilfen.h"

namespace vk::documents {
namespace {

using test::Ansi;

// Second line of a header that names a file. Headers that name a directory go without it, and so
// does the header of a second list in the same protocol.
const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

// A check run's state with a fixed today, and a temporary directory for lists and documents.
class Dokumentliste : public ::testing::Test {
 protected:
  // Dates are judged against this day, which keeps the results independent of the real date:
  // 01.06.2024 still passes as today, 15.03.2030 lies in the future.
  Dokumentliste() { kontext.Kalender.Heute = platform::DatumAus(2024, 6, 1); }

  /// Writes a list in Windows-1252 with CR LF line ends; the lines are given in UTF-8.
  std::string Liste(std::string_view name, std::initializer_list<std::string_view> zeilen) {
    std::string inhalt;
    // Each line is converted on its own and closed with CR LF, the last one included, so the
    // number of strings passed equals the number of lines in the file.
    for (auto z : zeilen) inhalt += Ansi(z) + "\r\n";
    return tmp.Schreibe(name, inhalt);
  }

  /// Creates a directory holding empty files of the given (native) names; returns its path
  /// without trailing separator.
  std::string Ordner(std::string_view name, std::initializer_list<std::string_view> dateien) {
    const std::string pfad = tmp.Unterverzeichnis(name);
    for (auto d : dateien) tmp.Schreibe(std::string(name) + "/" + std::string(d), "");
    return pfad;
  }

  /// The protocol expected: UTF-8 lines converted to Windows-1252.
  static std::vector<std::string> Zeilen(std::initializer_list<std::string> zeilen) {
    std::vector<std::string> ergebnis;
    for (const auto& z : zeilen) ergebnis.push_back(Ansi(z));
    return ergebnis;
  }

  /// The protocol expected, with "{V}" standing for the directory (with its separator) and
  /// "{L}" for the list, converted to Windows-1252.
  static std::vector<std::string> MitPfaden(const std::vector<std::string>& zeilen,
                                            const std::string& verz, const std::string& liste) {
    std::vector<std::string> ergebnis;
    for (std::string z : zeilen) {
      // Replaces the first occurrence of each placeholder in a line. The conversion to
      // Windows-1252 comes after that, so umlauts in the inserted paths are converted as well.
      for (const auto& [platzhalter, wert] :
           {std::pair<std::string, std::string>{"{V}", verz + test::kTrenner}, {"{L}", liste}}) {
        const auto pos = z.find(platzhalter);
        if (pos != std::string::npos) z.replace(pos, platzhalter.size(), wert);
      }
      ergebnis.push_back(Ansi(z));
    }
    return ergebnis;
  }

  // Sets back the error count and leaves the rest: the lines so far and the photo period stay, and
  // the report on the next list follows in the same protocol under its own header.
  void NaechsteDatei() { kontext.Protokoll.FehlerZahl = 0; }

  test::TempVerzeichnis tmp;
  // Carries state from one call to the next within a test; tests with several independent cases
  // use a local PruefKontext instead.
  PruefKontext kontext;
};

TEST_F(Dokumentliste, PhotoListWithCatalogueAndDirectory) {
  // The order of insertion matters: FotosJeStelle is compared by position below, so its four
  // numbers belong to the features 7, 8, 9 and 10. Feature 12 is left out on purpose, and so is
  // feature 1, which is not reported as missing.
  for (const auto* stelle :
       {"NI 2018/1000-7", "NI 2018/1000-8", "NI 2018/1000-9", "NI 2018/1000-10"}) {
    kontext.StellenListe.Fuege(stelle);
  }
  // A leftover count that the run must reset; with one photo for feature 1 the result has to be 1,
  // not 10.
  kontext.FotosZuStelle1 = 9;
  // Same feature and position as the first data row, hence the same file name, which makes it the
  // duplicate.
  const std::string l5 = "NI 2018/1000;7;13;Hans Meier;15.03.2018;doppelt";
  // Nine data rows carry one fault each in the order of the messages below, joined by the
  // duplicate. Two fields are too few for a row, but three are enough to go on to the mandatory
  // fields: "NI 2018/1000;8;2" is told that its author is missing.
  const auto liste = Liste(
      "fotoliste.csv",
      {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar",
       "NI 2018/1000;7;13;Hans Meier;15.03.2018;Planum 1",
       "NI 2018/1000;7;14;Eva Meier;14.03.2018;",
       "NI 2018/1000;1;1;Firma Meier;20.03.2018;Übersicht",
       "NI 2018/1000;12;1;Hans Meier;21.03.2018;x", l5, "NI 2018/1000;8;1;Hans Meier;01.01.2012;x",
       "NI 2018/1000;8", "NI 2018/1000;8;2", "NI 2018/1000;x;1;Hans Meier;15.03.2018;x",
       "NI 2018/1000;8;;Hans Meier;15.03.2018;x", "NW 2018/100;8;3;Hans Meier;15.03.2018;x",
       "NI 2018/1000;9;1;Hans Meier;15.03.2030;x"});
  // Names are matched without regard to case, so "ni_2018_1000_0008_002.tiff" belongs to its row.
  // The hidden file and the subfolder "Alt" must not produce a message.
  const auto fotos =
      Ordner("Fotos", {"NI_2018_1000_0007_013.TIF", "NI_2018_1000_0007_014.jpg",
                       "NI_2018_1000_0008_001.jpg", "ni_2018_1000_0008_002.tiff",
                       "NI_2018_1000_0009_001.jpg", "NI_2018_1000_0012_001.jpg", ".versteckt.jpg"});
  tmp.Unterverzeichnis("Fotos/Alt");

  PruefeDokumentliste(kontext, DokumentArt::daFoto, liste, fotos, true, false);

  // A row refused for its date still registers its file name, so 0008_001 and 0009_001 count as
  // listed. The row of feature 12 does not: its photo is reported as having no entry. The doubtful
  // photographer "Firma Meier" is a warning, placed at the end and not counted as an error.
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Datei " + liste,
                    kAufbau,
                    "",
                    "Pflichtfeld Kommentar nicht gefüllt.",
                    "NI 2018/1000;7;14;Eva Meier;14.03.2018;",
                    "",
                    "Folgende Stelle fehlt im Stellenkatalog: NI 2018/1000-12",
                    "NI 2018/1000;12;1;Hans Meier;21.03.2018;x",
                    "",
                    "Mehrere Listeneinträge für NI_2018_1000_0007_013",
                    l5,
                    "",
                    "Datum 01.01.2012, aber Datum nach dem 01.01.2013 erwartet",
                    "NI 2018/1000;8;1;Hans Meier;01.01.2012;x",
                    "",
                    "Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Kommentarfeld?",
                    "NI 2018/1000;8",
                    "",
                    "Pflichtfeld Urheber nicht gefüllt.",
                    "NI 2018/1000;8;2",
                    "",
                    "Illegaler Eintrag in Feld StellenNr: x",
                    "NI 2018/1000;x;1;Hans Meier;15.03.2018;x",
                    "",
                    "Pflichtfeld PosNr nicht gefüllt.",
                    "NI 2018/1000;8;;Hans Meier;15.03.2018;x",
                    "",
                    "Aktivitätsnummer im Format NW 2018/1009 erwartet",
                    "NW 2018/100;8;3;Hans Meier;15.03.2018;x",
                    "",
                    "Datum 15.03.2030 liegt in der Zukunft",
                    "NI 2018/1000;9;1;Hans Meier;15.03.2030;x",
                    "",
                    "Fotodatei NI_2018_1000_0001_001.JPG;.TIF;.TIFF; aus Liste nicht gefunden.",
                    "",
                    "Kein Listen-Eintrag zu Fotodatei: NI_2018_1000_0012_001.jpg",
                    "",
                    "Warnungen für " + liste,
                    " *** Problem bei Eintrag Fotograf Firma Meier: Vorname Nachname erwartet, "
                    "keine Firma"}));
  EXPECT_EQ(kontext.Protokoll.FehlerZahl, 12);
  EXPECT_EQ(kontext.Protokoll.VerzeichnisName, fotos + test::kTrenner);
  EXPECT_EQ(kontext.Protokoll.Befunde().front().ZeilenNr, 3u);
  EXPECT_EQ(kontext.Protokoll.Befunde()[9].ZeilenNr, 13u);
  EXPECT_EQ(kontext.Protokoll.Befunde().back().ZeilenNr, 0u);
  // Feature 7 reaches three because the duplicate and the row without comment count too. The row
  // of feature 9 counts in spite of its future date.
  EXPECT_EQ(kontext.FotosJeStelle, (std::vector<std::int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(kontext.FotosZuStelle1, 1);
  // Dates that were refused still widen the period: both ends come from rows with a date message.
  EXPECT_EQ(kontext.FotoDatum.Von, platform::DatumAus(2012, 1, 1));
  EXPECT_EQ(kontext.FotoDatum.Bis, platform::DatumAus(2030, 3, 15));
  // The gathered warnings have been moved into the protocol and must not remain for a later file.
  EXPECT_TRUE(kontext.Protokoll.WarnungsText.empty());
}

// The rows of one feature usually follow each other; a missing feature is reported on each of
// its rows, also when it comes back after another feature, and every row of a known one counts.
TEST_F(Dokumentliste, RowsOfOneFeatureInARowAreEachLookedUp) {
  // Feature 12 is missing from this catalogue, and its rows stand both side by side and apart, so
  // a remembered lookup result has to hold for "not found" as well.
  for (const auto* stelle : {"NI 2018/1000-7", "NI 2018/1000-8"})
    kontext.StellenListe.Fuege(stelle);
  const auto liste = Liste(
      "fotoliste.csv",
      {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;"
       "Kommentar",
       "NI 2018/1000;7;1;Hans Meier;15.03.2018;x", "NI 2018/1000;7;2;Hans Meier;15.03.2018;x",
       "NI 2018/1000;12;1;Hans Meier;15.03.2018;x", "NI 2018/1000;12;2;Hans Meier;15.03.2018;x",
       "NI 2018/1000;8;1;Hans Meier;15.03.2018;x", "NI 2018/1000;12;3;Hans Meier;15.03.2018;x",
       "NI 2018/1000;7;3;Hans Meier;15.03.2018;x"});
  // An empty directory text means that the list alone is checked; no directory message may follow.
  PruefeDokumentliste(kontext, DokumentArt::daFoto, liste, "", true, false);
  std::vector<std::string> erwartet = {"Fehlerprotokoll für Datei " + liste, kAufbau};
  for (const char* zeile :
       {"NI 2018/1000;12;1;Hans Meier;15.03.2018;x", "NI 2018/1000;12;2;Hans Meier;15.03.2018;x",
        "NI 2018/1000;12;3;Hans Meier;15.03.2018;x"}) {
    // A finding takes three lines: an empty one, the message and the row concerned.
    erwartet.insert(erwartet.end(),
                    {"", "Folgende Stelle fehlt im Stellenkatalog: NI 2018/1000-12", zeile});
  }
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe, MitPfaden(erwartet, "", liste));
  // Feature 7 gets its third photo after rows of 12 and 8 in between, so the count must go back to
  // the right position.
  EXPECT_EQ(kontext.FotosJeStelle, (std::vector<std::int32_t>{3, 1}));
}

// The fourth argument of the check switches the lookup in the catalogue. Without it feature 99 is
// accepted, and the counts per feature stay as they were, even though feature 7 has a row in the
// list.
TEST_F(Dokumentliste, PhotoListWithoutCatalogueResetsOnlyItsOwnCounters) {
  kontext.StellenListe.Fuege("NI 2018/1000-7");
  kontext.FotosJeStelle = {5};
  kontext.FotosZuStelle1 = 9;
  // A photo list starts the period afresh. Were the old one merely widened, 2010 and 2023 would
  // remain as its ends.
  kontext.FotoDatum = {platform::DatumAus(2010, 1, 1), platform::DatumAus(2023, 1, 1)};
  const auto liste = Liste("fotoliste.csv", {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;"
                                             "Kommentar",
                                             "NI 2018/1000;99;1;Hans Meier;15.03.2018;x",
                                             "NI 2018/1000;7;1;Hans Meier;16.03.2018;x"});
  PruefeDokumentliste(kontext, DokumentArt::daFoto, liste, "", false, false);
  EXPECT_TRUE(kontext.Protokoll.ErgebnisListe.empty());
  EXPECT_EQ(kontext.FotosJeStelle, std::vector<std::int32_t>{5});
  EXPECT_EQ(kontext.FotosZuStelle1, 0);
  EXPECT_EQ(kontext.FotoDatum.Von, platform::DatumAus(2018, 3, 15));
  EXPECT_EQ(kontext.FotoDatum.Bis, platform::DatumAus(2018, 3, 16));
}

// Two lists are checked with one context, so the protocol of the second has to follow the first
// without disturbing it.
TEST_F(Dokumentliste, FindImagesThenDrawingSheetsInOneRun) {
  kontext.StellenListe.Fuege("NI 2018/1000-7");
  // The key joins activity, feature, position and sub-number with hyphens and without padding,
  // unlike the file names: position 13 is "13" here and "013" in NI_2018_1000_0007_013_002_01.
  kontext.FundKennungen.Fuege("NI 2018/1000-7-13-2");
  kontext.FundKennungen.Fuege("NI 2018/1000-7-1013-2");
  // One single day, which lets the checks at the end show a widening on both sides: 10.03.2018
  // from the first find row and 01.06.2024 from the sixth.
  kontext.FotoDatum = {platform::DatumAus(2018, 3, 15), platform::DatumAus(2018, 3, 15)};
  const auto funde =
      Liste("fundabbildungen.csv",
            {"Aktivitaet;StellenNr;PosNr;Unternr;LfdNr;Urheber;Datum;Kommentar",
             "NI 2018/1000;7;13;2;1;;10.03.2018;", "NI 2018/1000;7;13;3;1", "NI 2018/1000;7;13;2",
             "NI 2018/1000;7;13;x;1", "NI 2018/1000;7;13;2;;Hans Meier",
             "NI 2018/1000;7;1013;2;1;Hans Meier;01.06.2024;Kommentar", "NI 2018/1000;8;1;1;1"});
  const auto fundVerz =
      Ordner("Funde", {"NI_2018_1000_0007_013_002_01.jpg", "NI_2018_1000_0007_1013_002_01.tif"});
  PruefeDokumentliste(kontext, DokumentArt::daFundabbildung, funde, fundVerz, true, true);

  // Has to come between the two runs, as the second list is to be reported like a new file.
  NaechsteDatei();
  const std::string langerKommentar(300, 'k');
  // The second column is headed "Nummer", which is reported, but the rows are still read by
  // position. Rows with a bad date or an overlong comment keep their file names: 017 is therefore
  // missed in the folder, and 018 is found.
  const auto zbl =
      Liste("zeichenblaetter.csv",
            {"Aktivitaet;Nummer;PosNr;Zeichner;Datum;Kommentar",
             "NW 2018/1000;7;15;Hans Meier;15.03.2018;Profil", "NW 2018/1000;7;16;Meier, Hans;;",
             "NW 2018/1000;7;17;;32.03.2018;", "NW 2018/1000;7;18;;;" + langerKommentar});
  const auto zblVerz = Ordner(
      "Zeichnungen",
      {"NW_2018_1000_Z0007_015.pdf", "NW_2018_1000_Z0007_016.TIFF", "nw_2018_1000_Z0007_018.jpg"});
  // A path to a file in the directory names the directory.
  PruefeDokumentliste(kontext, DokumentArt::daZeichenblatt, zbl, zblVerz + "/irgendwas.tif", false,
                      false);

  // Messages are cut at 255 characters. The text before the comment takes 37, so 218 of the 300
  // letters remain; the row printed below the message is not cut.
  const std::string kommentarMeldung = "Zu langer Eintrag in Feld Kommentar: " + langerKommentar;
  EXPECT_EQ(
      kontext.Protokoll.ErgebnisListe,
      Zeilen({"Fehlerprotokoll für Datei " + funde,
              kAufbau,
              "",
              "Folgender Fund-/Probe-Datensatz fehlt in den Fund-/Probe-Daten: NI 2018/1000-7-13-3",
              "NI 2018/1000;7;13;3;1",
              "",
              "Mindestens 5 Felder pro csv-Zeile erwartet. Zeilenumbruch in Kommentarfeld?",
              "NI 2018/1000;7;13;2",
              "",
              "Illegaler Eintrag in Feld Unternr: x",
              "NI 2018/1000;7;13;x;1",
              "",
              "Pflichtfeld LfdNr nicht gefüllt.",
              "NI 2018/1000;7;13;2;;Hans Meier",
              "",
              "Folgende Stelle fehlt im Stellenkatalog: NI 2018/1000-8",
              "NI 2018/1000;8;1;1;1",
              "",
              "Fehlerprotokoll für Datei " + zbl,
              "",
              "Kopfzeile von " + zbl + ": StellenNr erwartet, aber Nummer gefunden.",
              "Aktivitaet;Nummer;PosNr;Zeichner;Datum;Kommentar",
              "",
              "Ungültiger Eintrag in Feld Datum: 32.03.2018",
              "NW 2018/1000;7;17;;32.03.2018;",
              "",
              kommentarMeldung.substr(0, 255),
              "NW 2018/1000;7;18;;;" + langerKommentar,
              "",
              "Zeichenblattdatei NW_2018_1000_Z0007_017.JPG;.TIF;.TIFF;.PDF; aus Liste nicht "
              "gefunden.",
              "",
              "Warnungen für " + zbl,
              " *** Problem bei Eintrag Zeichner Meier, Hans: Komma nicht erwartet"}));
  // Both lists widen the photo period without resetting it.
  EXPECT_EQ(kontext.FotoDatum.Von, platform::DatumAus(2018, 3, 10));
  EXPECT_EQ(kontext.FotoDatum.Bis, platform::DatumAus(2024, 6, 1));
}

// The fifth argument switches the lookup of find records. The same list and context run twice,
// first without it and silent, then with it and one finding, so nothing else can cause the
// message. The feature itself is not looked up in either run.
TEST_F(Dokumentliste, FindRecordsAreLookedUpOnlyWithFindData) {
  const auto funde =
      Liste("funde.csv", {"Aktivitaet;StellenNr;PosNr;Unternr;LfdNr", "NI 2018/1000;7;13;3;1"});
  PruefeDokumentliste(kontext, DokumentArt::daFundabbildung, funde, "", false, false);
  EXPECT_TRUE(kontext.Protokoll.ErgebnisListe.empty());
  PruefeDokumentliste(kontext, DokumentArt::daFundabbildung, funde, "", false, true);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Datei " + funde, kAufbau, "",
                    "Folgender Fund-/Probe-Datensatz fehlt in den Fund-/Probe-Daten: "
                    "NI 2018/1000-7-13-3",
                    "NI 2018/1000;7;13;3;1"}));
}

TEST_F(Dokumentliste, FeatureCardListDecidesItsKindOnTheFirstDataRow) {
  struct Fall {
    std::string Name;
    bool Kopfzeile;
    std::vector<std::string> Zeilen;
    std::vector<std::string> Dateien;
    std::vector<std::string> Protokoll;  // {V}: the directory, {L}: the list
  };
  const std::string kopf = "Aktivitaet;StellenNr;BlattNr;Urheber";
  // A sheet number of 0 in the first data row means one PDF for each feature, any other number
  // means scanned sheets. The decision holds for the whole list: in "pdf" the later row 9;3 still
  // stands for St0009.pdf, and in "blaetter" the later row 8;0 stands for St0008_000. When a list
  // finding came first, the directory messages follow under its header; otherwise they open one
  // for the directory.
  const Fall faelle[] = {
      {"pdf",
       true,
       {kopf, "NI 2018/1001;8;0;Hans Meier", "NI 2018/1001;9;3"},
       {"NI_2018_1001_St0008.pdf", "ni_2018_1001_st0009.PDF"},
       {}},
      {"blaetter",
       true,
       {kopf, "NW 2018/1000;7;5;Hans Meier", "NW 2018/1000;7;6", "NW 2018/1000;8;0"},
       {"NW_2018_1000_St0007_005.tif", "NW_2018_1000_St0007_006.pdf",
        "NW_2018_1000_St0008_000.jpg"},
       {}},
      {"blaetter-ohne-kopf",
       false,
       {"NW 2018/1000;7;5;Hans Meier", "NW 2018/1000;7;6"},
       {"NW_2018_1000_St0007_005.tif", "NW_2018_1000_St0007_006.TIFF"},
       {}},
      {"pdf-ohne-kopf",
       false,
       {"NI 2018/1001;8;0", "NI 2018/1001;9;5"},
       {"NI_2018_1001_St0008.pdf", "NI_2018_1001_St0009.pdf"},
       {}},
      {"blaetter-statt-pdf",
       true,
       {kopf, "NI 2018/1001;8;0", "NI 2018/1001;9;;Hans Meier"},
       {"NW_2018_1000_St0007_005.tif"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "", "Pflichtfeld PosNr nicht gefüllt.",
        "NI 2018/1001;9;;Hans Meier", "",
        "Erlaubte Dateierweiterungen für Datei mit Stellenkarten zu einer Stelle: .PDF", "",
        "{V}: Alle Dateien im falschen Format, richtiges Format ist NI_2018_1001_St0008.pdf"}},
      {"pdf-statt-blaetter",
       true,
       {kopf, "NW 2018/1000;7;5"},
       {"NW_2018_1000_St0007.pdf"},
       {"Fehlerprotokoll für Verzeichnis {V}", "",
        "{V}: Alle Dateien im falschen Format, richtiges Format ist "
        "NW_2018_1000_St0007_005.tif"}},
  };
  for (const auto& fall : faelle) {
    // A new context for each case, since the protocol of the previous case would otherwise be in
    // front of the expected lines.
    PruefKontext k;
    k.Kalender.Heute = platform::DatumAus(2024, 6, 1);
    // Without a header row the first line is already data and decides the kind.
    k.CSVParameter.FeldnamenInErsterZeile = fall.Kopfzeile;
    std::string inhalt;
    for (const auto& z : fall.Zeilen) inhalt += z + "\r\n";
    const std::string liste = tmp.Schreibe(fall.Name + ".csv", inhalt);
    const std::string verz = tmp.Unterverzeichnis(fall.Name);
    for (const auto& d : fall.Dateien) tmp.Schreibe(fall.Name + "/" + d, "");
    PruefeDokumentliste(k, DokumentArt::daStellenkarte, liste, verz, false, false);
    EXPECT_EQ(k.Protokoll.ErgebnisListe, MitPfaden(fall.Protokoll, verz, liste)) << fall.Name;
  }
}

// The messages of the list and directory checks name each kind by its own description, its
// extension set and its example; a list of scanned sheets uses the sheet kind from its first data
// row on, also in the directory phase.
TEST_F(Dokumentliste, EachKindNamesItsOwnFilesInListAndDirectoryMessages) {
  struct Fall {
    std::string Name;
    DokumentArt Art;
    std::vector<std::string> Zeilen;
    std::vector<std::string> Dateien;
    std::vector<std::string> Protokoll;  // {V}: the directory, {L}: the list
  };
  const std::string fundKopf = "Aktivitaet;StellenNr;PosNr;Unternr;LfdNr;Urheber;Datum;Kommentar";
  const std::string karteKopf = "Aktivitaet;StellenNr;BlattNr;Urheber";
  const std::string zblKopf = "Aktivitaet;StellenNr;PosNr;Zeichner;Datum;Kommentar";
  // An author of 50 characters passes; one more is too long, whatever the column is called.
  const std::string fuenfzig = "Hans " + std::string(45, 'm');
  const std::string einundfuenfzig = fuenfzig + "m";
  // The message says "Urheber" for drawing sheets as well, although their column is headed
  // "Zeichner".
  const std::string zuLang = "Zu langer Eintrag in Feld Urheber: " + einundfuenfzig;
  // Each list is paired with a folder that lacks a listed file, holds an unlisted one, or both.
  // Missing files are named by the stem and the full set of extensions, as no single one is
  // expected, while unlisted files appear exactly as they are called in the folder. In the lists
  // that consist of a header, "falsch.jpg" must stay unmentioned.
  const Fall faelle[] = {
      {"fundabbildungen",
       DokumentArt::daFundabbildung,
       {fundKopf, "NI 2018/1000;7;13;2;1;" + fuenfzig,
        // The file name is taken before the author is checked: 002_02 counts as listed.
        "NI 2018/1000;7;13;2;2;" + einundfuenfzig},
       {"NI_2018_1000_0007_013_002_02.tif", "NI_2018_1000_0007_013_003_01.jpg"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "", zuLang,
        "NI 2018/1000;7;13;2;2;" + einundfuenfzig, "",
        "Datei mit Fundabbildung NI_2018_1000_0007_013_002_01.JPG;.TIF;.TIFF; aus Liste nicht "
        "gefunden.",
        "", "Kein Listen-Eintrag zu Datei mit Fundabbildung: NI_2018_1000_0007_013_003_01.jpg"}},
      {"stellenkarten",
       DokumentArt::daStellenkarte,
       {karteKopf, "NI 2018/1001;8;0;" + fuenfzig, "NI 2018/1001;9;0"},
       {"NI_2018_1001_St0008.pdf", "NI_2018_1001_St0010.PDF"},
       {"Fehlerprotokoll für Verzeichnis {V}", "",
        "Datei mit Stellenkarten zu einer Stelle NI_2018_1001_St0009.PDF; aus Liste nicht "
        "gefunden.",
        "",
        "Kein Listen-Eintrag zu Datei mit Stellenkarten zu einer Stelle: NI_2018_1001_St0010.PDF"}},
      {"stellenkartenblaetter",
       DokumentArt::daStellenkarte,
       {karteKopf, "NW 2018/1000;7;5", "NW 2018/1000;7;6;" + einundfuenfzig, "NW 2018/1000;7;7"},
       {"NW_2018_1000_St0007_005.tif", "NW_2018_1000_St0007_006.TIFF",
        "NW_2018_1000_St0007_008.jpg"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "", zuLang, "NW 2018/1000;7;6;" + einundfuenfzig,
        "",
        "Datei mit gescanntem Stellenkartenblatt NW_2018_1000_St0007_007.JPG;.TIF;.TIFF;.PDF; aus "
        "Liste nicht gefunden.",
        "",
        "Kein Listen-Eintrag zu Datei mit gescanntem Stellenkartenblatt: "
        "NW_2018_1000_St0007_008.jpg"}},
      {"zeichenblaetter",
       DokumentArt::daZeichenblatt,
       {zblKopf, "NW 2018/1000;7;15;" + fuenfzig, "NW 2018/1000;7;16;" + einundfuenfzig},
       {"NW_2018_1000_Z0007_015.tif", "NW_2018_1000_Z0007_016.pdf", "NW_2018_1000_Z0008_001.jpg"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "", zuLang, "NW 2018/1000;7;16;" + einundfuenfzig,
        "", "Kein Listen-Eintrag zu Zeichenblattdatei: NW_2018_1000_Z0008_001.jpg"}},
      // A list of its header row alone: no row, no directory phase.
      {"nur-kopf-fundabbildungen",
       DokumentArt::daFundabbildung,
       {fundKopf},
       {"falsch.jpg"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "",
        "Datei mit Fundabbildung mit mindestens 2 Zeilen erwartet."}},
      {"nur-kopf-stellenkarten",
       DokumentArt::daStellenkarte,
       {karteKopf},
       {"falsch.jpg"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "",
        "Datei mit Stellenkarten zu einer Stelle mit mindestens 2 Zeilen erwartet."}},
      {"nur-kopf-zeichenblaetter",
       DokumentArt::daZeichenblatt,
       {zblKopf},
       {"falsch.jpg"},
       {"Fehlerprotokoll für Datei {L}", kAufbau, "",
        "Zeichenblattdatei mit mindestens 2 Zeilen erwartet."}},
  };
  for (const auto& fall : faelle) {
    PruefKontext k;
    k.Kalender.Heute = platform::DatumAus(2024, 6, 1);
    std::string inhalt;
    for (const auto& z : fall.Zeilen) inhalt += Ansi(z) + "\r\n";
    const std::string liste = tmp.Schreibe(fall.Name + ".csv", inhalt);
    const std::string verz = tmp.Unterverzeichnis(fall.Name);
    for (const auto& d : fall.Dateien) tmp.Schreibe(fall.Name + "/" + d, "");
    // The kind passed for scanned sheets is daStellenkarte too; the check itself switches to the
    // sheet kind, which is why the expected messages differ from the argument.
    PruefeDokumentliste(k, fall.Art, liste, verz, false, false);
    EXPECT_EQ(k.Protokoll.ErgebnisListe, MitPfaden(fall.Protokoll, verz, liste)) << fall.Name;
    // Nothing is left over for the warnings block of a later file.
    EXPECT_TRUE(k.Protokoll.WarnungsText.empty()) << fall.Name;
  }
}

TEST_F(Dokumentliste, WronglyNamedFilesEndTheDirectoryPhaseButNotTheWarnings) {
  const auto liste = Liste("fotoliste.csv", {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;"
                                             "Kommentar",
                                             "NI 2018/1000;7;13;Eva;15.03.2018;x",
                                             "NI 2018/1000;7;14;Hans Meier;15.03.2018;x"});
  // Two names are wrong in different ways. The .jpeg file has a forbidden extension and gets its
  // own message, under a header that names that file and not the list. "Bild 1.jpg" has a
  // permitted extension and appears just in the summary, which counts both.
  const auto fotos = Ordner("Fotos", {"NI_2018_1000_0007_013.jpg", "Bild 1.jpg",
                                      "NI_2018_1000_0007_099.jpg", "NI_2018_1000_0007_013.jpeg"});
  PruefeDokumentliste(kontext, DokumentArt::daFoto, liste, fotos, false, false);
  // Neither the missing 014 nor the unlisted 099 is reported.
  EXPECT_EQ(
      kontext.Protokoll.ErgebnisListe,
      Zeilen({"Fehlerprotokoll für Datei NI_2018_1000_0007_013.jpeg", kAufbau, "",
              "Erlaubte Dateierweiterungen für Fotodatei: .JPG;.TIF;.TIFF", "",
              "2 Dateiname(n) im falschen Format, Beispiel(e) Bild 1.jpg; "
              "NI_2018_1000_0007_013.jpeg; Beispiel für richtiges Format: "
              "NI_2018_1000_0007_013.jpg",
              "", "Warnungen für " + liste, " *** Problem bei Eintrag Fotograf Eva: zu kurz"}));
}

TEST_F(Dokumentliste, ADirectoryFieldWithoutDirectoryIsNamedInItsHeader) {
  const auto liste = Liste("fotoliste.csv", {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;"
                                             "Kommentar",
                                             "NI 2018/1000;7;13;Eva;15.03.2018;x"});
  // A directory from an earlier check, which must not turn up in the header of this one.
  kontext.Protokoll.VerzeichnisName = "/frueher/geprueft/";
  // The text has no separator and names no existing folder, so there is no directory to compare
  // with. The warning gathered from the list is still written afterwards.
  PruefeDokumentliste(kontext, DokumentArt::daFoto, liste, "Fotos Süd.jpg", false, false);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Verzeichnis Fotos Süd.jpg", "",
                    "Angabe im Feld Verzeichnis ist kein Verzeichnisname.", "",
                    "Warnungen für " + liste, " *** Problem bei Eintrag Fotograf Eva: zu kurz"}));
}

TEST_F(Dokumentliste, PathsWithBlanksAndUmlautsAppearInWindows1252) {
  tmp.Unterverzeichnis("Grabung Süd");
  const auto liste = Liste("Grabung Süd/Fotoliste Süd.csv",
                           {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar",
                            "NI 2018/1000;7;13;Eva;15.03.2018;Grüße"});
  // An empty folder gives a single message for the directory; the listed photo 013 is not reported
  // as missing on top of it.
  const std::string leer = tmp.Unterverzeichnis("Grabung Süd/Fotos März");
  PruefeDokumentliste(kontext, DokumentArt::daFoto, liste, leer, false, false);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Verzeichnis " + leer + test::kTrenner, "",
                    "Keine Dateien im Verzeichnis " + leer + test::kTrenner, "",
                    "Warnungen für " + liste, " *** Problem bei Eintrag Fotograf Eva: zu kurz"}));
  // The name is kept in Windows-1252 like the rest of the protocol, not in the UTF-8 form that was
  // passed in.
  EXPECT_EQ(kontext.Protokoll.VerzeichnisName, Ansi(leer + test::kTrenner));
}

TEST_F(Dokumentliste, ListLevelFaultsAndOddRows) {
  // The badly named file is bait: faults of the list as a whole end the check before the folder is
  // looked at, so no message may mention it.
  const auto fotos = Ordner("Fotos", {"falsch.jpg"});
  const auto txt = Liste("fotoliste.txt", {"a", "b"});
  PruefeDokumentliste(kontext, DokumentArt::daFoto, txt, fotos, false, false);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Datei " + txt, kAufbau, "",
                    "Erlaubte Dateierweiterungen für Fotodatei: .CSV"}));

  // An empty file and a file with a header alone lead to the same message; the incomplete header
  // is not reported in addition.
  for (const auto& inhalt : {std::string(), std::string("Aktivitaet;Stellennr;Posnr\r\n")}) {
    PruefKontext k;
    const auto liste = tmp.Schreibe("kurz.csv", inhalt);
    PruefeDokumentliste(k, DokumentArt::daFoto, liste, fotos, false, false);
    EXPECT_EQ(k.Protokoll.ErgebnisListe, Zeilen({"Fehlerprotokoll für Datei " + liste, kAufbau, "",
                                                 "Fotodatei mit mindestens 2 Zeilen erwartet."}));
  }

  // Six real fields and 994 appended ones, numbered 6 to 999, make 1000. Fields beyond those the
  // list knows are ignored, so this row causes no finding.
  std::string tausend = "NI 2018/1000;7;13;Hans Meier;15.03.2018;x";
  for (int i = 6; i < 1000; ++i) tausend += ";feld" + std::to_string(i);
  // The row made up of separators counts as having too few fields: empty fields at the end do not
  // help to reach the minimum.
  const auto liste = Liste("zeilen.csv", {"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;"
                                          "Kommentar",
                                          tausend, "x", "", ";;;;;;;;"});
  PruefKontext k;
  k.Kalender.Heute = platform::DatumAus(2024, 6, 1);
  PruefeDokumentliste(k, DokumentArt::daFoto, liste, "", false, false);
  const std::string mindestens =
      "Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Kommentarfeld?";
  // The empty row is reported too, but as it has no text to show, just one empty line stands
  // between its message and the next.
  EXPECT_EQ(k.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Datei " + liste, kAufbau, "", mindestens, "x", "",
                    mindestens, "", mindestens, ";;;;;;;;"}));
}

TEST_F(Dokumentliste, EveryFieldEnclosedIsDemandedRowByRow) {
  kontext.CSVParameter.FeldnamenInErsterZeile = false;
  // Setting this to the same character as Feldbegrenzung makes the enclosure mandatory for all
  // fields; without a header row, both lines are data.
  kontext.CSVParameter.BegrenzungAlleFelder = kontext.CSVParameter.Feldbegrenzung;
  // In the first row even the empty fields are enclosed, so it passes. The second leaves the 7
  // bare and is reported for that alone.
  const auto liste = Liste("zeichenblaetter.csv",
                           {R"("NW 2018/1000";"7";"15";"";"";"")", R"("NW 2018/1000";7;"16")"});
  PruefeDokumentliste(kontext, DokumentArt::daZeichenblatt, liste, "", false, false);
  EXPECT_EQ(kontext.Protokoll.ErgebnisListe,
            Zeilen({"Fehlerprotokoll für Datei " + liste, kAufbau, "",
                    "Feld mit Begrenzung \" erwartet.", R"("NW 2018/1000";7;"16")"}));
}

}  // namespace
}  // namespace vk::documents
