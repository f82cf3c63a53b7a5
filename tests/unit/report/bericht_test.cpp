// The report of real check runs over small documentations, and its JSON form.
#include "report/bericht.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bericht_json.h"
#include "platform/datum.h"
#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::report {
namespace {

using text::literale::operator""_ansi;

// The 21 columns stand in the order in which Katalogzeile writes its fields; a column added,
// dropped or moved here needs the same change there, or the values land under the wrong names.
const std::string kKatalogKopf =
    "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;Rechts;"
    "RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;Kommentar;"
    "Bearbeiter;Datum";

// Fits kKatalogKopf field by field, empty fields included: after the dating two empty ones fill
// KeinBefund and RestBefund, so 352410,2 lands in Rechts. Lower coordinates stay below their upper
// ones and TiefeOK above TiefeUK, so findings come from the arguments a test passes.
std::string Katalogzeile(int stelle, std::string_view ansprache, std::string_view datierung,
                         std::string_view bearbeiter = "Anna Schmidt") {
  return "NW 2023/1047;" + std::to_string(stelle) + ";;" + std::string(ansprache) + ";;" +
         std::string(datierung) +
         ";;;352410,2;352411,6;5712340,5;5712341,7;54,20;53,85;Planum 1;;gut;;;" +
         std::string(bearbeiter) + ";12.06.2023";
}

// The last line gets its CR LF too, so a header and three rows make four complete lines.
std::string Crlf(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const auto& z : zeilen) text += z + "\r\n";
  return text;
}

// One check run from order to report. A test fills Auftrag and writes its files through
// Verzeichnis, then calls Pruefe, and reads B after that; B is empty until then.
struct Lauf {
  test::TempVerzeichnis Verzeichnis;
  run::PruefAuftragRec Auftrag;
  run::Laufeinstellungen Einstellungen;
  run::Pruefergebnis Ergebnis;
  Bericht B;

  // Term lists come from the source tree and today is fixed, so date findings don't change with
  // the day the tests run.
  Lauf() {
    Einstellungen.BegriffslistenVerzeichnis = std::string(VK_QUELLVERZEICHNIS) + "/data/";
    Einstellungen.Heute = *platform::LiesDatum("15.12.2026", 2000);
  }
  void Pruefe() {
    Ergebnis = run::PruefeDokumentation(Auftrag, Einstellungen);
    // Version and duration are handed to the report beside the check result. The fixed 0.5 lets a
    // test compare the duration exactly.
    Berichtsrahmen rahmen;
    rahmen.ProgrammVersion = "9.9";
    rahmen.DauerSekunden = 0.5;
    B = BaueBericht(Auftrag, Einstellungen, Ergebnis, rahmen);
  }
};

