#include "text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "text/ansi.h"

namespace vk::text {
namespace {

using literale::operator""_ansi;

TEST(Ansi, EveryByteSurvivesTheRoundTrip) {
  std::string alle;
  for (int b = 0; b < 256; ++b) alle.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8NachAnsi(AnsiNachUtf8(alle)), alle);
}

TEST(Ansi, ConvertsTheCharactersOfTheUpperHalf) {
  struct Fall {
    std::string_view Ansi;
    std::string_view Utf8;
  };
  const Fall faelle[] = {
      {"\xE4\xF6\xFC\xDF", "äöüß"},
      {"\x80", "€"},
      {"\x84\x93", "„“"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {"Gauss-Kr\xFCger", "Gauss-Krüger"},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(AnsiNachUtf8(fall.Ansi), fall.Utf8) << fall.Utf8;
    EXPECT_EQ(Utf8NachAnsi(fall.Utf8), fall.Ansi) << fall.Utf8;
  }
}

TEST(Ansi, ReplacesWhatHasNoWindows1252Form) {
  EXPECT_EQ(Utf8NachAnsi("a\u0100b"), "a?b");            // Ā
  EXPECT_EQ(Utf8NachAnsi("x\xF0\x9F\x98\x80y"), "x?y");  // emoji
  EXPECT_EQ(Utf8NachAnsi("\xFF\xFE"), "??");             // not UTF-8 at all
  EXPECT_EQ(Utf8NachAnsi("ab\xC3"), "ab?");              // truncated sequence
  EXPECT_EQ(Utf8NachAnsi("\xC0\x80"), "??");             // overlong NUL
  EXPECT_EQ(Utf8NachAnsi("\xED\xA0\x80"), "???");        // surrogate
  EXPECT_EQ(Utf8NachAnsi("\xC3(a"), "?(a");              // bad continuation
}

TEST(Ansi, LiteralIsConvertedAtCompileTime) {
  constexpr std::string_view text = "Prüfung für Außenstelle"_ansi;
  static_assert(text.size() == 23);
  EXPECT_EQ(text,
            "Pr\xFC"
            "fung f\xFC"
            "r Au\xDF"
            "enstelle");
  EXPECT_EQ("Keine Fehler"_ansi, "Keine Fehler");
}

TEST(Faltung, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(Gross("abz \xE4\xFC xyz09"), "ABZ \xE4\xFC XYZ09");
  EXPECT_TRUE(GleichOhneFall("NW 2018/1009-7", "nw 2018/1009-7"));
  EXPECT_FALSE(GleichOhneFall("\xE4", "\xC4"));  // ä and Ä are different
  EXPECT_FALSE(GleichOhneFall("ab", "abc"));
  EXPECT_TRUE(BeginntMitOhneFall("RechtsBis", "rechts"));
  EXPECT_FALSE(BeginntMitOhneFall("Rechts", "RechtsBis"));
  EXPECT_TRUE(EnthaeltOhneFall("  a Datkode char(10)", "DATKODE"));
}

TEST(Trimmen, RemovesCodesUpToBlankOnBothEnds) {
  EXPECT_EQ(Trimme(std::string_view("\x01\t a b \r\n\0", 10)), "a b");
  EXPECT_EQ(Trimme("   "), "");
  EXPECT_EQ(Trimme("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is above 32
}

TEST(Meldungstext, IsCutTo255Bytes) {
  Meldungstext kurz("abc");
  EXPECT_EQ(kurz.Text(), "abc");
  Meldungstext lang(std::string(300, 'x'));
  EXPECT_EQ(lang.Text().size(), 255u);
  EXPECT_TRUE(Meldungstext().empty());
}

TEST(SchluesselListe, KeepsOrderAndFindsWithoutCase) {
  SchluesselListe liste;
  EXPECT_TRUE(liste.FuegeNeu("NW 2018/1009-7"));
  EXPECT_TRUE(liste.FuegeNeu("NW 2018/1009-10"));
  EXPECT_FALSE(liste.FuegeNeu("nw 2018/1009-7"));
  liste.Fuege("NW 2018/1009-10");  // a duplicate entry keeps the first index
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[1], "NW 2018/1009-10");
  EXPECT_EQ(liste.Finde("nW 2018/1009-10"), 1);
  EXPECT_EQ(liste.Finde("NW 2018/1009-1"), -1);
  liste.Leere();
  EXPECT_TRUE(liste.empty());
  EXPECT_FALSE(liste.Enthaelt("NW 2018/1009-7"));
}

// Copies share their entries until one is changed; a change to one never shows in the other,
// whichever of the two is changed, and whether the change adds an entry or empties the list.
TEST(SchluesselListe, CopiesStayIndependentOfEachOther) {
  SchluesselListe original;
  for (const char* s : {"NW 1", "NW 2", "NW 3"}) original.Fuege(s);

  SchluesselListe kopie = original;
  EXPECT_FALSE(kopie.FuegeNeu("nw 2"));  // already there: nothing changes
  EXPECT_TRUE(kopie.FuegeNeu("NW 4"));
  EXPECT_EQ(original.size(), 3u);
  EXPECT_FALSE(original.Enthaelt("NW 4"));
  EXPECT_EQ(kopie.Finde("nw 4"), 3);

  SchluesselListe zweite = original;
  original.Fuege("NW 5");
  original.Leere();
  EXPECT_TRUE(original.empty());
  EXPECT_EQ(original.Finde("NW 1"), -1);
  ASSERT_EQ(zweite.size(), 3u);
  EXPECT_EQ(zweite[2], "NW 3");
  EXPECT_EQ(zweite.Finde("nw 3"), 2);
  original.Fuege("NW 6");
  EXPECT_EQ(original.Finde("NW 6"), 0);
  EXPECT_EQ(zweite.Finde("NW 6"), -1);

  const SchluesselListe leer;
  SchluesselListe vonLeer = leer;
  vonLeer.Fuege("X");
  EXPECT_TRUE(leer.empty());
  EXPECT_EQ(leer.Finde("X"), -1);

  // Room reserved in a copy is the copy's own.
  SchluesselListe dritte = zweite;
  dritte.Reserviere(1000, 10000);
  EXPECT_TRUE(dritte.FuegeNeu("NW 7"));
  EXPECT_EQ(dritte.Finde("nw 2"), 1);
  EXPECT_EQ(zweite.size(), 3u);
  EXPECT_EQ(zweite.Finde("NW 7"), -1);
}

// Many keys that share long beginnings, with lookups in other letter cases and with bytes above
// 0x7F, which never fold; the list must agree with a plain map of the folded keys while it grows,
// whether it grows entry by entry or has room reserved before or in the middle (which moves the
// entries already indexed), too little or enough.
TEST(SchluesselListe, AgreesWithAMapOfFoldedKeysWhileItGrows) {
  struct Reservierung {
    std::size_t Nach;  // entries added before reserving
    std::size_t Eintraege;
  };
  const Reservierung faelle[] = {{0, 0}, {0, 5000}, {0, 100}, {2500, 5000}, {2500, 10}};
  for (const Reservierung& fall : faelle) {
    SCOPED_TRACE(testing::Message() << "reserved " << fall.Eintraege << " after " << fall.Nach);
    SchluesselListe liste;
    std::unordered_map<std::string, std::int64_t> erwartet;
    std::vector<std::string> schluessel;
    for (int i = 0; i < 5000; ++i) {
      std::string s = "nw 2018/" + std::to_string(1000 + i % 7) + "-" + std::to_string(i % 1300);
      if (i % 3 == 0) s += "-\xE4";  // ä
      if (i % 5 == 0) s = Gross(s);  // the same key in capitals
      if (i % 11 == 0)
        s += "\xC4"
             "bc";  // Ä stays apart from ä
      schluessel.push_back(s);
    }
    for (std::size_t i = 0; i < schluessel.size(); ++i) {
      if (i == fall.Nach && fall.Eintraege > 0)
        liste.Reserviere(fall.Eintraege, fall.Eintraege * 20);
      const std::string& s = schluessel[i];
      const bool neu = erwartet.emplace(Gross(s), static_cast<std::int64_t>(liste.size())).second;
      EXPECT_EQ(liste.FuegeNeu(s), neu) << s;
    }
    ASSERT_EQ(liste.size(), erwartet.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
      EXPECT_EQ(liste.Finde(liste[i]), static_cast<std::int64_t>(i)) << liste[i];
    }
    for (const auto& s : schluessel) {
      std::string anders = s;
      for (char& c : anders) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
      EXPECT_EQ(liste.Finde(anders), erwartet.at(Gross(s))) << anders;
      EXPECT_EQ(liste.Finde(s + "x"),
                erwartet.count(Gross(s + "x")) ? erwartet.at(Gross(s + "x")) : -1);
    }
    EXPECT_EQ(liste.Finde("NW 2018/1000-0-\xC4"), -1);  // Ä is not ä
    EXPECT_EQ(liste.Finde(""), -1);
  }
}

TEST(VergleicheNatuerlich, NumbersByValueLettersFoldedAndZeroOnlyForEqualTexts) {
  struct Fall {
    std::string_view A;
    std::string_view B;
    int Erwartet;
  };
  const Fall faelle[] = {
      {"NW 2018/1009-9", "NW 2018/1009-10", -1},
      {"NW 2018/1009-10", "NW 2018/1009-9", 1},
      {"nw 2018/1009-10", "NW 2018/1009-10", 0},
      {"NW_2018_1009_0007_013", "NW_2018_1009_0007_014", -1},
      {"7", "07", -1},  // one value: the shorter run first
      {"007", "07", 1},
      {"0", "00", -1},
      {"A-1-2", "A-1-10", -1},
      {"A-1", "A-1-1", -1},  // a beginning before the longer text
      {"A9", "A:", -1},      // a digit before the bytes above it
      {"A/", "A0", -1},      // and after those below
      {"a", "B", -1},
      {"\xE4", "\xC4", 1},  // bytes above 0x7F do not fold
      {"", "", 0},
      {"", "0", -1},
      {"99999999999999999999", "100000000000000000000", -1},  // longer than any integer
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(VergleicheNatuerlich(fall.A, fall.B), fall.Erwartet) << fall.A << " : " << fall.B;
    EXPECT_EQ(VergleicheNatuerlich(fall.B, fall.A), -fall.Erwartet) << fall.B << " : " << fall.A;
    EXPECT_EQ(VergleicheNatuerlich(fall.A, fall.B) == 0, GleichOhneFall(fall.A, fall.B));
  }
}

// Keys in order are added without the index, which the first lookup makes; copies on two
// threads may both look up at once, and a key out of order after that still finds its duplicate.
TEST(SchluesselListe, KeysInOrderAreIndexedAtTheFirstLookupOnAnyThread) {
  SchluesselListe liste;
  for (int i = 1; i <= 20000; ++i) {
    ASSERT_TRUE(liste.FuegeNeu("NW 2018/1009-" + std::to_string(i)));
  }
  const SchluesselListe kopie = liste;
  std::int64_t gefundenA = 0;
  std::int64_t gefundenB = 0;
  std::thread a([&] {
    for (int i = 1; i <= 20000; i += 7)
      gefundenA += liste.Finde("nw 2018/1009-" + std::to_string(i));
  });
  std::thread b([&] {
    for (int i = 1; i <= 20000; i += 7)
      gefundenB += kopie.Finde("NW 2018/1009-" + std::to_string(i));
  });
  a.join();
  b.join();
  std::int64_t erwartet = 0;
  for (int i = 1; i <= 20000; i += 7) erwartet += i - 1;
  EXPECT_EQ(gefundenA, erwartet);
  EXPECT_EQ(gefundenB, erwartet);
  EXPECT_TRUE(liste.FuegeNeu("NW 2018/1009-05"));  // out of order, and not the text "-5"
  EXPECT_EQ(liste.size(), 20001u);
  EXPECT_FALSE(liste.FuegeNeu("nw 2018/1009-77"));
  EXPECT_TRUE(liste.FuegeNeu("NW 2018/1009-20001"));
  EXPECT_EQ(liste.Finde("NW 2018/1009-05"), 20000);
  EXPECT_EQ(kopie.size(), 20000u);
  EXPECT_EQ(kopie.Finde("NW 2018/1009-20001"), -1);
}

TEST(FaltHash, EqualForTextsEqualWithoutCase) {
  const std::string_view faelle[] = {"",
                                     "a",
                                     "abcdefg",
                                     "abcdefgh",
                                     "abcdefghi",
                                     "nw_2018_1009_0007_013.jpg",
                                     "\xE4\xF6\xFC-z{@[`"};
  for (const auto fall : faelle) {
    EXPECT_EQ(FaltHash(fall), FaltHash(Gross(fall))) << fall;
  }
  EXPECT_NE(FaltHash("a"), FaltHash(std::string_view("a\0", 2)));  // padding is not text
}

}  // namespace
}  // namespace vk::text
