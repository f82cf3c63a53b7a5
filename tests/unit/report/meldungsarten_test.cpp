// Every message template has its kind: each template against a message the checks write, and
// the message texts that could be mistaken for another template.
#include "protocol/meldungsarten.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "csv/datei_zeilen.h"
#include "csv/kopfzeile.h"
#include "csv/spalten.h"
#include "csv/zerleger.h"
#include "platform/datum.h"
#include "rules/feldregeln.h"
#include "terms/begriffslisten.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::protocol {
namespace {

using text::literale::operator""_ansi;

// A message with the classification expected for it. Art points to a string literal, so copying a
// Fall is harmless; Begriff defaults to empty, so that rows without a term can leave it out.
struct Fall {
  std::string Meldung;  // Windows-1252
  std::string_view Art;
  std::string Feld;
  std::string Begriff = {};
};

// The message the protocol holds after a check logged through p.
std::string Letzte(const Protokoll& p) {
  // Meldungszeile is an index into ErgebnisListe. The last entry of that list won't do, since the
  // affected row can follow its message there. With nothing logged the result is empty, which fits
  // no template and makes the case fail.
  return p.Befunde().empty() ? std::string()
                             : std::string(p.ErgebnisListe[p.Befunde().back().Meldungszeile]);
}

// Collects the cases from two sources. Where a check can be called directly, its own output is
// used, so a changed wording shows up at once; the other texts are copied and have to be kept in
// step with the checks by hand.
std::vector<Fall> Faelle() {
  std::vector<Fall> f;
  // Messages made by the rules and the CSV reading themselves.
  std::int32_t zahl = 0;
  // Like zahl and datum, this takes the value a check reads out; the cases use the message and
  // ignore it.
  double wert = 0;
  rules::Zeitraum zeitraum;
  rules::Kalender kalender;
  // With today fixed at 15.12.2026, the date 12.06.2027 further down stays in the future on
  // whatever day the test runs.
  kalender.Heute = *platform::LiesDatum("15.12.2026", 2000);
  platform::Datum datum = 0;
  // The fourth argument makes the field mandatory, so the empty value is reported as missing.
  f.push_back({rules::PruefeGanzzahlFeld("StellenNr", "", zahl, true, false).Text(),
               "pflichtfeld_leer", "StellenNr"});
  f.push_back({rules::PruefeGanzzahlFeld("PosNr", "x", zahl, true, false).Text(), "eintrag_illegal",
               "PosNr"});
  // 900 lies above the upper bound 800. The range message doesn't name its field, so the expected
  // Feld is empty although Hoehe was passed in.
  f.push_back({rules::PruefeZahlBereich("Hoehe", "900", wert, false, -50, 800, false).Text(),
               "wert_ausserhalb_bereich", ""});
  // The MID flag is set, and that form needs eight characters (jjjjmmtt); 2023 has four.
  f.push_back(
      {rules::PruefeDatumsFeld("Datum", "2023", datum, false, 0, true, zeitraum, kalender).Text(),
       "datum_mid_format", "Datum"});
  // The shape is right, but there is no day 99 in a month 99, so this is an invalid date and not a
  // wrong format.
  f.push_back(
      {rules::PruefeDatumsFeld("Datum", "99.99.2023", datum, false, 0, false, zeitraum, kalender)
           .Text(),
       "datum_ungueltig", "Datum"});
  // Day and month are fine; the two-digit year alone makes the message.
  f.push_back(
      {rules::PruefeDatumsFeld("Datum", "12.06.23", datum, false, 0, false, zeitraum, kalender)
           .Text(),
       "datum_jahr_nicht_vierstellig", "Datum"});
  f.push_back(
      {rules::PruefeDatumsFeld("Datum", "12.06.2027", datum, false, 0, false, zeitraum, kalender)
           .Text(),
       "datum_in_zukunft", "Datum"});
  // 2023 is the year of the activity, which sets the earliest date allowed; 2001 lies well before
  // it. The calls with 0 there have no such lower limit.
  f.push_back(
      {rules::PruefeDatumsFeld("Datum", "12.06.2001", datum, false, 2023, false, zeitraum, kalender)
           .Text(),
       "datum_zu_alt", "Datum"});
  // One byte more than the limit of 50.
  f.push_back({rules::PruefeTextLaenge("Urheber", std::string(51, 'a'), 50, false).Text(),
               "eintrag_zu_lang", "Urheber"});
  // Without a hyphen the format is wrong; in the next case the hyphen is there, but the part
  // before it isn't a number.
  f.push_back({rules::PruefeZeichnungsFeld("93").Text(), "zeichnung_format", "Zeichnung"});
  f.push_back(
      {rules::PruefeZeichnungsFeld("a-5").Text(), "zeichnung_nicht_numerisch", "Zeichnung"});
  // Each number breaks one rule, so the kind doesn't depend on the order of the checks: 2023-1047
  // lacks the slash, 2099 is later than the current year 2026 passed below, and nw differs from a
  // valid code in case alone.
  for (const auto& [aktivitaet, art] : std::vector<std::pair<std::string, std::string_view>>{
           {"NW 2023-1047", "aktivitaet_format"},
           {"NW 20x3/1047", "aktivitaet_jahr_ungueltig"},
           {"NW 2099/1047", "aktivitaet_jahr_in_zukunft"},
           {"NW 2023/10x7", "aktivitaet_nummer_ungueltig"},
           {"nw 2023/1047", "aktivitaet_kleinbuchstaben"},
           {"XY 2023/1047", "aktivitaet_kuerzel_unbekannt"}}) {
    // A new protocol for each number, so that Letzte can't return the message of an earlier round.
    Protokoll p;
    std::int32_t jahr = 0;
    rules::PruefeAktivitaet(p, "f.csv", aktivitaet, "zeile", ". Zeilenumbruch in Textfeld?", jahr,
                            2026, 2);
    // The messages speak of the Aktivitätsnummer or the year; the expected field is the column
    // Aktivitaet for each of the six.
    f.push_back({Letzte(p), art, "Aktivitaet"});
  }
  {
    csv::Felder felder;
    std::string meldung;
    csv::CSVParamRec alle;
    // Quotes are now demanded around every field, and a;b has none.
    alle.BegrenzungAlleFelder = "\"";
    csv::ZerlegeCSVZeile("a;b", alle, felder, meldung);
    f.push_back({meldung, "begrenzung_fehlt", ""});
    Protokoll p;
    (void)csv::PruefeKopfzeile(p, csv::kSpaltenFotoliste, "f: x.csv", "Aktivitaet;Stelle", true,
                               csv::CSVParamRec());
    // Field is the column that was expected, Stellennr, not the Stelle that was found. The file
    // name f: x.csv holds a colon and a blank, the same characters that end the name in the
    // message, and must not shift where the column is looked for.
    f.push_back({Letzte(p), "kopfzeile_falsch", "Stellennr"});
    // The protocol already holds the header finding; Letzte takes the newest one, so reusing it
    // does no harm.
    csv::PruefeDateiendung(p, "f.txt", "Fotoliste", ".CSV;");
    f.push_back({Letzte(p), "dateiendung_nicht_erlaubt", ""});
  }
  {
    terms::Kodeliste kodes;
    kodes.Eintraege = {{2, "Grube"}, {5, "Pfosten"}};
    terms::Begriffsliste begriffe;
    // Derives the term list from the codes, so both describe the same two entries. Codes and terms
    // below are chosen against 2 = Grube and 5 = Pfosten.
    terms::SortiereBegriffe(kodes, begriffe);
    // Shared by the checks that follow, so its text has to be stored after each call, before the
    // next one replaces it.
    text::Meldungstext m;
    terms::PruefeKode(0, kodes, begriffe, "Datkode", "Datierung", "Römer"_ansi, true, m);
    f.push_back({m.Text(), "begriff_nicht_in_zor_liste", "Datierung", std::string("Römer"_ansi)});
    // Code 7 is not among 2 and 5, so the code is reported, not the term x beside it.
    terms::PruefeKode(7, kodes, begriffe, "Befundkode", "Befundansprache", "x", false, m);
    f.push_back({m.Text(), "kode_nicht_in_liste", "Befundkode"});
    // Both halves exist, but code 2 stands for Grube, so the pair is at fault and the term's
    // column is named.
    terms::PruefeKode(2, kodes, begriffe, "Datkode", "Datierung", "Pfosten", false, m);
    f.push_back({m.Text(), "begriff_passt_nicht_zu_kode", "Datierung"});
    terms::PruefeKode(5, kodes, begriffe, "Befundkode", "Befundansprache", "Grube", false, m);
    // The check was given the name Befundansprache, while the expected field is the catalogue
    // column BefAnsprac. The dating above keeps its name.
    f.push_back({m.Text(), "begriff_passt_nicht_zu_kode", "BefAnsprac"});
    terms::Begriffslisten listen;
    listen.AnspracheBegriffe = begriffe;
    // A single unknown term. Begriff is expected as well, because this kind carries the term out
    // of the message.
    terms::PruefeBegriffe(listen, "Grub", m);
    f.push_back({m.Text(), "begriff_nicht_in_liste", "BefAnsprac", "Grub"});
    // With a semicolon the field holds several terms. Grube is known, so the message is about the
    // second one, and its kind differs from that of a single unknown term.
    terms::PruefeBegriffe(listen, "Grube; Keramik", m);
    // The last term of the field comes untrimmed into the message.
    f.push_back({m.Text(), "begriff_in_keiner_zor_liste", "BefAnsprac", " Keramik"});
    // Nothing follows the semicolon; that is a kind of its own and not an unknown empty term.
    terms::PruefeBegriffe(listen, "Grube;", m);
    f.push_back({m.Text(), "befundansprache_semikolon_zu_viel", "BefAnsprac"});
  }
  // Messages the file and row checks put together themselves, as they write them.
  const std::vector<Fall> texte = {
      {"Fotoliste mit mindestens 2 Zeilen erwartet.", "zu_wenige_zeilen", ""},
      {"Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Textfeld?", "zu_wenige_felder",
       ""},
      {"Mindestens 3 Felder pro csv-Zeile erwartet. Zeilenumbruch in Kommentarfeld?",
       "zu_wenige_felder", ""},
      {"Mindestens 15 Felder pro csv-Zeile erwartet", "zu_wenige_felder", ""},
      {"MID-Datei zur MIF-Datei nicht gefunden.", "mid_datei_fehlt", ""},
      {"Keine CoordSys-Zeile in Mif-Datei gefunden", "mif_coordsys_fehlt", ""},
      {"Keine Gauss-Krüger- bzw. ETRS89-Projektion"_ansi.data(), "mif_projektion_falsch", ""},
      {"Mindestens 21 Felddefinitionen erwartet", "mif_felddefinitionen_fehlen", ""},
      {"Keine Columns-Zeile hinter CoordSys-Zeile in Mif-Datei gefunden", "mif_columns_fehlt", ""},
      {"FeldName Posnr nicht gefunden.", "mif_feldname_fehlt", "Posnr"},
      {std::string("Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei "
                   "enthält mindestens ein Objekt vom Typ Punkt"_ansi),
       "mif_objekttyp_verboten", ""},
      {std::string("Stellennummer muss größer als 0 sein."_ansi), "stellennummer_nicht_positiv",
       "StellenNr"},
      {"Stellennummer NW 2023/1047-9 von Fund nicht in Stellenkatalog erfasst.",
       "fundstelle_nicht_im_katalog", "StellenNr"},
      {std::string("Mehrere Einträge für NW 2023/1047-4"_ansi), "stelle_doppelt", "StellenNr"},
      {std::string("Feldinhalt im Feld Sichtbar: Gut, erlaubt sind jedoch nur: sehr gut, gut, "
                   "mäßig, schlecht"_ansi),
       "sichtbar_ungueltig", "Sichtbar"},
      {"Feldinhalt im Feld KeinBefund: ja, erlaubt sind jedoch nur ein leerer Eintrag oder X",
       "kreuzfeld_ungueltig", "KeinBefund"},
      {std::string("KeinBefund und RestBefund dürfen nicht gleichzeitig angekreuzt werden."_ansi),
       "kein_und_restbefund", "RestBefund"},
      {"Eintrag im Feld Datierung, aber kein passender DatKode", "datierung_ohne_datkode",
       "Datkode"},
      {"Illegaler DatKode 0", "datkode_illegal", "Datkode"},
      {"Eintrag in Feld Rechts muss kleiner sein als Wert in Feld RechtsBis.",
       "rechts_nicht_kleiner", "Rechts"},
      {"Eintrag in Feld Hoch muss kleiner sein als Wert in Feld HochBis.", "hoch_nicht_kleiner",
       "Hoch"},
      {std::string("Messwert für Oberkante unterhalb der Unterkante???"_ansi),
       "oberkante_unter_unterkante", "TiefeOK"},
      {std::string("Aktivität NW 2023/1048 bei Funddaten, aber nicht im Stellenkatalog"_ansi),
       "aktivitaet_nicht_im_katalog", "Aktivitaet"},
      {std::string("Posnr muss größer als 0 sein."_ansi), "positionsnummer_nicht_positiv", "Posnr"},
      {std::string("Punktnr muss größer als 0 sein."_ansi), "positionsnummer_nicht_positiv",
       "Punktnr"},
      {std::string("Unternummer muss größer als 0 sein."_ansi), "unternummer_nicht_positiv",
       "Unternr"},
      {"Zweiter Eintrag mit dieser Punktnummer: NW 2023/1047-1-2-1", "punktnummer_doppelt",
       "Punktnr"},
      {"Abweichung bei gleicher Funddatensatzbezeichnung in Feld AnspracheVon",
       "funddatensatz_abweichung", "AnspracheVon"},
      {"Fehlende Sortierung, betrifft eindeutige Fundbezeichnung NW 2023/1047-2-1-2",
       "fund_sortierung_fehlt", ""},
      {std::string("Fehler in der Sortierung der Funddatensätze"_ansi), "fund_sortierung_falsch",
       ""},
      {"Kopfzeile weder von Fundliste noch von Einzelfundliste.", "fundliste_kopfzeile_unbekannt",
       ""},
      {"Material-Begriff Keramic nicht in ZOR-Liste verzeichnet.", "begriff_nicht_in_zor_liste",
       "Material", "Keramic"},
      {"Fundansprache-Begriff Nagl nicht in ZOR-Liste verzeichnet.", "begriff_nicht_in_zor_liste",
       "Ansprache", "Nagl"},
      {"Folgende Stelle fehlt im Stellenkatalog: NW 2023/1047-9", "stelle_fehlt_im_katalog",
       "StellenNr"},
      {"Folgender Fund-/Probe-Datensatz fehlt in den Fund-/Probe-Daten: NW 2023/1047-3-2-1",
       "fund_fehlt_in_funddaten", ""},
      {std::string("Mehrere Listeneinträge für NW_2023_1047_0001_001"_ansi),
       "listeneintrag_doppelt", ""},
      {"Fotodatei NW_2023_1047_0003_002.JPG;.TIF;.TIFF; aus Liste nicht gefunden.",
       "datei_aus_liste_fehlt", ""},
      {"Angabe im Feld Verzeichnis ist kein Verzeichnisname.", "kein_verzeichnisname", ""},
      {"Keine Dateien im Verzeichnis Fotos/", "verzeichnis_leer", ""},
      {"Fotos/: Alle Dateien im falschen Format, richtiges Format ist NI_2018_1000_0007_013.jpg",
       "dateinamen_alle_falsch", ""},
      {std::string("2 Dateiname(n) im falschen Format, Beispiel(e) a.jpg; b.jpg; Beispiel für "
                   "richtiges Format: NI_2018_1000_0007_013.jpg"_ansi),
       "dateinamen_falsch", ""},
      {"Kein Listen-Eintrag zu Fotodatei: NW_2023_1047_0006_001.jpg", "datei_ohne_listeneintrag",
       ""},
      // Values that look like another template stay with their own.
      {"Illegaler Eintrag in Feld StellenNr: Datum 1 liegt in der Zukunft", "eintrag_illegal",
       "StellenNr"},
      {"Kopfzeile von a: b.csv: Aktivitaet erwartet, aber x erwartet, aber y gefunden.",
       "kopfzeile_falsch", "Aktivitaet"},
      {"Begriff Grube nicht in Liste x nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet.",
       "begriff_nicht_in_liste", "BefAnsprac", "Grube nicht in Liste x"},
  };
  // The generated cases stay in front; the order has no effect on the test, which looks at each
  // case alone and gathers the kinds in a set.
  f.insert(f.end(), texte.begin(), texte.end());
  return f;
}

// Checks in both directions: each message leads to its expected kind, field and term, and each
// template's kind has been reached by some message.
TEST(Meldungsarten, EveryTemplateFitsTheMessageItStandsFor) {
  std::set<std::string_view> gesehen;
  for (const Fall& fall : Faelle()) {
    const Meldungsart art = BestimmeMeldungsart(fall.Meldung);
    EXPECT_EQ(art.Art, fall.Art) << fall.Meldung;
    EXPECT_EQ(art.Feld, fall.Feld) << fall.Meldung;
    EXPECT_EQ(art.Begriff, fall.Begriff) << fall.Meldung;
    // These messages are short enough to be complete, so the mark for a cut term must stay off.
    EXPECT_FALSE(art.Gekuerzt) << fall.Meldung;
    gesehen.insert(art.Art);
  }
  // A template added without a message of its own in the table above shows here.
  for (const auto& vorlage : Meldungsvorlagen()) {
    // The lookup goes by kind, so one message is enough for templates that share a kind.
    EXPECT_TRUE(gesehen.count(vorlage.Art) > 0) << vorlage.Art;
  }
}

TEST(Meldungsarten, AMessageCutAt255BytesKeepsItsKind) {
  const std::string lang(300, 'x');
  // The fixed text up to the colon and blank takes 37 bytes, which leaves 218 of the 300 x. The
  // field name stands before the cut and can still be read in full.
  const std::string illegal(text::Kuerze("Illegaler Eintrag in Feld Kommentar: " + lang));
  const Meldungsart a = BestimmeMeldungsart(illegal);
  EXPECT_EQ(a.Art, "eintrag_illegal");
  EXPECT_EQ(a.Feld, "Kommentar");

  // The term runs into the cut: the kind stands, the term is marked as possibly cut.
  const std::string begriff(text::Kuerze("Begriff " + lang +
                                         " nicht in Liste Liste_ZOR-Befundansprachen.csv "
                                         "verzeichnet."));
  // Begriff and its blank take 8 bytes, so 247 x fill the rest and the closing words about the
  // list are gone. The kind has to be found from the beginning alone.
  const Meldungsart b = BestimmeMeldungsart(begriff);
  EXPECT_EQ(b.Art, "begriff_nicht_in_liste");
  EXPECT_TRUE(b.Gekuerzt);
}

TEST(Meldungsarten, TextsOfNoTemplateAreUnknown) {
  // The fixed words alone don't make a match: the last text differs from a known message in having
  // x where a number belongs.
  for (const std::string_view text : {"", "Keine Fehler gefunden", "Pflichtfeld  nicht gefüllt.",
                                      "Mindestens x Felder pro csv-Zeile erwartet"}) {
    EXPECT_EQ(BestimmeMeldungsart(text).Art, kUnbekannteArt) << text;
  }
}

}  // namespace
}  // namespace vk::protocol
