// Batches of deliveries through the real velaskanter-cli: 200 deliveries generated from the
// example documentations (folders and zip files, some broken) are checked in parallel; the
// lines, the summary table and every delivery's protocol must be right. scripts/tsan.sh runs
// the same test on a ThreadSanitizer build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "testhilfen.h"
#include "text/ansi.h"
#include "zip_bauer.h"

namespace {

namespace fs = std::filesystem;

// The examples are found through the macro VK_QUELLVERZEICHNIS, not through the working directory
// of the test.
const fs::path kBeispiele = fs::path(VK_QUELLVERZEICHNIS) / "examples";

std::string Programm() { return VK_CLI; }

// Reads in binary, so that byte order mark, CR LF and Windows-1252 bytes reach the comparisons
// unchanged. A file that cannot be opened gives an empty string, so a missing report shows up as a
// failed search in its text.
std::string Lies(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

// Splits at ende; a final ende adds no empty line, while empty lines in between are kept:
// "a\n\nb\n" gives "a", "" and "b". Text after the last ende counts as a line too. ende must not
// be empty, because the loop moves forward by its length.
std::vector<std::string> Zeilen(const std::string& text, std::string_view ende = "\n") {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t pos = text.find(ende, anfang);
    if (pos == std::string::npos) pos = text.size();
    zeilen.push_back(text.substr(anfang, pos - anfang));
    anfang = pos + ende.size();
  }
  return zeilen;
}

// Splits one table row at semicolons outside quotes and removes the quoting. The row a;"b;""c""";
// gives three cells: a, then b;"c", then an empty one. A row with n separators has n + 1 cells, so
// an empty row still has one.
std::vector<std::string> Zellen(const std::string& zeile) {
  std::vector<std::string> zellen;
  std::string zelle;
  bool inAnfuehrung = false;
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (inAnfuehrung) {
      // The doubled quote has to be tested before the single one, otherwise the first quote of the
      // pair would close the cell.
      if (c == '"' && i + 1 < zeile.size() && zeile[i + 1] == '"') {
        zelle.push_back('"');
        ++i;
      } else if (c == '"') {
        inAnfuehrung = false;
      } else {
        zelle.push_back(c);
      }
    } else if (c == '"') {
      inAnfuehrung = true;
    } else if (c == ';') {
      zellen.push_back(zelle);
      zelle.clear();
    } else {
      zelle.push_back(c);
    }
  }
  // The last cell has no separator behind it and is added here, even when it is empty.
  zellen.push_back(zelle);
  return zellen;
}

/// The inputs of an example documentation, without its arguments and expected output.
void KopiereBeispiel(std::string_view beispiel, const fs::path& ziel) {
  // The target should not hold these files yet: fs::copy without an overwrite option throws on an
  // existing file.
  fs::create_directories(ziel);
  for (const auto& eintrag : fs::directory_iterator(kBeispiele / beispiel)) {
    const std::string name = eintrag.path().filename().string();
    if (name == "args" || name.starts_with("erwartet.")) continue;
    fs::copy(eintrag.path(), ziel / name, fs::copy_options::recursive);
  }
}

/// The inputs of an example as the entries of a zip file, below a top folder.
std::vector<vk::test::ZipEintrag> AlsZip(std::string_view beispiel) {
  std::vector<vk::test::ZipEintrag> eintraege;
  const fs::path wurzel = kBeispiele / beispiel;
  for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
    const std::string name = fs::relative(e.path(), wurzel).string();
    // Only files become entries; folders show up just through the slashes in the entry names.
    // Since name is relative to the example's root, args and erwartet.* are left out at the top
    // level only, as in KopiereBeispiel.
    if (!e.is_regular_file() || name == "args" || name.starts_with("erwartet.")) continue;
    vk::test::ZipEintrag eintrag;
    eintrag.Name = "Lieferung/" + name;
    eintrag.Daten = Lies(e.path());
    eintraege.push_back(std::move(eintrag));
  }
  return eintraege;
}