TEST(Bericht, FindingsCarryPlaceKindColumnAndSuggestions) {
  Lauf l;
  l.Auftrag.StellenDatei = l.Verzeichnis.Schreibe(
      "katalog.csv",
      Crlf({kKatalogKopf, Katalogzeile(1, "Grube", "Römische Kaiserzeit"_ansi, "Schmidt, A."),
            // The dating typed into a file that was saved as UTF-8.
            Katalogzeile(2, "Grube", "Römische Kaiserzeit"),
            Katalogzeile(3, "pfostengrube", "Neuzeit")}));
  const std::string fotos = l.Verzeichnis.Unterverzeichnis("Fotos");
  // IMG_1.jpg breaks the naming form; the second file keeps it and matches the list entry 1;1
  // below. That leaves one finding for the directory.
  l.Verzeichnis.Schreibe("Fotos/IMG_1.jpg", "");
  l.Verzeichnis.Schreibe("Fotos/NW_2023_1047_0001_001.jpg", "");
  l.Auftrag.Fotodatei = l.Verzeichnis.Schreibe(
      "fotos.csv", Crlf({"Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar",
                         "NW 2023/1047;1;1;Anna Schmidt;12.06.2023;x"}));
  l.Auftrag.FotoVerz = fotos;
  l.Pruefe();
  const Bericht& b = l.B;

  EXPECT_EQ(b.Ausgang, "fehler_gefunden");
  EXPECT_FALSE(b.Meldung);
  EXPECT_EQ(b.Heute, "2026-12-15");
  // Three inputs are set, yet ten are listed: one that was not given keeps its place with an empty
  // Angabe.
  ASSERT_EQ(b.Anfrage.Eingaben.size(), 10u);
  EXPECT_EQ(b.Anfrage.Eingaben[0].Angabe, l.Auftrag.StellenDatei);
  EXPECT_EQ(b.Anfrage.Eingaben[3].Angabe, "");

  ASSERT_EQ(b.Dateien.size(), 3u);  // catalogue errors, catalogue warnings, photo directory
  const Dateigruppe& katalog = b.Dateien[0];
  EXPECT_EQ(katalog.Art, "Stellenkatalog");
  ASSERT_EQ(katalog.Befunde.size(), 2u);
  const Befund& utf8 = katalog.Befunde[0];
  EXPECT_EQ(utf8.Zeile, 3u);
  EXPECT_EQ(utf8.Art, "begriff_nicht_in_zor_liste");
  EXPECT_EQ(utf8.Feld, "Datierung");
  // The catalogue is read as Windows-1252, so the two UTF-8 bytes of ö, C3 B6, turn into the two
  // characters Ã and ¶, which the report then carries as UTF-8.
  EXPECT_EQ(utf8.Meldung, "Datierung RÃ¶mische Kaiserzeit nicht in ZOR-Liste verzeichnet.");
  EXPECT_EQ(utf8.BetroffeneZeile,
            text::AnsiNachUtf8(Katalogzeile(2, "Grube", "Römische Kaiserzeit")));
  ASSERT_FALSE(utf8.Vorschlaege.empty());
  // The term that was meant is found in spite of the misread bytes.
  EXPECT_EQ(utf8.Vorschlaege[0], "Römische Kaiserzeit");
  const Befund& gross = katalog.Befunde[1];
  EXPECT_EQ(gross.Zeile, 4u);
  EXPECT_EQ(gross.Art, "begriff_nicht_in_liste");
  EXPECT_EQ(gross.Feld, "BefAnsprac");
  ASSERT_FALSE(gross.Vorschlaege.empty());
  // Case counts in the comparison, so pfostengrube is a finding and the listed spelling is offered
  // first.
  EXPECT_EQ(gross.Vorschlaege[0], "Pfostengrube");

  const Dateigruppe& warnungen = b.Dateien[1];
  EXPECT_TRUE(warnungen.Befunde.empty());
  ASSERT_EQ(warnungen.Warnungen.size(), 1u);
  EXPECT_EQ(warnungen.Warnungen[0].Spalte, "Bearbeiter");
  EXPECT_EQ(warnungen.Warnungen[0].Wert, "Schmidt, A.");
  EXPECT_EQ(warnungen.Warnungen[0].Problem, "Komma nicht erwartet");

  // The directory's findings name the directory; its header is the directory's, the kind the
  // directory input's.
  const Dateigruppe& verzeichnis = b.Dateien[2];
  EXPECT_TRUE(verzeichnis.Verzeichnis);
  EXPECT_EQ(verzeichnis.Art, "Fotoverzeichnis");
  // The order named the directory without a closing slash; the report adds it.
  EXPECT_EQ(verzeichnis.Pfad, fotos + "/");
  ASSERT_EQ(verzeichnis.Befunde.size(), 1u);
  EXPECT_EQ(verzeichnis.Befunde[0].Datei, fotos + "/");
  EXPECT_EQ(verzeichnis.Befunde[0].Art, "dateinamen_falsch");
  // A finding about file names belongs to no row, so line number, row text and column stay unset
  // instead of zero or empty.
  EXPECT_FALSE(verzeichnis.Befunde[0].Zeile);
  EXPECT_FALSE(verzeichnis.Befunde[0].BetroffeneZeile);
  EXPECT_FALSE(verzeichnis.Befunde[0].Feld);

  ASSERT_EQ(b.Zahlen.Dateien.size(), 2u);
  EXPECT_EQ(b.Zahlen.Dateien[0].Zeilen, 4u);
  ASSERT_EQ(b.Zahlen.Verzeichnisse.size(), 1u);
  EXPECT_EQ(b.Zahlen.Verzeichnisse[0].Dateien, 2u);
  // Two from the catalogue and one from the directory; the warning is counted apart.
  EXPECT_EQ(b.Zahlen.Befunde, 3u);
  EXPECT_EQ(b.Zahlen.Warnungen, 1u);
  EXPECT_DOUBLE_EQ(b.Zahlen.DauerSekunden, 0.5);
  EXPECT_FALSE(b.Zusammenfassung);
  // Windows-1252 and UTF-8 bytes mixed: no encoding hint.
  EXPECT_TRUE(b.Hinweise.empty());
}

TEST(Bericht, AnUnknownFindHeaderIsOneFindingWithItsLines) {
  Lauf l;
  l.Auftrag.Funddaten =
      l.Verzeichnis.Schreibe("funde.csv", Crlf({"Aktivitaet;Stelle;x", "NW 2023/1047;1;1"}));
  l.Pruefe();
  ASSERT_EQ(l.B.Dateien.size(), 1u);
  ASSERT_EQ(l.B.Dateien[0].Befunde.size(), 1u);
  const Befund& f = l.B.Dateien[0].Befunde[0];
  EXPECT_EQ(f.Art, "fundliste_kopfzeile_unbekannt");
  EXPECT_EQ(f.Zeile, 1u);
  EXPECT_FALSE(f.BetroffeneZeile);
  // The further message lines go here and not into BetroffeneZeile, which is kept for the text of
  // a row.
  ASSERT_EQ(f.WeitereZeilen.size(), 2u);
  EXPECT_EQ(f.WeitereZeilen[0], "Keine Fundliste: Stellennr erwartet, aber Stelle gefunden.");
}

