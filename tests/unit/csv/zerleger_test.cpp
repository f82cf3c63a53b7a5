#include "csv/zerleger.h"

#include <gtest/gtest.h>

namespace vk::csv {
namespace {

using Liste = std::vector<std::string>;

CSVParamRec Apostroph(bool alleFelder) {
  CSVParamRec p;
  p.Feldbegrenzung = "'";
  p.BegrenzungAlleFelder = alleFelder ? "'" : "";
  return p;
}

const std::string kM = "Feld mit Begrenzung ' erwartet.";

TEST(Zerleger, ExampleTable) {
  struct Fall {
    std::string_view Zeile;
    Liste Felder;
    std::string_view MeldungAlleFelder;
  };
  const Fall faelle[] = {
      {"a;b;c", {"a", "b", "c"}, kM},
      {"a;;c;;", {"a", "", "c"}, kM},
      {"", {""}, kM},
      {";;;", {""}, kM},
      {"'x;y';z", {"x;y", "z"}, kM},
      {"'x;y';'z'", {"x;y", "z"}, ""},
      {"'it''s';1", {"it's", "1"}, kM},
      {"'';''", {"", ""}, ""},
      {"' a ';b", {"a", "b"}, kM},
      {"1;'open;end", {"1"}, kM},
      {"'open;end", {}, ""},
      {"'x' ;y", {}, ""},
      {"a''''b;c", {"a'b", "c"}, kM},
  };
  Felder felder;
  std::string meldung;
  for (const auto& fall : faelle) {
    ZerlegeCSVZeile(fall.Zeile, Apostroph(false), felder, meldung);
    EXPECT_EQ(felder, fall.Felder) << fall.Zeile;
    EXPECT_EQ(meldung, "") << fall.Zeile;
    ZerlegeCSVZeile(fall.Zeile, Apostroph(true), felder, meldung);
    EXPECT_EQ(felder, fall.Felder) << fall.Zeile;
    EXPECT_EQ(meldung, fall.MeldungAlleFelder) << fall.Zeile;
  }
}

TEST(Zerleger, EdgeCases) {
  struct Fall {
    std::string_view Zeile;
    Liste Felder;
  };
  const Fall faelle[] = {
      {"a;b;;;;;;", {"a", "b"}},
      {"''';x", {"'", "x"}},             // three delimiters: closed, one remains
      {"'''';x", {}},                    // four: still open, the separator joins the field
      {"'a;b;c';d", {"a;b;c", "d"}},     // separators inside stay in the text
      {" 'a;b' ;c", {"'a", "b'", "c"}},  // a blank before the delimiter: unenclosed
      {"\t x \r;\x01y", {"x", "y"}},     // codes up to 32 are trimmed
      {"a'''b'';c", {"a'b'", "c"}},      // runs in unenclosed fields collapse too
  };
  Felder felder;
  std::string meldung;
  for (const auto& fall : faelle) {
    ZerlegeCSVZeile(fall.Zeile, Apostroph(false), felder, meldung);
    EXPECT_EQ(felder, fall.Felder) << fall.Zeile;
  }
}

TEST(Zerleger, SeparatorAndDelimiterSettings) {
  Felder felder;
  std::string meldung;
  CSVParamRec ohneTrenner;
  ohneTrenner.Trennzeichen = "";
  ZerlegeCSVZeile("a;b;c;", ohneTrenner, felder, meldung);
  EXPECT_EQ(felder, (Liste{"a;b;c;"}));

  CSVParamRec ohneBegrenzung;
  ohneBegrenzung.Feldbegrenzung = "";
  ohneBegrenzung.BegrenzungAlleFelder = "";
  ZerlegeCSVZeile("\"a;b\"\";c", ohneBegrenzung, felder, meldung);
  EXPECT_EQ(felder, (Liste{"\"a", "b\"\"", "c"}));
  EXPECT_EQ(meldung, "");

  CSVParamRec tab;
  tab.Trennzeichen = "\t";
  ZerlegeCSVZeile("a\t\"b\tc\"\t", tab, felder, meldung);
  EXPECT_EQ(felder, (Liste{"a", "b\tc"}));

  CSVParamRec mid = MIDParameter();
  ZerlegeCSVZeile("\"NW 2018/1009\",7,\"Grube, rund\",0", mid, felder, meldung);
  EXPECT_EQ(felder, (Liste{"NW 2018/1009", "7", "Grube, rund", "0"}));

  CSVParamRec alle;
  alle.BegrenzungAlleFelder = "\"";
  ZerlegeCSVZeile("\"a\";b", alle, felder, meldung);
  EXPECT_EQ(meldung, "Feld mit Begrenzung \" erwartet.");
}

TEST(Zerleger, ReusesFieldsAcrossCalls) {
  Felder felder;
  std::string meldung;
  CSVParamRec p;
  ZerlegeCSVZeile("a;b;c;d", p, felder, meldung);
  ZerlegeCSVZeile("x", p, felder, meldung);
  EXPECT_EQ(felder, (Liste{"x"}));
  ZerlegeCSVZeile("'", Apostroph(false), felder, meldung);
  EXPECT_TRUE(felder.empty());
}

TEST(Zerleger, LongRunsStayLinear) {
  // 100,000 delimiters in one field and 100,000 separators inside an open field.
  Felder felder;
  std::string meldung;
  CSVParamRec p;
  std::string zeile = "x" + std::string(100000, '"') + ";y";
  ZerlegeCSVZeile(zeile, p, felder, meldung);
  EXPECT_EQ(felder, (Liste{"x\"", "y"}));
  zeile = "\"" + std::string(100000, ';') + "z";
  ZerlegeCSVZeile(zeile, p, felder, meldung);
  EXPECT_TRUE(felder.empty());
  zeile = "\"" + std::string(100001, '"') + std::string(50000, ';') + "\"";
  ZerlegeCSVZeile(zeile, p, felder, meldung);
  ASSERT_EQ(felder.size(), 1u);
}

// Unenclosed fields of every length around the point where the search for a field's end
// changes its way, with a doubled delimiter at each place or none, must give the same fields as
// the rule says: the text trimmed, runs of delimiters made one.
TEST(Zerleger, UnenclosedFieldsOfEveryLength) {
  Felder felder;
  std::string meldung;
  for (std::size_t laenge = 0; laenge <= 60; ++laenge) {
    for (std::size_t stelle = 0; stelle <= laenge + 1; ++stelle) {
      std::string feld(laenge, 'x');
      std::string erwartet = feld;
      if (stelle > 0 && stelle <= laenge) {
        feld.insert(stelle, "''");
        erwartet.insert(stelle, "'");
      }
      if (stelle == laenge + 1) feld += "  ";  // blanks trimmed at the end
      const std::string zeile = "a;" + feld + ";b";
      ZerlegeCSVZeile(zeile, Apostroph(false), felder, meldung);
      EXPECT_EQ(felder, (Liste{"a", erwartet, "b"})) << zeile;
      ZerlegeCSVZeile(feld, Apostroph(false), felder, meldung);
      EXPECT_EQ(felder, (Liste{erwartet})) << feld;
    }
  }

  // A blank as delimiter: the blanks trimmed off are no delimiters of the text.
  CSVParamRec blank;
  blank.Feldbegrenzung = " ";
  ZerlegeCSVZeile("a  b  ;" + std::string(30, 'y') + "  ", blank, felder, meldung);
  EXPECT_EQ(felder, (Liste{"a b", std::string(30, 'y')}));

  // Separator and delimiter alike: every field is unenclosed.
  CSVParamRec gleich;
  gleich.Feldbegrenzung = ";";
  ZerlegeCSVZeile("a;b", gleich, felder, meldung);
  EXPECT_EQ(felder, (Liste{"a", "b"}));
}

TEST(Zerleger, ClosingDelimiterRule) {
  EXPECT_FALSE(HatSchlussBegrenzung(1, "'", '\''));
  EXPECT_TRUE(HatSchlussBegrenzung(2, "''", '\''));
  EXPECT_FALSE(HatSchlussBegrenzung(2, "'a", '\''));
  EXPECT_TRUE(HatSchlussBegrenzung(3, "'''", '\''));
  EXPECT_FALSE(HatSchlussBegrenzung(4, "''''", '\''));
  EXPECT_TRUE(HatSchlussBegrenzung(5, "'a'''", '\''));
  EXPECT_FALSE(HatSchlussBegrenzung(4, "'a''", '\''));
}

TEST(Zerleger, KeepsAtMostMaxFieldsButReadsTheWholeLine) {
  // Fields after the kept ones still count for the delimiter demand of "alle Felder", and an
  // open enclosed field there still joins the separators into its text.
  struct Fall {
    std::string Name;
    std::string Zeile;
    std::string_view Meldung;
  };
  std::string eingeschlossen;
  for (std::size_t i = 0; i < 3 * kMaxFelder; ++i) eingeschlossen += "'a';";
  const Fall faelle[] = {
      {"all enclosed", eingeschlossen + "'z'", ""},
      {"last unenclosed", eingeschlossen + "z", kM},
      {"last open", eingeschlossen + "'z;y", ""},
  };
  Felder felder;
  std::string meldung;
  for (const auto& fall : faelle) {
    ZerlegeCSVZeile(fall.Zeile, Apostroph(true), felder, meldung);
    ASSERT_EQ(felder.size(), kMaxFelder) << fall.Name;
    EXPECT_EQ(felder.front(), "a") << fall.Name;
    EXPECT_EQ(felder.back(), "a") << fall.Name;
    EXPECT_EQ(meldung, fall.Meldung) << fall.Name;
  }
  // A line of two million separators splits quickly into the kept fields.
  std::string separatoren;
  for (int i = 0; i < 1000000; ++i) separatoren += "x;";
  separatoren += "y";
  ZerlegeCSVZeile(separatoren, CSVParamRec{}, felder, meldung);
  EXPECT_EQ(felder.size(), kMaxFelder);
}

}  // namespace
}  // namespace vk::csv