/// The expected protocol of an example as the batch saves it: Windows-1252 and CR LF, with
/// its lists named inside the delivery (a document named by a header stays bare).
std::string ErwartetesProtokoll(std::string_view beispiel, const std::string& ort) {
  std::string protokoll;
  for (const std::string& zeile : Zeilen(Lies(kBeispiele / beispiel / "erwartet.stdout"))) {
    // The conversion comes before the comparison because the headings below are spelled in
    // Windows-1252, with the single byte FC for ü.
    std::string ansi = vk::text::Utf8NachAnsi(zeile);
    for (const std::string_view kopf :
         {"Fehlerprotokoll f\xFCr Datei ", "Fehlerprotokoll f\xFCr Verzeichnis ",
          "Warnungen f\xFCr "}) {
      // With ort "eingang/Lieferung 001", a heading that ends in "Datei Fotoliste.csv" becomes
      // "Datei eingang/Lieferung 001/Fotoliste.csv". No heading is the beginning of another, so a
      // line gets at most one insertion.
      if (ansi.starts_with(kopf) && (ansi.ends_with(".csv") || ansi.ends_with("/"))) {
        ansi.insert(kopf.size(), ort + "/");
      }
    }
    protokoll += ansi + "\r\n";
  }
  return protokoll;
}

// Twelve columns: four for the delivery as a whole, six with the errors per step, then duration
// and message. The cell indices used in the test depend on this order.
const std::string kKopf =
    "Ablieferung;Ergebnis;Rückgabewert;Fehler gesamt;Stellenkatalog;Fotoliste mit "
    "Verzeichnis;Fund-/Probedaten;Fundabbildungen mit Verzeichnis;Zeichenblätter mit "
    "Verzeichnis;Stellenkarten mit Verzeichnis;Dauer (s);Meldung";

// The first four kinds get checked and have a protocol; the last three are refused and have none.
enum class Sorte {
  fehlerfrei,
  fehlerhaft,
  zipFehlerfrei,
  zipFehlerhaft,
  mehrdeutig,
  leer,
  feindlich
};

// Name is the name inside the input folder, including .zip for zip files, because the output files
// and the table rows carry it in that form.
struct Erwartung {
  Sorte Art;
  std::string Name;
};

/// Error counts of examples/fehlerhaft per step (catalogue, photo list with its directory, find
/// data, find images, drawing sheets, feature cards), as its expected protocol shows them.
const std::vector<std::string> kFehlerhaftJeSchritt = {"4", "5", "3", "2", "0", "2"};

