/*
 * Tests how term lists are loaded from files and searched. Most tests build a small list from a
 * header and rows, write it to a temporary directory and load it into a Kodeliste, which keeps the
 * file order, and a Begriffsliste, which is sorted by term. An empty message means success. In a
 * filled Begriffsliste the terms start at index 1, so it has one entry more than there are terms;
 * a search gives -1 when nothing is found. The tests of LadeBegriffslisten load a whole set of
 * lists from one directory, in a fixed order up to the first failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/fehler.h"
#include "terms/begriffslisten.h"
#include "testhilfen.h"

namespace vk::terms {
namespace {

using test::Ansi;

// The header is compared in the ANSI code page; the same text in UTF-8 is refused, as the case
// utf8.csv shows.
const std::string kZORKopf = Ansi("Begriff;Definition;Erläuterung;Verwendungshinweis;Von;Bis");

// A list file of the header and the given data rows, CR LF after every line.
std::string Liste(const std::string& kopf, const std::vector<std::string>& zeilen) {
  std::string text = kopf + "\r\n";
  for (const auto& z : zeilen) text += z + "\r\n";
  return text;
}

// Kodes(14) begins with "1;Begriff A0" and ends with "14;Begriff N13". The letter repeats after 26
// rows, the number behind it keeps the terms distinct.
std::vector<std::string> Kodes(int anzahl, int ab = 1) {
  std::vector<std::string> zeilen;
  for (int i = 0; i < anzahl; ++i) {
    zeilen.push_back(std::to_string(ab + i) + ";Begriff " + std::string(1, char('A' + i % 26)) +
                     std::to_string(i));
  }
  return zeilen;
}

// Term100, Term101 and so on, each row with the six fields of kZORKopf. With up to 900 rows the
// numbers keep three digits, so the file is already in byte order.
std::vector<std::string> Begriffe(int anzahl) {
  std::vector<std::string> zeilen;
  for (int i = 0; i < anzahl; ++i) zeilen.push_back("Term" + std::to_string(100 + i) + ";def;;;;");
  return zeilen;
}

csv::CSVParamRec Vorgaben() {
  csv::CSVParamRec p;
  csv::CSVParameterVorbelegen(p);
  return p;
}

TEST(LadeBegriffsliste, FailureMessages) {
  test::TempVerzeichnis tmp;
  const std::string d = tmp.Pfad().string() + "/";
  // Puts the row before the data row at index, the header not counted: index 3 makes it data row
  // 4, and the message then quotes "3;Begriff C2" as the row before.
  auto mitZeile = [](std::vector<std::string> zeilen, std::size_t index, std::string zeile) {
    zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(index), std::move(zeile));
    return zeilen;
  };
  struct Fall {
    std::string Name;
    bool Zor;
    std::string Inhalt;   // empty name part: the file is not written
    std::string Meldung;  // with @ for the path
  };
  // N counts all lines with the header, so 13 rows give N=14, one too few. The number of lines is
  // tested before the header: binaer.csv has no valid header, yet its message is about N=1. Row
  // numbers in messages count data rows only. In a code list "77" and "77;;;" have a wrong format,
  // while "77;;x" passes that test and fails for its missing term. An extra empty line at the end
  // is a row too and is refused.
  const std::vector<Fall> faelle = {
      {"fehlt.csv", false, "", "Datei @ nicht gefunden."},
      {"kurz.csv", false, Liste("KodeNr;Begriff", Kodes(13)),
       Ansi("Datei @ enthält zu wenig Begriffe. N=14")},
      {"leer.csv", true, std::string(), ""},
      {"kopf.csv", false, Liste("KodeNr;Begriff;", Kodes(14)),
       Ansi("Datei @ enthält nicht die erwartete Kopfzeile.")},
      {"bom.csv", true, "\xEF\xBB\xBF" + Liste(kZORKopf, Begriffe(14)),
       Ansi("Datei @ enthält nicht die erwartete Kopfzeile.")},
      {"utf8.csv", true,
       Liste("Begriff;Definition;Erl\xC3\xA4uterung;Verwendungshinweis;Von;Bis", Begriffe(14)),
       Ansi("Datei @ enthält nicht die erwartete Kopfzeile.")},
      {"format.csv", false, Liste("KodeNr;Begriff", mitZeile(Kodes(14), 3, "77")),
       "Datei @: Falsches Format\nZeile vorher: 3;Begriff C2"},
      {"format1.csv", false, Liste("KodeNr;Begriff", mitZeile(Kodes(14), 0, "77;;;")),
       "Datei @: Falsches Format\nZeile vorher: KodeNr;Begriff"},
      {"begriff.csv", false, Liste("KodeNr;Begriff", mitZeile(Kodes(14), 2, "77;;x")),
       "@: Fehlender Begriff in Zeile 3\nZeile vorher: 2;Begriff B1"},
      {"zorleer.csv", true, Liste(kZORKopf, mitZeile(Begriffe(14), 0, ";def")),
       "@: Fehlender Begriff in Zeile 1\nZeile vorher: " + kZORKopf},
      {"zorzeile.csv", true, Liste(kZORKopf, mitZeile(Begriffe(14), 5, "")),
       "@: Fehlender Begriff in Zeile 6\nZeile vorher: Term104;def;;;;"},
      {"ende.csv", true, Liste(kZORKopf, Begriffe(14)) + "\r\n",
       "@: Fehlender Begriff in Zeile 15\nZeile vorher: Term113;def;;;;"},
      {"endeR.csv", false, Liste("KodeNr;Begriff", Kodes(14)) + "\r\n",
       "Datei @: Falsches Format\nZeile vorher: 14;Begriff N13"},
      {"kode.csv", false, Liste("KodeNr;Begriff", mitZeile(Kodes(14), 4, "7a;X")),
       "Illegaler Eintrag in Feld KodeNr: 7a"},
      {"kodeleer.csv", false, Liste("KodeNr;Begriff", mitZeile(Kodes(14), 4, ";X")),
       Ansi("Pflichtfeld KodeNr nicht gefüllt.")},
      {"binaer.csv", false, std::string("\x00\x01\x02\xFF\xFE", 5) + std::string(100, '\x07'),
       Ansi("Datei @ enthält zu wenig Begriffe. N=1")},
      {"split.csv", true, Liste(kZORKopf, mitZeile(Begriffe(14), 1, "\"offen;x")),
       "Datei @: Falsches Format\nZeile vorher: Term100;def;;;;"},
  };
  for (const auto& fall : faelle) {
    const std::string pfad = d + fall.Name;
    // An empty content means that the file is not written, which is meant for fehlt.csv. leer.csv
    // is the exception: it has to exist with no bytes.
    if (!fall.Inhalt.empty() || fall.Name == "leer.csv") tmp.Schreibe(fall.Name, fall.Inhalt);
    std::string erwartet = fall.Meldung;
    if (fall.Name == "leer.csv") erwartet = Ansi("Datei @ enthält zu wenig Begriffe. N=0");
    // Each round searches from the front again, so the loop ends only because the path put in has
    // no @ itself.
    for (auto pos = erwartet.find('@'); pos != std::string::npos; pos = erwartet.find('@')) {
      erwartet.replace(pos, 1, pfad);
    }
    Kodeliste kodes;
    Begriffsliste begriffe;
    EXPECT_EQ(LadeBegriffsliste(pfad, fall.Zor, kodes, begriffe, Vorgaben()).Text(), erwartet)
        << fall.Name;
  }
}

TEST(LadeBegriffsliste, FifteenLinesLoadAndCodeZeroIsAValue) {
  test::TempVerzeichnis tmp;
  auto zeilen = Kodes(13);
  zeilen.push_back("0;Null");
  const auto pfad = tmp.Schreibe("l.csv", Liste("KodeNr;Begriff", zeilen));
  Kodeliste kodes;
  Begriffsliste begriffe;
  EXPECT_EQ(LadeBegriffsliste(pfad, false, kodes, begriffe, Vorgaben()).Text(), "");
  ASSERT_EQ(kodes.Eintraege.size(), 14u);
  EXPECT_EQ(kodes.Eintraege[13].KodeNr, 0);
  // 14 terms and the entry at index 0, which is no term.
  EXPECT_EQ(begriffe.Eintraege.size(), 15u);
  EXPECT_GE(SucheBegriff("Null", begriffe), 1);
}

TEST(LadeBegriffsliste, LongTermsAreCutAndTrimmed) {
  test::TempVerzeichnis tmp;
  auto zeilen = Begriffe(13);
  zeilen.push_back("  " + std::string(300, 'x') + " \t;def");
  const auto pfad = tmp.Schreibe("l.csv", Liste(kZORKopf, zeilen));
  Kodeliste kodes;
  Begriffsliste begriffe;
  ASSERT_EQ(LadeBegriffsliste(pfad, true, kodes, begriffe, Vorgaben()).Text(), "");
  // All 255 characters are x, so loading trims first and cuts afterwards. The other way round, the
  // two leading blanks would take up room and leave 253.
  EXPECT_EQ(kodes.Eintraege.back().Begriff, std::string(255, 'x'));
  // A list with the ZOR header has no code column; its entries get the code 0.
  EXPECT_EQ(kodes.Eintraege.back().KodeNr, 0);
}

TEST(Suche, ASearchCutsTheTermBeforeTrimmingIt) {
  // The stored term is cut after 255 bytes. A search cuts its term the same way and then trims
  // it, so a stored term whose cut ends in a blank or a NUL can never be found, while a term
  // whose blanks reach past the cut still is.
  test::TempVerzeichnis tmp;
  for (const char ende : {' ', '\0'}) {
    // 254 + 1 + 45 = 300 bytes. The cut after 255 falls right behind the blank or NUL, which thus
    // becomes the last stored byte.
    const std::string begriff = std::string(254, 'x') + ende + std::string(45, 'y');
    auto zeilen = Begriffe(13);
    zeilen.push_back(begriff + ";def");
    zeilen.push_back(std::string(254, 'z') + ";def");
    const auto pfad = tmp.Schreibe("l.csv", Liste(kZORKopf, zeilen));
    Kodeliste kodes;
    Begriffsliste begriffe;
    ASSERT_EQ(LadeBegriffsliste(pfad, true, kodes, begriffe, Vorgaben()).Text(), "");
    EXPECT_EQ(kodes.Eintraege[13].Begriff, begriff.substr(0, 255));
    // The search cuts to the same 255 bytes but then trims the last one. The 254 that remain do
    // not equal the stored 255. The number printed makes the NUL visible in a failure.
    EXPECT_EQ(SucheBegriff(begriff, begriffe), -1) << int{ende};
    EXPECT_EQ(SucheBegriff(kodes.Eintraege[13].Begriff, begriffe), -1) << int{ende};
    // 256 bytes: the cut drops the last z, trimming drops the blank or NUL, and the stored 254
    // remain.
    EXPECT_GE(SucheBegriff(std::string(254, 'z') + ende + "z", begriffe), 1) << int{ende};
    // One leading blank and 254 characters just fit into 255. With two, as in the next line, the
    // cut takes away the last z and only 253 are left.
    EXPECT_GE(SucheBegriff(" " + std::string(254, 'z'), begriffe), 1) << int{ende};
    EXPECT_EQ(SucheBegriff("  " + std::string(254, 'z'), begriffe), -1) << int{ende};
  }
}

TEST(SortiereBegriffe, StableByteOrderAndTheShortcut) {
  Kodeliste kodes;
  for (auto [kode, begriff] : std::vector<std::pair<int, std::string>>{
           {1, "b"}, {2, "\xE4"}, {3, "B"}, {4, "b"}, {5, "a"}, {6, "ab"}, {7, "z"}, {8, "b"}}) {
    kodes.Eintraege.push_back({kode, begriff});
  }
  Begriffsliste begriffe;
  SortiereBegriffe(kodes, begriffe);
  std::vector<int> reihenfolge;
  // Starts at 1 because the entry at index 0 is no term.
  for (std::size_t i = 1; i < begriffe.Eintraege.size(); ++i) {
    reihenfolge.push_back(begriffe.Eintraege[i].KodeNr);
  }
  // Capitals first, equal terms in file order, umlaut after z.
  EXPECT_EQ(reihenfolge, (std::vector<int>{3, 5, 6, 1, 4, 8, 7, 2}));

  Kodeliste aufsteigend;
  // Already in order. The list is sorted into the Begriffsliste used above, so the size of 4 also
  // shows that its earlier entries were replaced.
  aufsteigend.Eintraege = {{1, "a"}, {2, "b"}, {3, "c"}};
  SortiereBegriffe(aufsteigend, begriffe);
  ASSERT_EQ(begriffe.Eintraege.size(), 4u);
  EXPECT_EQ(begriffe.Eintraege[3].Begriff, "c");
}

TEST(Suche, FindsTermsExactlyAndCodesInAnyFileOrder) {
  Kodeliste kodes;
  kodes.Eintraege = {{30, "Neolithikum"}, {10, "Mesolithikum"},
                     {40, "Bronzezeit"},  {20, "x"},
                     {50, "y"},           {5, "z"}};
  // Without the index the search still finds every code.
  for (int kode : {30, 10, 40, 20, 50, 5}) EXPECT_GE(SucheKode(kode, kodes), 0) << kode;
  EXPECT_EQ(SucheKode(99, kodes), -1);
  Kodeliste leer;
  EXPECT_EQ(SucheKode(1, leer), -1);

  Begriffsliste begriffe;
  SortiereBegriffe(kodes, begriffe);
  EXPECT_GE(SucheBegriff("  Bronzezeit \t", begriffe), 1);
  EXPECT_EQ(SucheBegriff("bronzezeit", begriffe), -1);
  EXPECT_EQ(SucheBegriff("", begriffe), -1);
  // Only the first 255 characters count: what lies beyond does not spoil a match, and blanks
  // that reach the cut are trimmed away.
  EXPECT_GE(SucheBegriff("Bronzezeit" + std::string(245, ' ') + "X", begriffe), 1);
  // 10 + 244 = 254, so the X is character 255 and still counts. With one blank more, as above, it
  // lies behind the cut.
  EXPECT_EQ(SucheBegriff("Bronzezeit" + std::string(244, ' ') + "X", begriffe), -1);
  Begriffsliste ohne;
  EXPECT_EQ(SucheBegriff("x", ohne), -1);
}

TEST(Suche, OutOfOrderCodesLoadedFromAFileAreFound) {
  test::TempVerzeichnis tmp;
  std::vector<std::string> zeilen = {"50;E", "10;A", "40;D", "20;B", "30;C", "70;G", "60;F",
                                     "90;I", "80;H", "11;J", "12;K", "13;L", "14;M", "1;N"};
  const auto pfad = tmp.Schreibe("l.csv", Liste("KodeNr;Begriff", zeilen));
  Kodeliste kodes;
  Begriffsliste begriffe;
  ASSERT_EQ(LadeBegriffsliste(pfad, false, kodes, begriffe, Vorgaben()).Text(), "");
  for (const auto& eintrag : kodes.Eintraege) {
    const auto index = SucheKode(eintrag.KodeNr, kodes);
    ASSERT_GE(index, 0) << eintrag.KodeNr;
    // The codes in the file are all different, so a search that returned a neighbouring row would
    // show here by its term.
    EXPECT_EQ(kodes.Eintraege[static_cast<std::size_t>(index)].Begriff, eintrag.Begriff);
  }
}

TEST(LadeBegriffslisten, ShippedListsLoadInBothSets) {
  Begriffslisten listen;
  EXPECT_EQ(LadeBegriffslisten(listen, test::DatenVerzeichnis(), false, false), "");
  EXPECT_GE(SucheKode(30, listen.DatierungKodes), 0);
  // Without find data the material list is not loaded and stays empty, without even the entry at
  // index 0.
  EXPECT_EQ(listen.MaterialBegriffe.Eintraege.size(), 0u);
  EXPECT_EQ(LadeBegriffslisten(listen, test::DatenVerzeichnis(), true, true), "");
  EXPECT_GE(SucheBegriff("Neolithikum", listen.DatierungBegriffe), 1);
  EXPECT_GE(SucheBegriff("Grube", listen.AnspracheBegriffe), 1);
  EXPECT_GE(SucheBegriff("Keramik", listen.MaterialBegriffe), 1);
  EXPECT_GE(SucheBegriff("verziert", listen.MerkmalBegriffe), 1);
  EXPECT_GE(SucheBegriff("Bodenprobe", listen.FundanspracheBegriffe), 1);
  for (const auto* liste :
       {&listen.DatierungBegriffe, &listen.AnspracheBegriffe, &listen.MaterialBegriffe,
        &listen.MerkmalBegriffe, &listen.FundanspracheBegriffe}) {
    // The least that a successful load can give: 14 terms and the entry at index 0.
    EXPECT_GE(liste->Eintraege.size(), 15u);
  }
}

TEST(LadeBegriffslisten, FirstFailureStopsTheLoad) {
  test::TempVerzeichnis tmp;
  const std::string d = tmp.Pfad().string();
  Begriffslisten listen;
  // None of the files exists yet; only the first one needed is reported. The directory is given
  // without a separator at its end, and loading adds it.
  EXPECT_EQ(LadeBegriffslisten(listen, d, true, false),
            "Datei " + d + test::kTrenner + "Liste_ZOR-Datierungen.csv nicht gefunden.");
  tmp.Schreibe("Liste_ZOR-Datierungen.csv", Liste(kZORKopf, Begriffe(14)));
  tmp.Schreibe("Liste_ZOR-Befundansprachen.csv", Liste(kZORKopf, Begriffe(14)));
  tmp.Schreibe("Liste_ZOR-Material.csv", Liste(kZORKopf, Begriffe(14)));
  tmp.Schreibe("Liste_ZOR-Merkmal.csv", Liste(kZORKopf, Begriffe(13)));
  // Here the directory already ends in a separator, and the message shows that no second one is
  // added. The list of find interpretations is missing as well, but the list of features is read
  // before it and is the one reported.
  EXPECT_EQ(LadeBegriffslisten(listen, d + test::kTrenner, true, true),
            Ansi("Datei " + d + test::kTrenner +
                 "Liste_ZOR-Merkmal.csv enthält zu wenig Begriffe. N=14"));
  tmp.Schreibe("Liste_ZOR-Merkmal.csv", Liste(kZORKopf, Begriffe(14)));
  // Without find data the find-interpretation list is not needed.
  EXPECT_EQ(LadeBegriffslisten(listen, d, true, false), "");
  EXPECT_EQ(LadeBegriffslisten(listen, d, true, true),
            "Datei " + d + test::kTrenner + "Liste_ZOR-Fundansprachen.csv nicht gefunden.");
  // A directory that is a file: its files are not found.
  const auto datei = tmp.Schreibe("keinverzeichnis", "x");
  EXPECT_EQ(LadeBegriffslisten(listen, datei, false, false),
            "Datei " + datei + test::kTrenner + "Liste_Datierungen.csv nicht gefunden.");
}

TEST(LadeBegriffslisten, DirectoryUnderTheFileNameIsNotTheFile) {
  test::TempVerzeichnis tmp;
  // Something of this name does exist, so a test for mere existence would not be enough to give
  // the expected message.
  tmp.Unterverzeichnis("Liste_Datierungen.csv");
  Begriffslisten listen;
  EXPECT_EQ(
      LadeBegriffslisten(listen, tmp.Pfad().string(), false, false),
      "Datei " + tmp.Pfad().string() + test::kTrenner + "Liste_Datierungen.csv nicht gefunden.");
}

TEST(LadeBegriffsliste, LargeUnsortedListLoadsQuickly) {
  test::TempVerzeichnis tmp;
  std::string text = kZORKopf + "\r\n";
  // 7919 and 200003 have no common factor, so the 200000 numbers are all different and well mixed:
  // the first row is "Begriff 176246". The largest product, 1,583,800,000, still fits into a
  // 32-bit int. The rows have one field only, which a list with the ZOR header accepts.
  for (int i = 200000; i > 0; --i) text += "Begriff " + std::to_string(i * 7919 % 200003) + "\r\n";
  const auto pfad = tmp.Schreibe("gross.csv", text);
  Kodeliste kodes;
  Begriffsliste begriffe;
  // Taken after the file is written, so only loading and sorting are measured.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(LadeBegriffsliste(pfad, true, kodes, begriffe, Vorgaben()).Text(), "");
  const auto dauer = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(begriffe.Eintraege.size(), 200001u);
  // Compares each term with the one before it and starts at 2, as index 0 holds no term.
  for (std::size_t i = 2; i < begriffe.Eintraege.size(); ++i) {
    ASSERT_LE(begriffe.Eintraege[i - 1].Begriff, begriffe.Eintraege[i].Begriff);
  }
  // Generous bound: a quadratic sort takes minutes here.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(dauer).count(), 20);
}

}  // namespace
}  // namespace vk::terms