TEST(Bericht, ASummaryAsValuesAndAHintForAUtf8File) {
  Lauf l;
  // The UTF-8 ö sits in the editor's name, where it raises no error; the encoding shows up as a
  // hint instead.
  l.Auftrag.StellenDatei = l.Verzeichnis.Schreibe(
      "katalog.csv", Crlf({kKatalogKopf, Katalogzeile(1, "Grube", "Neuzeit", "Jörg Weber")}));
  l.Pruefe();
  const Bericht& b = l.B;
  EXPECT_EQ(b.Ausgang, "keine_fehler");
  ASSERT_TRUE(b.Zusammenfassung);
  EXPECT_EQ(b.Zusammenfassung->Projektion, "ETRS89, Rechtswerte sechsstellig");
  EXPECT_EQ(b.Zusammenfassung->Aktivitaeten, std::vector<std::string>{"NW 2023/1047"});
  // Two nested optionals: both have to hold a value before Von may be read, so each gets its own
  // ASSERT.
  ASSERT_TRUE(b.Zusammenfassung->Bearbeitungszeitraum);
  ASSERT_TRUE(*b.Zusammenfassung->Bearbeitungszeitraum);
  EXPECT_EQ((*b.Zusammenfassung->Bearbeitungszeitraum)->Von, "2023-06-12");
  EXPECT_FALSE(b.Zusammenfassung->Fotozeitraum);
  EXPECT_FALSE(b.Zusammenfassung->Vollstaendig);
  EXPECT_FALSE(b.Zusammenfassung->FunddatenFormat);
  ASSERT_EQ(b.Hinweise.size(), 1u);
  EXPECT_EQ(b.Hinweise[0].Arten, std::vector<std::string>{"utf8"});
  // The hint quotes the word with the misread character, not the whole field Jörg Weber.
  EXPECT_EQ(b.Hinweise[0].Gemeint, "Jörg");
  EXPECT_EQ(b.Hinweise[0].Gelesen, "JÃ¶rg");
}

TEST(Bericht, ARunThatEndedEarlyKeepsItsMessageAndWhatItRead) {
  Lauf l;
  l.Auftrag.StellenDatei =
      l.Verzeichnis.Schreibe("katalog.csv", Crlf({kKatalogKopf, Katalogzeile(1, "Grube", "x")}));
  // The photo list is named but not written, so the run stops there after reading the catalogue:
  // one file is counted, while Dateien stays empty.
  l.Auftrag.Fotodatei = l.Verzeichnis.Datei("fehlt.csv");
  l.Pruefe();
  EXPECT_EQ(l.B.Ausgang, "abgebrochen");
  EXPECT_EQ(l.B.Meldung, l.Auftrag.Fotodatei + " - Datei lässt sich nicht öffnen");
  EXPECT_TRUE(l.B.Dateien.empty());
  EXPECT_EQ(l.B.Zahlen.Dateien.size(), 1u);
}

TEST(Bericht, SchemaListsEveryKindTheReportCanGive) {
  std::ifstream datei(std::string(VK_QUELLVERZEICHNIS) + "/docs/bericht.schema.json");
  const auto schema = nlohmann::json::parse(datei);
  std::vector<std::string> imSchema = schema["$defs"]["art"]["enum"];
  std::vector<std::string> arten;
  for (const auto art : AlleArten()) arten.emplace_back(art);
  // Vectors are compared element by element, so a new kind has to enter the schema at the same
  // position as in AlleArten.
  EXPECT_EQ(imSchema, arten);
}

TEST(BerichtJson, StandInsOfUndefinedBytesStayVisible) {
  Bericht b;
  // The literal is split because a hex escape takes in the hex digits that follow it: without the
  // break, the b would join \x9D.
  b.Meldung = text::AnsiNachUtf8(
      "a\x81\x9D"
      "b");
  const std::string json = cli::BerichtAlsJson(b);
  EXPECT_NE(json.find(R"("meldung": "a\u0081\u009db")"), std::string::npos) << json;
  EXPECT_EQ(nlohmann::json::parse(json)["meldung"],
            "a\xC2\x81\xC2\x9D"
            "b");
  EXPECT_EQ(json.back(), '\n');
  // The output must not start with the UTF-8 byte order mark.
  EXPECT_NE(json.substr(0, 3), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace vk::report
