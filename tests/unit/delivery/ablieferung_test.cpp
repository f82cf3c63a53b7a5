// Recognising whole delivery folders built from the example documentations: renamed, nested,
// mixed, and made ambiguous or incomplete on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "csv/spalten.h"
#include "delivery/erkennung.h"
#include "testhilfen.h"

namespace vk::delivery {
namespace {

namespace fs = std::filesystem;
using E = Eingabe;

// VK_QUELLVERZEICHNIS comes from outside this code and must name the source tree. The tests only
// read below this path; what they change is a copy inside a temporary delivery.
const fs::path kBeispiele = fs::path(VK_QUELLVERZEICHNIS) / "examples";

// Binary mode keeps line ends and non-ASCII bytes as they are on disk, so a list that is changed
// and written back differs only where the test meant it to. A file that cannot be opened gives an
// empty string, not an error.
std::string Lies(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

/// A delivery folder in a temporary directory, filled from the examples.
class Lieferung {
 public:
  Lieferung() : mWurzel(mTmp.Unterverzeichnis("lieferung")) {}

  [[nodiscard]] const std::string& Wurzel() const { return mWurzel; }
  // Joined as text with a plain "/", because the tests compare the result character by character
  // with the paths that the recognition returns.
  [[nodiscard]] std::string Pfad(std::string_view innen) const {
    return mWurzel + "/" + std::string(innen);
  }

  /// Copies a file or a whole folder of an example to a path inside the delivery.
  void Kopiere(std::string_view beispiel, std::string_view quelle, std::string_view ziel) const {
    const fs::path von = kBeispiele / beispiel / quelle;
    const fs::path nach = Pfad(ziel);
    // fs::copy does not create missing parent folders, so a nested target such as
    // "Funde/Abbildungen/liste.csv" needs them first.
    fs::create_directories(nach.parent_path());
    // The recursive option lets the same call take a single file or a whole folder. There is no
    // overwrite option, so copying onto an existing file throws; use Schreibe to replace a file.
    fs::copy(von, nach, fs::copy_options::recursive);
  }
  /// Writes a file inside the delivery.
  void Schreibe(std::string_view ziel, std::string_view inhalt) const {
    const fs::path nach = Pfad(ziel);
    fs::create_directories(nach.parent_path());
    // Opening the stream truncates an existing file, so a second call with the same target
    // replaces its content. The temporary stream is closed at the end of the statement, so the
    // bytes are on disk before a following Erkenne.
    std::ofstream(nach, std::ios::binary) << inhalt;
  }
  /// A list of an example with its header row dropped (and, when given, ";" replaced).
  void OhneKopfzeile(std::string_view beispiel, std::string_view quelle, std::string_view ziel,
                     char trenner = ';') const {
    std::string inhalt = Lies(kBeispiele / beispiel / quelle);
    // Cuts after the first line feed, which also removes the CR of a CRLF line end. Without a line
    // feed, npos + 1 wraps to 0 and the text stays whole.
    inhalt = inhalt.substr(inhalt.find('\n') + 1);
    for (char& c : inhalt) {
      if (c == ';') c = trenner;
    }
    Schreibe(ziel, inhalt);
  }

  // Hands over the folder as it is now, so a test can change files and call this again.
  // "lieferung" is the display name that replaces the temporary path in Anzeige and in the report.
  [[nodiscard]] Erkennung Erkenne(const Erkennungsvorgaben& vorgaben = {}) const {
    return ErkenneAblieferung(mWurzel, "lieferung", vorgaben);
  }

 private:
  // Must stay declared before mWurzel: members are initialised in the order of their declaration,
  // and the constructor asks mTmp for the path that mWurzel keeps.
  test::TempVerzeichnis mTmp;
  std::string mWurzel;
};

/// The example's files renamed, nested at several depths and mixed from both examples.
void FuelleGemischt(const Lieferung& l) {
  l.Kopiere("fehlerfrei", "Stellenkatalog.csv", "Listen/Katalog 2023.csv");
  l.Kopiere("fehlerhaft", "Fotoliste.csv", "Listen/fotos.CSV");
  l.Kopiere("fehlerhaft", "Fotos", "Bilder/Grabung");
  l.Kopiere("fehlerfrei", "Funde.csv", "Funde/Fundliste Grabung.csv");
  // The name "liste.csv" says nothing about its kind, so this list has to be recognised by its
  // header row.
  l.Kopiere("fehlerhaft", "Fundabbildungen.csv", "Funde/Abbildungen/liste.csv");
  l.Kopiere("fehlerhaft", "Fundabbildungen", "Funde/Abbildungen/Bilder");
  l.Kopiere("fehlerfrei", "Zeichenblaetter.csv", "Zeichnungen.csv");
  l.Kopiere("fehlerfrei", "Zeichenblaetter", "Grafik/Scans/Zeichnungen");
  l.Kopiere("fehlerhaft", "Stellenkarten.csv", "Listen/Karten/Stellenkarten-Liste.csv");
  l.Kopiere("fehlerhaft", "Stellenkarten", "PDF");
}

// The full run on a good delivery: each input is checked by itself, then the complete report, then
// the transfer into the job that the check works from.
TEST(ErkenneAblieferung, FindsEveryInputOfARenamedNestedAndMixedDelivery) {
  Lieferung l;
  FuelleGemischt(l);
  // A text file that is no list. It has to turn up in the report as not assigned, yet must not
  // keep the delivery from being checked.
  l.Schreibe("Liesmich.txt", "Ablieferung der Grabung NW 2023/1047\r\n");
  const Erkennung e = l.Erkenne();

  const std::pair<Eingabe, std::string> erwartet[] = {
      {E::Stellenkatalog, "Listen/Katalog 2023.csv"},
      {E::Fotoliste, "Listen/fotos.CSV"},
      {E::Fotoverzeichnis, "Bilder/Grabung"},
      {E::Funddaten, "Funde/Fundliste Grabung.csv"},
      {E::Fundabbildungen, "Funde/Abbildungen/liste.csv"},
      {E::Fundabbildungsverzeichnis, "Funde/Abbildungen/Bilder"},
      {E::Zeichenblaetter, "Zeichnungen.csv"},
      {E::Zeichenblattverzeichnis, "Grafik/Scans/Zeichnungen"},
      {E::Stellenkarten, "Listen/Karten/Stellenkarten-Liste.csv"},
      {E::Stellenkartenverzeichnis, "PDF"},
  };
  // Pfad is the real path in the temporary folder, while Anzeige starts with the display name, so
  // both are compared. The input's name is printed because the loop would otherwise not show which
  // pair failed.
  for (const auto& [eingabe, pfad] : erwartet) {
    const Zuordnung& z = e.Von(eingabe);
    EXPECT_EQ(z.Stand, Zustand::gefunden) << EingabeName(eingabe);
    EXPECT_EQ(z.Pfad, l.Pfad(pfad)) << EingabeName(eingabe);
    EXPECT_EQ(z.Anzeige, "lieferung/" + pfad) << EingabeName(eingabe);
  }
  EXPECT_TRUE(e.Pruefbar());
  EXPECT_EQ(e.Trennzeichen, ";");
  EXPECT_EQ(e.FeldnamenInErsterZeile, true);

  const std::vector<std::string> bericht = e.Bericht();
  // The whole report is compared, so the order of the inputs and the wording are fixed here too.
  // There is no line about the separator, because these lists use the semicolon; the test with
  // comma lists expects such a line.
  const std::vector<std::string> ausschnitt = {
      "Ablieferung lieferung:",
      "  Stellenkatalog: lieferung/Listen/Katalog 2023.csv (Kopfzeile eines Stellenkatalogs)",
      "  Fotoliste: lieferung/Listen/fotos.CSV (Kopfzeile einer Fotoliste)",
      "  Foto-Verzeichnis: lieferung/Bilder/Grabung (7 Dateinamen von Fotos)",
      "  Fund-/Probedaten: lieferung/Funde/Fundliste Grabung.csv (Kopfzeile einer Fundliste)",
      "  Liste der Fundabbildungen: lieferung/Funde/Abbildungen/liste.csv (Kopfzeile einer Liste "
      "der Fundabbildungen)",
      "  Fundabbildung-Verzeichnis: lieferung/Funde/Abbildungen/Bilder (3 Dateinamen von "
      "Fundabbildungen, 1 weitere Datei)",
      "  Liste der Zeichenblätter: lieferung/Zeichnungen.csv (Kopfzeile einer Liste der "
      "Zeichenblätter)",
      "  Zeichenblatt-Verzeichnis: lieferung/Grafik/Scans/Zeichnungen (3 Dateinamen von "
      "Zeichenblättern)",
      "  Liste der Stellenkarten: lieferung/Listen/Karten/Stellenkarten-Liste.csv (Kopfzeile "
      "einer Liste der Stellenkarten)",
      "  Stellenkarten-Verzeichnis: lieferung/PDF (6 Dateinamen von Stellenkarten)",
      "  Nicht zugeordnet: lieferung/Liesmich.txt (erste Zeile passt zu keiner Liste)",
  };
  EXPECT_EQ(bericht, ausschnitt);

  run::PruefAuftragRec auftrag;
  // A value set beforehand shows that UebertrageAuf replaces the path of an input it has found,
  // rather than filling only empty fields.
  auftrag.ZblListe = "vorher";
  csv::CSVParamRec parameter;
  e.UebertrageAuf(auftrag, parameter);
  EXPECT_EQ(auftrag.StellenDatei, l.Pfad("Listen/Katalog 2023.csv"));
  EXPECT_EQ(auftrag.StkrtVerz, l.Pfad("PDF"));
  EXPECT_EQ(auftrag.ZblListe, l.Pfad("Zeichnungen.csv"));
}

// Two photo lists with valid header rows block the check until the caller names one. The folder
// name "alt" does not count against a candidate.
TEST(ErkenneAblieferung, TwoCandidatesForOneListAreAmbiguousUnlessOneIsNamed) {
  Lieferung l;
  l.Kopiere("fehlerhaft", "Stellenkatalog.csv", "Stellenkatalog.csv");
  l.Kopiere("fehlerhaft", "Fotoliste.csv", "Fotoliste.csv");
  l.Kopiere("fehlerfrei", "Fotoliste.csv", "alt/Fotoliste alt.csv");
  Erkennung e = l.Erkenne();
  EXPECT_TRUE(e.Mehrdeutig());
  EXPECT_FALSE(e.Pruefbar());
  EXPECT_EQ(e.Von(E::Fotoliste).Stand, Zustand::mehrdeutig);
  // ASSERT rather than EXPECT, since the lines below take a fixed slice of the report that is only
  // meaningful with two candidates.
  ASSERT_EQ(e.Von(E::Fotoliste).Kandidaten.size(), 2U);
  const std::vector<std::string> bericht = e.Bericht();
  const std::vector<std::string> erwartet = {
      "  Fotoliste: mehrdeutig, es passen:",
      "    lieferung/Fotoliste.csv (Kopfzeile einer Fotoliste)",
      "    lieferung/alt/Fotoliste alt.csv (Kopfzeile einer Fotoliste)",
  };
  EXPECT_EQ(std::vector<std::string>(bericht.begin() + 2, bericht.begin() + 5), erwartet);
  EXPECT_EQ(bericht.back(),
            "Die Ablieferung wird nicht geprüft, denn sie ist mehrdeutig. Bitte das Gemeinte "
            "angeben: --fotoliste.");

  // A list the caller names wins, and is no candidate for another input.
  Erkennungsvorgaben vorgaben;
  // Naming the list settles the matter although the other photo list still lies in the folder. The
  // input then has the state vorgegeben instead of gefunden, and the search goes on for the inputs
  // not named.
  vorgaben.Auftrag.Fotodatei = l.Pfad("alt/Fotoliste alt.csv");
  e = l.Erkenne(vorgaben);
  EXPECT_TRUE(e.Pruefbar());
  EXPECT_EQ(e.Von(E::Fotoliste).Stand, Zustand::vorgegeben);
  EXPECT_EQ(e.Von(E::Fotoliste).Pfad, vorgaben.Auftrag.Fotodatei);
  EXPECT_EQ(e.Von(E::Stellenkatalog).Stand, Zustand::gefunden);
}

// When two folders hold photos, the number of listed files found in each decides, not the number
// of photo names. Without a difference in that number the delivery stays ambiguous.
TEST(ErkenneAblieferung, TheListDecidesBetweenTwoDirectoriesOfOneKind) {
  Lieferung l;
  l.Kopiere("fehlerfrei", "Fotoliste.csv", "Fotoliste.csv");
  l.Kopiere("fehlerfrei", "Fotos", "Fotos");
  // An older folder that holds only some of the listed photos, and a stray one.
  l.Kopiere("fehlerfrei", "Fotos/NW_2023_1047_0001_001.jpg", "Fotos alt/NW_2023_1047_0001_001.jpg");
  l.Kopiere("fehlerfrei", "Fotos/NW_2023_1047_0002_001.jpg", "Fotos alt/NW_2023_1047_0002_001.jpg");
  // This name has the shape of a photo but is not in the list. The folder therefore holds three
  // photo names of which only two count, which is why the reason below ends with "Fotos alt: 2".
  l.Schreibe("Fotos alt/NW_2023_1047_0099_001.jpg", "");
  Erkennung e = l.Erkenne();
  EXPECT_TRUE(e.Pruefbar());
  const Zuordnung& z = e.Von(E::Fotoverzeichnis);
  EXPECT_EQ(z.Stand, Zustand::gefunden);
  EXPECT_EQ(z.Pfad, l.Pfad("Fotos"));
  // The reason carries the numbers for both folders: the chosen one holds 7 of 7 listed files, the
  // rejected one 2. A user can so follow the choice from the report.
  EXPECT_EQ(z.Grund,
            "7 Dateinamen von Fotos; enthält 7 der 7 Dateien der Liste; lieferung/Fotos alt: 2");

  // When the list names none of the files, nothing decides.
  l.Schreibe("Fotoliste.csv",
             "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar\r\n"
             "NW 2023/1047;50;1;Anna Schmidt;12.06.2023;x\r\n");
  // The new list has a single row, for Stellennr 50 and Posnr 1, and neither folder holds a file
  // for it. Both score 0 of 1, so the seven photo names in "Fotos" against three in the other do
  // not break the tie.
  e = l.Erkenne();
  EXPECT_EQ(e.Von(E::Fotoverzeichnis).Stand, Zustand::mehrdeutig);
  EXPECT_FALSE(e.Pruefbar());
  EXPECT_EQ(e.Von(E::Fotoverzeichnis).Kandidaten[0].Grund,
            "7 Dateinamen von Fotos; enthält 0 der 1 Dateien der Liste");
}

// Covers the two halves of a missing pair: photos without their list get the state ohneListe,
// while a list without its folder leaves the folder as fehlt.
TEST(ErkenneAblieferung, IncompleteDeliveriesSayWhatIsMissing) {
  Lieferung l;
  l.Kopiere("fehlerfrei", "Fotos", "Fotos");
  l.Kopiere("fehlerfrei", "Zeichenblaetter.csv", "Zeichenblaetter.csv");
  l.Schreibe("Funde.xlsx", "PK");
  const Erkennung e = l.Erkenne();
  // The list of drawing sheets was found, but it is not one of the four main files named in the
  // last report line, so the delivery still counts as incomplete. Incomplete and ambiguous are
  // separate states.
  EXPECT_TRUE(e.Unvollstaendig());
  EXPECT_FALSE(e.Mehrdeutig());
  EXPECT_EQ(e.Von(E::Fotoverzeichnis).Stand, Zustand::ohneListe);
  EXPECT_EQ(e.Von(E::Zeichenblaetter).Stand, Zustand::gefunden);
  EXPECT_EQ(e.Von(E::Zeichenblattverzeichnis).Stand, Zustand::fehlt);
  const std::vector<std::string> erwartet = {
      "Ablieferung lieferung:",
      "  Stellenkatalog: nicht gefunden",
      "  Fotoliste: nicht gefunden",
      "  Foto-Verzeichnis: ohne Fotoliste nicht prüfbar, übergangen:",
      "    lieferung/Fotos (7 Dateinamen von Fotos)",
      "  Fund-/Probedaten: nicht gefunden",
      "  Liste der Fundabbildungen: nicht gefunden",
      "  Fundabbildung-Verzeichnis: nicht gefunden",
      "  Liste der Zeichenblätter: lieferung/Zeichenblaetter.csv (Kopfzeile einer Liste der "
      "Zeichenblätter)",
      "  Zeichenblatt-Verzeichnis: nicht gefunden",
      "  Liste der Stellenkarten: nicht gefunden",
      "  Stellenkarten-Verzeichnis: nicht gefunden",
      "  Nicht zugeordnet: lieferung/Funde.xlsx (Tabellenformat XLSX wird nicht gelesen; bitte "
      "als CSV (Windows-1252/ANSI) speichern)",
      "Die Ablieferung wird nicht geprüft: keine Hauptdatei gefunden (Stellenkatalog, Fotoliste, "
      "Fund-/Probedaten oder Liste der Fundabbildungen).",
  };
  EXPECT_EQ(e.Bericht(), erwartet);

  // An empty folder lacks everything.
  Lieferung leer;
  EXPECT_TRUE(leer.Erkenne().Unvollstaendig());
}

// Without header rows the number of fields is the first clue, and where two kinds of list share
// it, the files that the rows name have to decide. The names a.csv, b.csv and c.csv give no hint.
TEST(ErkenneAblieferung, ListsWithoutHeaderRowAndTheFilesTheyName) {
  Lieferung l;
  l.OhneKopfzeile("fehlerfrei", "Stellenkatalog.csv", "a.csv");
  l.OhneKopfzeile("fehlerfrei", "Fotoliste.csv", "b.csv");
  l.OhneKopfzeile("fehlerfrei", "Zeichenblaetter.csv", "c.csv");
  l.Kopiere("fehlerfrei", "Fotos", "Fotos");
  l.Kopiere("fehlerfrei", "Zeichenblaetter", "Blaetter");
  Erkennung e = l.Erkenne();
  EXPECT_EQ(e.Von(E::Stellenkatalog).Pfad, l.Pfad("a.csv"));
  EXPECT_EQ(e.FeldnamenInErsterZeile, false);
  // Photo list and list of drawing sheets both have six fields; their rows name the files.
  // Photos and sheets are numbered alike, so the other kind's names exist in part.
  EXPECT_EQ(e.Von(E::Fotoliste).Pfad, l.Pfad("b.csv"));
  // Seven rows match photos and three match drawing sheets, so the larger number makes b.csv the
  // photo list. The weaker match stays visible in the reason.
  EXPECT_EQ(e.Von(E::Fotoliste).Grund,
            "ohne Kopfzeile, 6 Felder je Zeile (Fotoliste oder Liste der Zeichenblätter); 7 "
            "Zeilen nennen vorhandene Fotos, 3 vorhandene Zeichenblätter");
  // The three rows of the drawing sheets name three photos as well: that decides nothing.
  EXPECT_EQ(e.Von(E::Zeichenblaetter).Stand, Zustand::fehlt);
  // An undecided list is not entered as a candidate of either input. It stays among the leftovers
  // with its Mehrdeutig flag set, while Zeichenblaetter itself reads as missing.
  ASSERT_EQ(e.Uebrige.size(), 1U);
  EXPECT_TRUE(e.Uebrige[0].Mehrdeutig);
  EXPECT_EQ(e.Uebrige[0].Grund,
            "ohne Kopfzeile, 6 Felder je Zeile (Fotoliste oder Liste der Zeichenblätter); 3 "
            "Zeilen nennen vorhandene Fotos, 3 vorhandene Zeichenblätter: das entscheidet nicht");
  // The refusal offers the options of both inputs that c.csv could serve, although b.csv already
  // fills one of them.
  EXPECT_EQ(e.Ablehnung(),
            "Die Ablieferung wird nicht geprüft, denn sie ist mehrdeutig. Bitte das Gemeinte "
            "angeben: --fotoliste, --zeichenblaetter.");

  // Named by the caller, it is taken; the search finds the rest.
  Erkennungsvorgaben vorgaben;
  vorgaben.Auftrag.ZblListe = l.Pfad("c.csv");
  e = l.Erkenne(vorgaben);
  EXPECT_TRUE(e.Pruefbar()) << e.Ablehnung();
  // With its list named by the caller, the folder of drawing sheets is found by the search and
  // need not be named as well.
  EXPECT_EQ(e.Von(E::Zeichenblattverzeichnis).Pfad, l.Pfad("Blaetter"));
  csv::CSVParamRec parameter;
  run::PruefAuftragRec auftrag;
  e.UebertrageAuf(auftrag, parameter);
  // The missing header rows reach the reading parameters through UebertrageAuf; otherwise the
  // check would take the first data row for field names.
  EXPECT_FALSE(parameter.FeldnamenInErsterZeile);
  EXPECT_EQ(auftrag.Fotodatei, l.Pfad("b.csv"));
  EXPECT_EQ(auftrag.ZblListe, "");
}

// One separator and one header setting apply to all lists of a delivery, so two lists that differ
// in either cannot be checked together. A separator given by the caller removes the first
// conflict.
TEST(ErkenneAblieferung, ListsMustAgreeOnSeparatorAndHeaderRow) {
  struct Fall {
    bool Komma;
    bool OhneKopf;
    bool TrennzeichenVorgegeben;
    std::vector<std::string> Unstimmigkeiten;
  };
  // The catalogue is the same in each case; only Abb.csv changes. The first two cases have the
  // same files and differ just in the flag TrennzeichenVorgegeben, which turns the complaint off.
  const Fall faelle[] = {
      {true,
       false,
       false,
       {"verschiedene Trennzeichen: „;“ in lieferung/Katalog.csv, „,“ in lieferung/Abb.csv"}},
      {true, false, true, {}},
      {false,
       true,
       false,
       {"Kopfzeile in lieferung/Katalog.csv, keine Kopfzeile in lieferung/Abb.csv"}},
  };
  for (const Fall& fall : faelle) {
    Lieferung l;
    l.Kopiere("fehlerfrei", "Stellenkatalog.csv", "Katalog.csv");
    std::string liste = Lies(kBeispiele / "fehlerfrei" / "Fundabbildungen.csv");
    if (fall.OhneKopf) liste = liste.substr(liste.find('\n') + 1);
    if (fall.Komma) std::replace(liste.begin(), liste.end(), ';', ',');
    l.Schreibe("Abb.csv", liste);
    Erkennungsvorgaben vorgaben;
    vorgaben.TrennzeichenVorgegeben = fall.TrennzeichenVorgegeben;
    const Erkennung e = l.Erkenne(vorgaben);
    EXPECT_EQ(e.Unstimmigkeiten, fall.Unstimmigkeiten);
    // A disagreement blocks the check as a whole, but recognition of the single file is not
    // affected: the next line expects the list to be found in each case.
    EXPECT_EQ(e.Pruefbar(), fall.Unstimmigkeiten.empty());
    EXPECT_EQ(e.Von(E::Fundabbildungen).Stand, Zustand::gefunden);
  }

  // All lists with a comma: the check reads them with it.
  Lieferung l;
  std::string foto = Lies(kBeispiele / "fehlerfrei" / "Fotoliste.csv");
  std::replace(foto.begin(), foto.end(), ';', ',');
  l.Schreibe("Fotos.csv", foto);
  const Erkennung e = l.Erkenne();
  EXPECT_EQ(e.Trennzeichen, ",");
  EXPECT_EQ(e.Bericht()[11], "  Trennzeichen der Listen: „,“");
}

// Brings together the recognition of MIF/MID pairs, what ends up as a leftover, and how deep the
// search goes.
TEST(ErkenneAblieferung, MifFilesLeftoversAndTheDepthOfTheSearch) {
  Lieferung l;
  // The count 21 has to equal the number of names in csv::kSpaltenStellenkatalog, whose
  // definitions the loop appends. If that table grows, this text must change with it.
  std::string mif = "Version 300\r\nCoordSys Earth Projection 8, 104, \"m\", 9\r\nColumns 21\r\n";
  for (const std::string_view spalte : csv::kSpaltenStellenkatalog) {
    mif += "  " + std::string(spalte) + " Char(20)\r\n";
  }
  l.Schreibe("gis/Stellen.MIF", mif + "Data\r\n");
  // The partner of Stellen.MIF, with its extension in the other case. It must be accepted as
  // belonging to that file, so it does not appear among the leftovers below.
  l.Schreibe("gis/Stellen.mid", "\"NW 2023/1047\",1\r\n");
  l.Schreibe("gis/Reste.mid", "x\r\n");
  l.Schreibe("gis/Linien.mif", "Version 300\r\nColumns 1\r\n  Name Char(10)\r\n");
  l.Kopiere("fehlerfrei", "Fotoliste.csv", "a/b/c/d/Fotoliste.csv");
  // Folder e is the fifth level below the delivery and is no longer searched; d, the fourth, still
  // is. The find list is therefore missing, and the skipped folder is named in NichtDurchsucht so
  // that the user learns why.
  l.Kopiere("fehlerfrei", "Funde.csv", "a/b/c/d/e/Funde.csv");
  const Erkennung e = l.Erkenne();
  EXPECT_EQ(e.Von(E::Stellenkatalog).Pfad, l.Pfad("gis/Stellen.MIF"));
  EXPECT_EQ(e.Von(E::Stellenkatalog).Grund, "Spalten eines Stellenkatalogs (MIF)");
  EXPECT_EQ(e.Von(E::Fotoliste).Pfad, l.Pfad("a/b/c/d/Fotoliste.csv"));
  EXPECT_EQ(e.Von(E::Funddaten).Stand, Zustand::fehlt);
  EXPECT_EQ(e.NichtDurchsucht, std::vector<std::string>{"lieferung/a/b/c/d/e"});
  ASSERT_EQ(e.Uebrige.size(), 2U);
  EXPECT_EQ(e.Uebrige[0].Anzeige, "lieferung/gis/Linien.mif");
  EXPECT_EQ(e.Uebrige[0].Grund,
            "MIF-Datei ohne die Spalten eines Stellenkatalogs oder von Fund-/Probedaten");
  EXPECT_EQ(e.Uebrige[1].Anzeige, "lieferung/gis/Reste.mid");
  EXPECT_EQ(e.Uebrige[1].Grund, "MID-Datei ohne MIF-Datei");
  // Neither the leftovers, the unsearched folder nor the missing photo folder prevents the check,
  // since main files were found and nothing is ambiguous.
  EXPECT_TRUE(e.Pruefbar());
}

// A folder may serve as candidate for two kinds of documents at once, provided each kind makes up
// enough of it.
TEST(ErkenneAblieferung, ADirectoryWithTwoKindsOfDocuments) {
  Lieferung l;
  l.Kopiere("fehlerfrei", "Fotoliste.csv", "Fotoliste.csv");
  l.Kopiere("fehlerfrei", "Zeichenblaetter.csv", "Zeichenblaetter.csv");
  l.Kopiere("fehlerfrei", "Fotos", "Fotos");
  // One folder holds four of the photos and the three drawing sheets: it fits both kinds.
  l.Kopiere("fehlerfrei", "Zeichenblaetter", "Dokumente");
  int kopiert = 0;
  for (const auto& datei : fs::directory_iterator(l.Pfad("Fotos"))) {
    // The order of a directory_iterator is unspecified, so which four photos are copied can vary.
    // The expected texts depend only on how many there are.
    if (kopiert++ < 4)
      fs::copy(datei.path(), l.Pfad("Dokumente/" + datei.path().filename().string()));
  }
  const Erkennung e = l.Erkenne();
  EXPECT_TRUE(e.Pruefbar());
  EXPECT_EQ(e.Von(E::Zeichenblattverzeichnis).Pfad, l.Pfad("Dokumente"));
  EXPECT_EQ(e.Von(E::Zeichenblattverzeichnis).Grund,
            "3 Dateinamen von Zeichenblättern, 4 weitere Dateien");
  // For the photos the list chooses the folder that holds all of them.
  EXPECT_EQ(e.Von(E::Fotoverzeichnis).Pfad, l.Pfad("Fotos"));
  EXPECT_EQ(e.Von(E::Fotoverzeichnis).Grund,
            "7 Dateinamen von Fotos; enthält 7 der 7 Dateien der Liste; lieferung/Dokumente: 4");

  // A stray drawing sheet among many photos does not make a folder a drawing folder.
  l.Schreibe("Fotos/NW_2023_1047_Z0009_001.tif", "");
  // One sheet beside seven photos is too small a share, whereas three sheets beside four photos
  // were enough for "Dokumente". That folder stays the single candidate.
  EXPECT_EQ(l.Erkenne().Von(E::Zeichenblattverzeichnis).Kandidaten.size(), 1U);
}

}  // namespace
}  // namespace vk::delivery