TEST(Ablieferungen, TwoHundredDeliveriesInParallel) {
  const vk::test::TempVerzeichnis tmp;
  const fs::path eingang = tmp.Unterverzeichnis("eingang");
  std::vector<Erwartung> erwartet;
  for (int i = 0; i < 200; ++i) {
    // Three digits with leading zeros make the order by name equal to the order of creation, so
    // erwartet can be compared line by line.
    char nummer[8];
    std::snprintf(nummer, sizeof(nummer), "%03d", i);
    // The tests on i % 20 come first because 13 also satisfies i % 5 == 3. Every block of 20 holds
    // 8 fehlerfrei, 4 fehlerhaft, 3 zipFehlerfrei, 2 zipFehlerhaft and one each of the refused
    // kinds; over 200 deliveries that makes 80, 40, 30, 20 and three times 10.
    const Sorte art = i % 20 == 7    ? Sorte::mehrdeutig
                      : i % 20 == 13 ? Sorte::leer
                      : i % 20 == 17 ? Sorte::feindlich
                      : i % 5 == 1   ? Sorte::fehlerhaft
                      : i % 5 == 3   ? Sorte::zipFehlerfrei
                      : i % 10 == 4  ? Sorte::zipFehlerhaft
                                     : Sorte::fehlerfrei;
    std::string name = "Lieferung " + std::string(nummer);
    switch (art) {
      case Sorte::fehlerfrei:
        KopiereBeispiel("fehlerfrei", eingang / name);
        break;
      case Sorte::fehlerhaft:
        KopiereBeispiel("fehlerhaft", eingang / name);
        break;
      case Sorte::zipFehlerfrei:
      case Sorte::zipFehlerhaft:
        name += ".zip";
        tmp.Schreibe(
            "eingang/" + name,
            vk::test::BaueZip(AlsZip(art == Sorte::zipFehlerfrei ? "fehlerfrei" : "fehlerhaft")));
        break;
      case Sorte::mehrdeutig:
        KopiereBeispiel("fehlerfrei", eingang / name);
        // A second Fotoliste.csv in a subfolder leaves two candidates for the photo list, which is
        // what makes this delivery ambiguous.
        fs::copy(eingang / name / "Fotoliste.csv", eingang / name / "Fotos" / "Fotoliste.csv");
        break;
      case Sorte::leer:
        fs::create_directories(eingang / name);
        break;
      case Sorte::feindlich:
        name += ".zip";
        tmp.Schreibe("eingang/" + name,
                     vk::test::BaueZip({{.Name = "../../weg.csv", .Daten = "x"}}));
        break;
    }
    erwartet.push_back({art, name});
  }
  // Not deliveries: a hidden folder and a file that is no zip file.
  fs::create_directories(eingang / ".versteckt");
  tmp.Schreibe("eingang/Notizen.txt", "nichts");

  // The program runs inside the temporary directory and gets relative paths, so its messages hold
  // no random directory name and can be compared literally. The time limit is 600 seconds in place
  // of the default 120.
  const auto lauf = vk::test::StarteProgramm(
      Programm(), tmp.Pfad(),
      {"--heute", "15.12.2026", "--ablieferungen", "eingang", "--ausgabe", "aus", "-j", "2"}, 600);
  // The batch ends with 1 although 30 refused deliveries have a 2 in their own rows.
  EXPECT_EQ(lauf.Status, 1) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler,
            "Prüfe 200 Ablieferungen aus eingang, 2 gleichzeitig.\n"
            "Übersicht: aus/Uebersicht.csv\n");

  // One line per delivery, in the order of the folder.
  const std::vector<std::string> ausgabe = Zeilen(lauf.Ausgabe);
  // The size checks must stop the test, because the loop below indexes ausgabe and tabelle without
  // further checks.
  ASSERT_EQ(ausgabe.size(), erwartet.size()) << lauf.Ausgabe;
  const std::string uebersicht = Lies(tmp.Pfad() / "aus" / "Uebersicht.csv");
  ASSERT_TRUE(uebersicht.starts_with("\xEF\xBB\xBF")) << "byte order mark";
  // The three bytes of the byte order mark are cut off, otherwise they would stick to the first
  // column name.
  const std::vector<std::string> tabelle = Zeilen(uebersicht.substr(3), "\r\n");
  ASSERT_EQ(tabelle.size(), erwartet.size() + 1);
  EXPECT_EQ(tabelle[0], kKopf);

  std::map<Sorte, int> anzahl;
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    const Erwartung& e = erwartet[i];
    ++anzahl[e.Art];
    // Row 0 is the header, so delivery i stands in row i + 1.
    const std::vector<std::string> zellen = Zellen(tabelle[i + 1]);
    ASSERT_EQ(zellen.size(), 12U) << tabelle[i + 1];
    EXPECT_EQ(zellen[0], e.Name);
    // The duration has two decimals after a comma.
    EXPECT_EQ(zellen[10].size() - zellen[10].find(','), 3U) << zellen[10];
    const fs::path protokoll = tmp.Pfad() / "aus" / (e.Name + ".txt");
    // This report is required for refused deliveries as well, unlike the protocol.
    const fs::path bericht = tmp.Pfad() / "aus" / (e.Name + ".ablieferung.txt");
    EXPECT_TRUE(fs::exists(bericht)) << e.Name;
    // Every delivery has its JSON report, refused ones too.
    const std::string json = Lies(tmp.Pfad() / "aus" / (e.Name + ".json"));
    const std::string ort = "eingang/" + e.Name;
    // The first ten cells as expected; duration and message are left out of this comparison.
    std::vector<std::string> zeile;
    switch (e.Art) {
      case Sorte::fehlerfrei:
      case Sorte::zipFehlerfrei:
        EXPECT_EQ(ausgabe[i], e.Name + ": keine Fehler gefunden");
        EXPECT_NE(json.find("\"ausgang\": \"keine_fehler\""), std::string::npos) << e.Name;
        zeile = {e.Name, "keine Fehler", "0", "0", "0", "0", "0", "0", "0", "0"};
        EXPECT_EQ(Lies(protokoll), ErwartetesProtokoll("fehlerfrei", ort)) << e.Name;
        break;
      case Sorte::fehlerhaft:
      case Sorte::zipFehlerhaft:
        EXPECT_EQ(ausgabe[i], e.Name + ": 16 Fehler gefunden");
        EXPECT_NE(json.find("\"ausgang\": \"fehler_gefunden\""), std::string::npos) << e.Name;
        // The six counts per step follow the total and add up to it: 4 + 5 + 3 + 2 + 0 + 2 = 16.
        zeile = {e.Name, "Fehler gefunden", "1", "16"};
        zeile.insert(zeile.end(), kFehlerhaftJeSchritt.begin(), kFehlerhaftJeSchritt.end());
        // AlsZip puts all entries below the folder Lieferung, so the lists of a zip delivery are
        // named one level deeper than those of a copied folder.
        EXPECT_EQ(Lies(protokoll),
                  ErwartetesProtokoll("fehlerhaft",
                                      e.Art == Sorte::zipFehlerhaft ? ort + "/Lieferung" : ort))
            << e.Name;
        break;
      case Sorte::mehrdeutig:
      case Sorte::leer:
      case Sorte::feindlich:
        EXPECT_TRUE(ausgabe[i].starts_with(e.Name + ": abgelehnt – ")) << ausgabe[i];
        EXPECT_NE(json.find("\"ausgang\": \"abgelehnt\""), std::string::npos) << e.Name;
        // The counts of a refused delivery are empty, not 0, which keeps it apart from a delivery
        // checked without errors.
        zeile = {e.Name, "abgelehnt", "2", "", "", "", "", "", "", ""};
        EXPECT_FALSE(fs::exists(protokoll)) << e.Name;
        // The reason has to read the same on standard output and in the message column of the
        // table.
        EXPECT_EQ(ausgabe[i], e.Name + ": abgelehnt – " + zellen[11]);
        break;
    }
    EXPECT_EQ(std::vector<std::string>(zellen.begin(), zellen.begin() + 10), zeile) << e.Name;
  }
  EXPECT_EQ(anzahl[Sorte::feindlich], 10);
  // Row 18 belongs to delivery 17, the first one with 17 as the remainder of i % 20; row 8 below
  // likewise belongs to delivery 7.
  EXPECT_EQ(Zellen(tabelle[18])[11],
            "Die Zip-Datei eingang/Lieferung 017.zip wird nicht entpackt: Eintrag „../../weg.csv“ "
            "führt mit „..“ aus dem Ordner hinaus.");
  EXPECT_EQ(Zellen(tabelle[8])[11],
            "Die Ablieferung wird nicht geprüft, denn sie ist mehrdeutig. Bitte das Gemeinte "
            "angeben: --fotoliste.");
  // Two levels up from a delivery's own folder below eingang or aus is the temporary directory
  // itself, so an entry written there would appear at this path.
  EXPECT_FALSE(fs::exists(tmp.Pfad() / "weg.csv"));
  EXPECT_FALSE(fs::exists(tmp.Pfad() / "aus" / "Notizen.txt.txt"));
}

