/*
 * Calls PruefeStellenZeilen directly with rows held in memory and checks the messages, lists,
 * frame and period it leaves in the PruefKontext. The table of single faults gives each row a new
 * context, so the outcome depends on that row alone. The tests on lists, coordinate frame and
 * warnings pass several rows through one context, where an earlier row can change how a later one
 * is judged, so the order of their rows is part of the test. The caller supplies file name, line
 * number, format flags and the CSV parameters that fit the row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/stellenkatalog.h"
#include "csv/csv_parameter.h"
#include "katalog_test_hilfen.h"
#include "testhilfen.h"

namespace vk::catalogue {
namespace {

using namespace test_katalog;  // NOLINT: the column names read best unqualified
using test::Ansi;

// Combines two independent switches: which rules apply to interpretation and dating, and whether
// the row is in CSV or MID notation. Failure output shows the position as a number, so reordering
// changes those numbers.
enum class Modus { Richtlinien, ZOR, MIDRichtlinien, MIDZOR };

bool IstZOR(Modus m) { return m == Modus::ZOR || m == Modus::MIDZOR; }
bool IstMID(Modus m) { return m == Modus::MIDRichtlinien || m == Modus::MIDZOR; }

struct Aenderung {
  Spalte Feld;
  std::string Wert;  // UTF-8
};

// The changes are applied to a row that is valid for Art, so an empty list tests that base row
// itself. Meldung must be the full text, since it is compared as the sole message.
struct Fall {
  Modus Art;
  std::vector<Aenderung> Aenderungen;
  std::string Meldung;  // UTF-8; empty: the row passes
};

// Lets a failed expectation say which table entry it belongs to, as the entries have no names.
std::ostream& operator<<(std::ostream& os, const Fall& fall) {
  os << "mode " << static_cast<int>(fall.Art) << ", changes:";
  for (const auto& a : fall.Aenderungen) os << " [" << a.Feld << "]=" << a.Wert;
  return os;
}

// Checks one row in a fresh context; returns the messages logged and checks where they point.
std::vector<std::string> PruefeFall(const Fall& fall, PruefKontext& kontext) {
  const bool mid = IstMID(fall.Art);
  std::vector<std::string> felder = GueltigeFelder(mid);
  for (const auto& a : fall.Aenderungen) felder[a.Feld] = a.Wert;
  // Parameters, separator and the mid flag must describe the same format: comma and
  // csv::MIDParameter() for a MID row, semicolon and the default parameters for a CSV row.
  const csv::CSVParamRec parameter = mid ? csv::MIDParameter() : csv::CSVParamRec{};
  const std::string zeile = Zeile(felder, mid ? ',' : ';');
  // A single row has no position of its own. The 9 stands for its line in the file and must come
  // back unchanged in the findings.
  PruefeStellenZeilen(kontext, "katalog.csv", zeile, 9, mid, IstZOR(fall.Art), parameter);
  for (const auto& befund : kontext.Protokoll.Befunde()) {
    EXPECT_EQ(*befund.Datei, "katalog.csv") << fall;
    EXPECT_EQ(befund.ZeilenNr, 9u) << fall;
    // Meldungszeile is the position of the message in ErgebnisListe, and the affected row is
    // logged directly after it. If that line were absent, at() would throw instead of reading past
    // the end.
    EXPECT_EQ(kontext.Protokoll.ErgebnisListe.at(befund.Meldungszeile + 1), zeile) << fall;
  }
  return Meldungen(kontext.Protokoll);
}

// The check stops at the first fault of a row. The last two cases hold two faults each and expect
// the one in the earlier column, so a rule moved within the check shows up here.
TEST(StellenZeilen, EachRuleReportsTheFirstFault) {
  using enum Modus;
  // Longer than the text fields allow; 254 characters in Planum still pass.
  const std::string lang(300, 'a');
  // Messages are cut at 255 characters including the prefix. For Planum the prefix takes 34, so
  // 221 of the 300 letters remain. The name of 101 letters in the table gives a message of 139
  // characters, which stays whole.
  auto zuLang = [&](std::string feld) {
    return ("Zu langer Eintrag in Feld " + feld + ": " + lang).substr(0, 255);
  };
  const std::string kreuz = ", erlaubt sind jedoch nur ein leerer Eintrag oder X";
  // In a MID row "0" stands for an empty number, so StellenNr 0 is a missing mandatory field,
  // whereas "00" is read as a number and fails for its size, as "0" does in CSV. A MID date is
  // rearranged before it is read, so 2018031x is reported as 1x.03.2018. Accepting 15.06.2024 but
  // not 16.06.2024 relies on a fixed current date in the context. Activity year 0000 sets no lower
  // bound, so 1950 passes. Decimal comma and point both work: 415500,5 exceeds 415500, and
  // 349999.5 lies below 350000.
  const Fall faelle[] = {
      // Valid rows in every mode; ZOR leaves Befundkode optional and Datkode unread.
      {Richtlinien, {}, ""},
      {ZOR, {}, ""},
      {MIDRichtlinien, {}, ""},
      {MIDZOR, {}, ""},
      {ZOR, {{BKode, ""}, {DKode, "beliebig"}}, ""},
      {Richtlinien, {{Sicht, "mäßig"}}, ""},
      {Richtlinien, {{Sicht, "sehr gut"}, {Zeichn, ",,93-5, 94-12,"}}, ""},
      {Richtlinien, {{Akt, "XY 2018/0999"}}, ""},
      {Richtlinien, {{Akt, "ZÜ 2018/1009"}}, ""},

      // Activity number (the rule logs itself; no hint on a full row).
      {Richtlinien, {{Akt, "NW 2018/109"}}, "Aktivitätsnummer im Format NW 2018/1009 erwartet"},
      {Richtlinien,
       {{Akt, "nw 2018/1009"}},
       "Aktivitätsnummer nw 2018/1009: nur Großschreibung erlaubt."},
      {Richtlinien, {{Akt, "NW 2025/1009"}}, "Jahr der Aktivität liegt in der Zukunft"},

      // Feature number.
      {Richtlinien, {{Nr, ""}}, "Pflichtfeld StellenNr nicht gefüllt."},
      {Richtlinien, {{Nr, "7a"}}, "Illegaler Eintrag in Feld StellenNr: 7a"},
      {Richtlinien, {{Nr, "0"}}, "Stellennummer muss größer als 0 sein."},
      {Richtlinien, {{Nr, "-3"}}, "Stellennummer muss größer als 0 sein."},
      {MIDRichtlinien, {{Nr, "0"}}, "Pflichtfeld StellenNr nicht gefüllt."},
      {MIDRichtlinien, {{Nr, "00"}}, "Stellennummer muss größer als 0 sein."},

      // The two marks.
      {Richtlinien, {{KeinB, "ja"}}, "Feldinhalt im Feld KeinBefund: ja" + kreuz},
      {Richtlinien, {{RestB, "XX"}}, "Feldinhalt im Feld RestBefund: XX" + kreuz},
      {Richtlinien,
       {{KeinB, "x"}, {RestB, "x"}},
       "KeinBefund und RestBefund dürfen nicht gleichzeitig angekreuzt werden."},
      {Richtlinien, {{RestB, "x"}}, ""},

      // Interpretation, "Richtlinien 2011".
      {Richtlinien, {{BKode, ""}}, "Pflichtfeld Befundkode nicht gefüllt."},
      {MIDRichtlinien, {{BKode, "0"}}, "Pflichtfeld Befundkode nicht gefüllt."},
      {Richtlinien, {{BKode, "1a"}}, "Illegaler Eintrag in Feld Befundkode: 1a"},
      {Richtlinien, {{BKode, "99"}}, "Befundkode 99 nicht in Liste verzeichnet."},
      {Richtlinien, {{BAnspr, "grube"}}, "Zu Befundkode 1 wird Befundansprache <Grube> erwartet."},
      {Richtlinien, {{BAnspr, ""}}, "Zu Befundkode 1 wird Befundansprache <Grube> erwartet."},
      // Interpretation, ZOR.
      {ZOR, {{BKode, "x"}}, "Illegaler Eintrag in Feld Befundkode: x"},
      {ZOR,
       {{BAnspr, "Kiste"}},
       "Begriff Kiste nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet."},
      {ZOR, {{BAnspr, "Grube;"}}, "Befundansprache: Grube;: Semikolon zu viel"},
      {ZOR, {{BAnspr, "Grube; Keramik; verfüllt"}}, ""},
      {ZOR,
       {{BAnspr, "Grube;Kiste"}},
       "Begriff: Kiste weder in ZOR-Listen für Ansprache, Material noch Merkmale enthalten"},

      // Dating, "Richtlinien 2011".
      {Richtlinien, {{DKode, ""}}, "Pflichtfeld Datkode nicht gefüllt."},
      {Richtlinien, {{DKode, "4x"}}, "Illegaler Eintrag in Feld Datkode: 4x"},
      {Richtlinien, {{DKode, "0"}}, "Illegaler DatKode 0"},
      {Richtlinien, {{DKode, "-40"}}, "Illegaler DatKode -40"},
      {MIDRichtlinien, {{DKode, "0"}}, "Pflichtfeld Datkode nicht gefüllt."},
      {Richtlinien, {{DKode, "4711"}}, "Datkode 4711 nicht in Liste verzeichnet."},
      {Richtlinien, {{DKode, "41"}}, "Zu Datkode 41 wird Datierung <Frühe Bronzezeit> erwartet."},
      {Richtlinien,
       {{KeinB, "X"}, {DKode, ""}},
       "Eintrag im Feld Datierung, aber kein passender DatKode"},
      {Richtlinien,
       {{KeinB, "X"}, {DKode, "-1"}},
       "Eintrag im Feld Datierung, aber kein passender DatKode"},
      {Richtlinien, {{KeinB, "X"}, {DKode, ""}, {Dat, ""}}, ""},
      {Richtlinien, {{KeinB, "X"}, {DKode, "x"}}, "Illegaler Eintrag in Feld Datkode: x"},
      // With KeinBefund X a positive code is still looked up and must match its term.
      {Richtlinien, {{KeinB, "X"}}, ""},
      {Richtlinien, {{KeinB, "x"}, {DKode, "4711"}}, "Datkode 4711 nicht in Liste verzeichnet."},
      {Richtlinien,
       {{KeinB, "X"}, {Dat, ""}},
       "Zu Datkode 40 wird Datierung <Bronzezeit> erwartet."},
      // Dating, ZOR.
      {ZOR, {{Dat, "Bronze"}}, "Datierung Bronze nicht in ZOR-Liste verzeichnet."},
      {ZOR, {{Dat, ""}}, "Datierung  nicht in ZOR-Liste verzeichnet."},
      {ZOR, {{KeinB, "x"}, {Dat, ""}}, ""},
      {ZOR, {{KeinB, "X"}}, ""},
      {ZOR, {{KeinB, "x"}, {Dat, "Bronze"}}, "Datierung Bronze nicht in ZOR-Liste verzeichnet."},

      // East and north values in the frame the row fixes (six-digit ETRS89).
      {Richtlinien, {{Re, "415501"}}, "Wert im Bereich 280000 bis 415500 erwartet."},
      {Richtlinien, {{Re, "35O000"}}, "Illegaler Eintrag in Feld Rechts: 35O000"},
      {Richtlinien, {{ReBis, "415500,5"}}, "Wert im Bereich 280000 bis 415500 erwartet."},
      {Richtlinien,
       {{ReBis, "350000"}},
       "Eintrag in Feld Rechts muss kleiner sein als Wert in Feld RechtsBis."},
      {Richtlinien,
       {{ReBis, "349999.5"}},
       "Eintrag in Feld Rechts muss kleiner sein als Wert in Feld RechtsBis."},
      {Richtlinien, {{ReBis, ""}}, ""},
      {MIDRichtlinien, {{ReBis, "0"}}, ""},
      {Richtlinien, {{Ho, "5577599"}}, "Wert im Bereich 5577600 bis 5754500 erwartet."},
      {Richtlinien, {{HoBis, "5754501"}}, "Wert im Bereich 5577600 bis 5754500 erwartet."},
      {Richtlinien,
       {{HoBis, "5700000"}},
       "Eintrag in Feld Hoch muss kleiner sein als Wert in Feld HochBis."},
      {Richtlinien, {{Ho, ""}}, ""},
      // A row without east value fixes no frame: the provisional bounds apply.
      {Richtlinien,
       {{Re, ""}, {ReBis, ""}, {Ho, "5569999"}},
       "Wert im Bereich 5570000 bis 5755000 erwartet."},

      // Heights: equal passes, 0 skips the comparison.
      {Richtlinien, {{TOK, "800,1"}}, "Wert im Bereich -50 bis 800 erwartet."},
      {Richtlinien, {{TUK, "-51"}}, "Wert im Bereich -50 bis 800 erwartet."},
      {Richtlinien, {{TUK, "50.5"}}, "Messwert für Oberkante unterhalb der Unterkante???"},
      {Richtlinien, {{TUK, "50"}}, ""},
      {Richtlinien, {{TOK, "0"}, {TUK, "60"}}, ""},
      {MIDRichtlinien, {{TOK, "0"}, {TUK, "60"}}, ""},

      // Texts.
      {Richtlinien, {{Planum, std::string(254, 'p')}}, ""},
      {Richtlinien, {{Planum, lang}}, zuLang("Planum")},
      {Richtlinien, {{Profil, lang}}, zuLang("Profil")},
      {Richtlinien, {{Komm, lang}}, zuLang("Kommentar")},
      {Richtlinien,
       {{Bearb, std::string(101, 'a')}},
       "Zu langer Eintrag in Feld Bearbeiter: " + std::string(101, 'a')},
      {Richtlinien,
       {{Sicht, "Gut"}},
       "Feldinhalt im Feld Sichtbar: Gut, erlaubt sind jedoch nur: sehr gut, gut, mäßig, "
       "schlecht"},
      {Richtlinien,
       {{Sicht, "maessig"}},
       "Feldinhalt im Feld Sichtbar: maessig, erlaubt sind jedoch nur: sehr gut, gut, mäßig, "
       "schlecht"},
      {Richtlinien,
       {{Zeichn, "93"}},
       "Zeichnungsangaben im Format Stelle-Position erwartet, z.B. 93-5"},
      {Richtlinien,
       {{Zeichn, "93-5, 94-x"}},
       "Bei einer Zeichnung sind Stelle und Position als Ziffern anzugeben."},

      // Date: the activity year 2018 sets the lower bound 01.01.2013.
      {Richtlinien, {{Datum, "15.03.18"}}, "Keine vierstellige Jahreszahl in Datum: 15.03.18"},
      {Richtlinien, {{Datum, "2018"}}, "Ungültiger Eintrag in Feld Datum: 2018"},
      {Richtlinien, {{Datum, "31.02.2018"}}, "Ungültiger Eintrag in Feld Datum: 31.02.2018"},
      {Richtlinien, {{Datum, "16.06.2024"}}, "Datum 16.06.2024 liegt in der Zukunft"},
      {Richtlinien, {{Datum, "15.06.2024"}}, ""},
      {Richtlinien,
       {{Datum, "31.12.2012"}},
       "Datum 31.12.2012, aber Datum nach dem 01.01.2013 erwartet"},
      {Richtlinien, {{Datum, "01.01.2013"}}, ""},
      {Richtlinien, {{Akt, "NW 0000/0999"}, {Datum, "01.01.1950"}}, ""},
      {MIDRichtlinien,
       {{Datum, "15.03.2018"}},
       "In Datumsfeld Datum werden im MID-Format 8 Zeichen erwartet (jjjjmmtt)."},
      {MIDRichtlinien, {{Datum, "2018031x"}}, "Ungültiger Eintrag in Feld Datum: 1x.03.2018"},
      {MIDZOR, {{Datum, "20120101"}}, "Datum 01.01.2012, aber Datum nach dem 01.01.2013 erwartet"},

      // Only the first fault of a row is reported.
      {Richtlinien, {{KeinB, "?"}, {Datum, "gestern"}}, "Feldinhalt im Feld KeinBefund: ?" + kreuz},
      {Richtlinien, {{TOK, "900"}, {Sicht, "Gut"}}, "Wert im Bereich -50 bis 800 erwartet."},
  };
  for (const auto& fall : faelle) {
    // Most cases share the key NW 2018/1009-7, so in a common context the second of them would be
    // reported as a duplicate. The flag sets the context up for the rules the mode asks for.
    PruefKontext kontext = NeuerKontext(IstZOR(fall.Art));
    const std::vector<std::string> meldungen = PruefeFall(fall, kontext);
    if (fall.Meldung.empty()) {
      // The streamed part is evaluated only when the expectation fails, that is when there is at
      // least one message, so front() is not called on an empty list.
      EXPECT_TRUE(meldungen.empty()) << fall << "\n  got: " << meldungen.front();
    } else {
      // Comparing the whole list also rules out a second message after the expected one.
      EXPECT_EQ(meldungen, std::vector<std::string>{Ansi(fall.Meldung)}) << fall;
    }
  }
}

TEST(StellenZeilen, FieldCountSplittingAndHint) {
  struct ZeilenFall {
    std::string Zeile;
    std::string Meldung;
  };
  const std::string gueltig = Zeile(GueltigeFelder(false), ';');
  const std::string mindestens = "Mindestens 6 Felder pro csv-Zeile erwartet";
  // Expected when the activity number is wrong and the row is short, as the rest of a torn row
  // would be. With a valid number or a full row the message stands without it.
  const std::string hinweis = ". Zeilenumbruch in Textfeld?";
  const std::string format = Ansi("Aktivitätsnummer im Format NW 2018/1009 erwartet");
  std::string fuenfhundert = gueltig;
  // Starts at 21 because the valid row already has 21 fields, which makes 500 in the end. Fields
  // beyond the known columns must not disturb the check.
  for (int i = 21; i < 500; ++i) fuenfhundert += ";Feld " + std::to_string(i);
  // Empty fields at the end do not count towards the six: "40" followed by semicolons is still
  // five fields, while the same tail after Bronzezeit passes. A short row is checked as far as it
  // goes, so 350000 in both Rechts and RechtsBis is a finding. An opening quote without its
  // partner leaves the row with too few fields. substr(13) drops "NW 2018/1009;" so that a wrong
  // number can be put in front of an otherwise full row.
  const ZeilenFall faelle[] = {
      {"NW 2018/1009;7;1;Grube;40", mindestens},
      {"NW 2018/109;7;1;Grube;40", mindestens + hinweis},
      {"", mindestens + hinweis},
      {"\"NW 2018/1009;7;1;Grube;40;Bronzezeit", mindestens},
      {"NW 2018/1009;7;1;Grube;40;;;;;;;;;;", mindestens},
      {"NW 2018/1009;7;1;Grube;40;Bronzezeit", ""},
      {"NW 2018/1009;7;1;Grube;40;Bronzezeit;;;;;;;;;;", ""},
      {"NW 2018/1009;7;1;Grube;40;Bronzezeit;;;350000;350000",
       Ansi("Eintrag in Feld Rechts muss kleiner sein als Wert in Feld RechtsBis.")},
      {"NW 2018/10;7;1;Grube;40;Bronzezeit;;;;", format + hinweis},
      {"NW 2018/10;" + gueltig.substr(13), format},
      {gueltig + ";mehr;und noch mehr", ""},
      {fuenfhundert, ""},
      {"NW 2018/1009;7;1;\"Grube;40;Bronzezeit", mindestens},
  };
  for (const auto& fall : faelle) {
    PruefKontext kontext = NeuerKontext(false);
    PruefeStellenZeilen(kontext, "k.csv", fall.Zeile, 3, false, false, csv::CSVParamRec{});
    const std::vector<std::string> erwartet =
        fall.Meldung.empty() ? std::vector<std::string>{} : std::vector{fall.Meldung};
    // Keeps the failure text short for the row of 500 fields; a row below 80 characters is shown
    // whole.
    EXPECT_EQ(Meldungen(kontext.Protokoll), erwartet) << fall.Zeile.substr(0, 80);
  }

  // Under "alle Felder" an unenclosed field gives the splitter's message.
  csv::CSVParamRec alleFelder;
  alleFelder.BegrenzungAlleFelder = "\"";
  std::string umschlossen;
  // Joined by hand, because here the quotes go around each field, numbers and empty ones included.
  // The row ends in a semicolon and must pass with it.
  for (const auto& feld : GueltigeFelder(false)) umschlossen += "\"" + feld + "\";";
  // Both pairs need the same type, otherwise the braced list could not be deduced for the loop;
  // hence the explicit std::string.
  for (const auto& [zeile, meldung] :
       {std::pair{gueltig, std::string("Feld mit Begrenzung \" erwartet.")},
        std::pair{Ansi(umschlossen), std::string()}}) {
    PruefKontext kontext = NeuerKontext(false);
    PruefeStellenZeilen(kontext, "k.csv", zeile, 3, false, false, alleFelder);
    const std::vector<std::string> erwartet =
        meldung.empty() ? std::vector<std::string>{} : std::vector{meldung};
    EXPECT_EQ(Meldungen(kontext.Protokoll), erwartet) << zeile;
    // A row the splitter rejects must not reach the lists, so its key is missing, while the
    // enclosed row adds one.
    EXPECT_EQ(kontext.StellenListe.size(), meldung.empty() ? 1u : 0u) << zeile;
  }
}

TEST(StellenZeilen, FeatureAndActivityLists) {
  // One context serves all eight rows, since a duplicate is judged against the keys stored by the
  // rows before it.
  PruefKontext kontext = NeuerKontext(false);
  auto zeile = [](std::string akt, std::string nr, std::string sichtbar = "gut") {
    auto felder = GueltigeFelder(false);
    felder[Akt] = std::move(akt);
    felder[Nr] = std::move(nr);
    felder[Sicht] = std::move(sichtbar);
    return Zeile(felder, ';');
  };
  // "007" gives the same key as "7", because the key is built from the number read and not from
  // its spelling. NI 2019/1001-7 is no duplicate, as the activity is part of the key. Rows 5 and 6
  // use activities that occur nowhere else, so an entry made too early would show up in the
  // activity list.
  const std::string zeilen[] = {
      zeile("NW 2018/1009", "7"),          zeile("NW 2018/1009", "8"), zeile("NI 2019/1001", "7"),
      zeile("NW 2018/1009", "007", "Gut"),  // duplicate key; the Sichtbar fault is not reached
      zeile("OV 2020/1002", "0"),           // stops before the lists
      zeile("PR 2020/1003", "x"),           // stops before the lists
      zeile("PR 2021/1004", "5", "Gut"),    // a later fault keeps the key
      zeile("PR 2021/1004", "5"),
  };
  for (std::size_t i = 0; i < std::size(zeilen); ++i) {
    PruefeStellenZeilen(kontext, "k.csv", zeilen[i], i + 1, false, false, csv::CSVParamRec{});
  }
  EXPECT_EQ(Meldungen(kontext.Protokoll),
            (std::vector<std::string>{
                Ansi("Mehrere Einträge für NW 2018/1009-7"),
                Ansi("Stellennummer muss größer als 0 sein."),
                "Illegaler Eintrag in Feld StellenNr: x",
                Ansi("Feldinhalt im Feld Sichtbar: Gut, erlaubt sind jedoch nur: sehr gut, gut, "
                     "mäßig, schlecht"),
                Ansi("Mehrere Einträge für PR 2021/1004-5"),
            }));
  // Keys stay in order of first appearance. The last one comes from row 7, which failed after its
  // key was stored; that is why row 8, with no other fault, is reported as the duplicate.
  EXPECT_EQ(kontext.StellenListe.Eintraege(),
            (std::vector<std::string>{"NW 2018/1009-7", "NW 2018/1009-8", "NI 2019/1001-7",
                                      "PR 2021/1004-5"}));
  // An activity is listed once however many features it has: NW 2018/1009 stands for features 7
  // and 8.
  EXPECT_EQ(kontext.AktivitaetenListe.Eintraege(),
            (std::vector<std::string>{"NW 2018/1009", "NI 2019/1001", "PR 2021/1004"}));
  std::vector<std::size_t> zeilenNummern;
  for (const auto& befund : kontext.Protokoll.Befunde()) zeilenNummern.push_back(befund.ZeilenNr);
  EXPECT_EQ(zeilenNummern, (std::vector<std::size_t>{4, 5, 6, 7, 8}));
}

TEST(StellenZeilen, FirstUsableEastValueFixesTheFrame) {
  // The frame lives in the context, so the range a row is tested against depends on the rows
  // before it.
  PruefKontext kontext = NeuerKontext(false);
  auto zeile = [](std::string nr, std::string rechts, std::string rechtsBis, std::string hoch) {
    auto felder = GueltigeFelder(false);
    felder[Nr] = std::move(nr);
    felder[Re] = std::move(rechts);
    felder[ReBis] = std::move(rechtsBis);
    felder[Ho] = std::move(hoch);
    // Cleared so that Hoch alone decides the north check; a fixed upper value would not fit the
    // varying Hoch values.
    felder[HoBis] = "";
    return Zeile(felder, ';');
  };
  // Row 1 must leave the frame open, or row 3 could not set it. Row 3 must come before rows 4 to
  // 6, which are tested against 2490000 to 2626260; in a catalogue without a frame, 350000 would
  // be accepted as ETRS89. Rows 3 and 5 pass exactly on limits, 5570000 and 5755000 for Hoch and
  // 2626260 for Rechts, so the bounds are inclusive. Row 6 exceeds the east limit by 1 in
  // RechtsBis.
  const std::string zeilen[] = {
      zeile("1", "2700000", "", "5600000"),           // between the zones: no frame, zone 3 bounds
      zeile("2", "", "", "5569999"),                  // no east value: provisional north bounds
      zeile("3", "2550000,5", "2550010", "5570000"),  // fixes zone 2
      zeile("4", "350000", "", "5600000"),            // ETRS89 value in a zone 2 catalogue
      zeile("5", "2626260", "", "5755000"),
      zeile("6", "2600000", "2626261", "5600000"),
  };
  for (std::size_t i = 0; i < std::size(zeilen); ++i) {
    PruefeStellenZeilen(kontext, "k.csv", zeilen[i], i + 1, false, false, csv::CSVParamRec{});
  }
  EXPECT_EQ(Meldungen(kontext.Protokoll), (std::vector<std::string>{
                                              "Wert im Bereich 3280000 bis 3420000 erwartet.",
                                              "Wert im Bereich 5570000 bis 5755000 erwartet.",
                                              "Wert im Bereich 2490000 bis 2626260 erwartet.",
                                              "Wert im Bereich 2490000 bis 2626260 erwartet.",
                                          }));
  // The value for zone 2 outlasts the failing rows 4 and 6. HochMax equals the provisional bound,
  // so it is Rahmenart that tells the fixed frame apart.
  EXPECT_EQ(kontext.Koordinatenrahmen.Rahmenart, 3);
  EXPECT_EQ(kontext.Koordinatenrahmen.HochMax, 5755000);
}

TEST(StellenZeilen, WarningsAndProcessingPeriod) {
  PruefKontext kontext = NeuerKontext(false);
  // Nulldatum at both ends stands for a period without a date so far. Dates read from the rows
  // have to replace both, as the ends expected below are real dates.
  kontext.Bearbeitung = {kontext.Kalender.Nulldatum, kontext.Kalender.Nulldatum};
  auto zeile = [](std::string nr, std::string bearbeiter, std::string datum,
                  std::string sichtbar = "gut") {
    auto felder = GueltigeFelder(false);
    felder[Nr] = std::move(nr);
    felder[Bearb] = std::move(bearbeiter);
    felder[Datum] = std::move(datum);
    felder[Sicht] = std::move(sichtbar);
    return Zeile(felder, ';');
  };
  // Activity year 2018 allows dates from 01.01.2013 up to the current date, so rows 2 and 5 are
  // findings at either end. The period takes them in all the same: it holds 20.05.2018 after row
  // 1, begins at 31.12.2012 after row 2 and ends at 01.01.2025 after row 5. The empty date of row
  // 3 changes nothing.
  const std::string zeilen[] = {
      zeile("1", "Firma Meier", "20.05.2018"),
      zeile("2", "Eva Schulz; Hans Meier", "31.12.2012"),  // too early, still widens
      zeile("3", "Firma Meier", ""),                       // same warning once; no date
      zeile("4", "Eva", "10.10.2019", "Gut"),              // stops before the name and the date
      zeile("5", "Hans Meier", "01.01.2025"),              // in the future, still widens
  };
  for (std::size_t i = 0; i < std::size(zeilen); ++i) {
    PruefeStellenZeilen(kontext, "k.csv", zeilen[i], i + 1, false, false, csv::CSVParamRec{});
  }
  // Rows 2, 4 and 5 give one message each. The names in rows 1 to 3 lead to warnings, which are
  // not among the messages.
  EXPECT_EQ(Meldungen(kontext.Protokoll).size(), 3u);
  // The row check gathers warnings in the context and leaves them there. They are joined by "; ",
  // and the second contains that mark itself, from the name field, so the text cannot be split
  // back reliably. The absence of a warning for Eva shows that row 4 stopped before the name was
  // checked.
  EXPECT_EQ(kontext.Protokoll.WarnungsText,
            Ansi("Problem bei Eintrag Bearbeiter Firma Meier: Vorname Nachname erwartet, keine "
                 "Firma; Problem bei Eintrag Bearbeiter Eva Schulz; Hans Meier: mehrere Einträge "
                 "in diesem Feld nicht erlaubt"));
  EXPECT_EQ(kontext.Bearbeitung.Von, platform::DatumAus(2012, 12, 31));
  EXPECT_EQ(kontext.Bearbeitung.Bis, platform::DatumAus(2025, 1, 1));
}

}  // namespace
}  // namespace vk::catalogue