// Status 2 stands for a batch that cannot start, in contrast to 1 for a batch that ran and found
// something.
TEST(Ablieferungen, TheBatchItselfCannotRun) {
  const vk::test::TempVerzeichnis tmp;
  tmp.Unterverzeichnis("eingang");
  const auto ohneEingang = vk::test::StarteProgramm(
      Programm(), tmp.Pfad(), {"--ablieferungen", "fehlt", "--ausgabe", "aus"});
  EXPECT_EQ(ohneEingang.Status, 2);
  // The word "fehlt" in this message is the name of the folder passed in.
  EXPECT_EQ(ohneEingang.Fehler, "Den Ordner der Ablieferungen fehlt gibt es nicht.\n");
  // The folder a does not exist, so a/b would need two new levels, and the program is expected to
  // refuse that.
  const auto ohneAusgabe = vk::test::StarteProgramm(
      Programm(), tmp.Pfad(), {"--ablieferungen", "eingang", "--ausgabe", "a/b"});
  EXPECT_EQ(ohneAusgabe.Status, 2);
  EXPECT_EQ(ohneAusgabe.Fehler,
            "Der Ausgabeordner a/b lässt sich nicht anlegen: Datei oder Verzeichnis nicht "
            "gefunden\n");
  EXPECT_EQ(ohneAusgabe.Ausgabe, "");

  // An empty folder is a batch of none; the output folder inside it is no delivery.
  const auto leer = vk::test::StarteProgramm(
      Programm(), tmp.Pfad(), {"--ablieferungen", "eingang", "--ausgabe", "eingang/aus"});
  EXPECT_EQ(leer.Status, 0);
  EXPECT_EQ(leer.Ausgabe, "");
  // Even a batch of none writes its table, with the byte order mark and the header row only.
  EXPECT_EQ(Lies(tmp.Pfad() / "eingang" / "aus" / "Uebersicht.csv"),
            "\xEF\xBB\xBF" + kKopf + "\r\n");
}

}  // namespace
