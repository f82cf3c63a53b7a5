// Suggestions for terms that are not in their list.
#include "hints/vorschlaege.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/ansi.h"

namespace vk::hints {
namespace {

using text::literale::operator""_ansi;
using Liste = std::vector<std::string>;

Liste Begriffe() {
  return {"Grube",
          "Pfostengrube",
          "Pfosten",
          "Graben",
          std::string("Römische Kaiserzeit"_ansi),
          std::string("Vorrömische Eisenzeit"_ansi),
          "Keramik",
          "Keramikscherbe",
          "Kulturschicht",
          "Kulturschichtrest",
          "Kulturschichten",
          "Kulturschichtboden",
          "Neuzeit"};
}

TEST(Vorschlaege, ClosestTermsFirst) {
  const Vorschlagsindex index(Begriffe());
  struct Fall {
    std::string Begriff;
    Liste Erwartet;
  };
  const std::vector<Fall> faelle = {
      // Case alone: distance 0; then a term with the same beginning of 5 or more.
      {"pfostengrube", {"Pfostengrube", "Pfosten"}},
      // One and two edits; equal distance: the longer common beginning first.
      {"Keramic", {"Keramik", "Keramikscherbe"}},
      {"Grbe", {"Grube", "Graben"}},
      // Letters of Windows-1252 fold too.
      {std::string("RÖMISCHE KAISERZEIT"_ansi), {std::string("Römische Kaiserzeit"_ansi)}},
      // The bytes of a UTF-8 file read back as UTF-8 come first.
      {"Römische Kaiserzeit", {std::string("Römische Kaiserzeit"_ansi)}},
      // A common beginning of 5 or more: by edit distance, at most three.
      {"Kulturschichtzone", {"Kulturschichtboden", "Kulturschichten", "Kulturschicht"}},
      // Blanks around the term are ignored, as the checks ignore them.
      {"  Neuzeiy ", {"Neuzeit"}},
      // Nothing close.
      {"Bronze", {}},
      {"", {}},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(index.Vorschlaege(fall.Begriff), fall.Erwartet) << fall.Begriff;
  }
  EXPECT_EQ(index.Vorschlaege("Grbe", 1), Liste{"Grube"});
}

// Cases where an index that cuts terms into pieces could go wrong: edits at both ends or
// next to each other, letters swapped, one-letter terms, terms that differ only in case.
TEST(Vorschlaege, TrickyCases) {
  struct Fall {
    Liste Begriffe;
    std::string Begriff;
    Liste Erwartet;
  };
  const Liste roehren = {std::string("Röhre"_ansi), "Rohr", std::string("Möhre"_ansi)};
  const Liste kurz = {"A", "B1", "Ei", "Eis"};
  const Liste gruben = {"Grube", "GRUBE", "grube"};
  const Liste schichten = {"Kulturschichtrest", "Kulturschichten", "Kulturschicht"};
  const std::vector<Fall> faelle = {
      // Two letters swapped are two edits; two such swaps are four.
      {{"Grube", "Gruben", "Graben"}, "Gurbe", {"Grube"}},
      {{"Grube", "Gruben", "Graben"}, "uGbre", {}},
      // An umlaut is one byte and one edit, and folds with its capital; on equal distance the
      // longer common beginning comes first.
      {roehren, "Rohre", {"Rohr", std::string("Röhre"_ansi), std::string("Möhre"_ansi)}},
      {roehren,
       std::string("RÖHRE"_ansi),
       {std::string("Röhre"_ansi), std::string("Möhre"_ansi), "Rohr"}},
      // Terms of one and two letters; ties on distance and beginning go by bytes.
      {kurz, "E", {"Ei", "A", "Eis"}},
      {kurz, "x", {"A", "B1", "Ei"}},
      // Terms that differ only in case are all offered, never the term asked for itself.
      {gruben, "Grube", {"GRUBE", "grube"}},
      {gruben, "grub", {"GRUBE", "Grube", "grube"}},
      // Edits at both ends, and two letters inserted in different places.
      {schichten, "Xulturschichtresx", {"Kulturschichtrest"}},
      {schichten, "Kullturschichtreest", {"Kulturschichtrest"}},
      // Three edits away: only the common beginning makes suggestions, nearest first.
      {schichten, "Kulturschichtxyz", {"Kulturschicht", "Kulturschichten", "Kulturschichtrest"}},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(Vorschlagsindex(fall.Begriffe).Vorschlaege(fall.Begriff), fall.Erwartet)
        << fall.Begriff;
  }
}

TEST(Vorschlaege, EditDistanceIsBounded) {
  EXPECT_EQ(Editierabstand("Grube", "Grube", 2), 0u);
  EXPECT_EQ(Editierabstand("Grube", "Grbe", 2), 1u);
  EXPECT_EQ(Editierabstand("abc", "cab", 2), 2u);
  EXPECT_EQ(Editierabstand("Grube", "Pfostengrube", 2), 3u);
  EXPECT_EQ(Editierabstand("", "abc", 5), 3u);
}

// A word of laenge letters drawn from buchstaben.
std::string Zufallswort(std::mt19937& zufall, std::string_view buchstaben, std::size_t laenge) {
  std::string w;
  for (std::size_t i = 0; i < laenge; ++i) w += buchstaben[zufall() % buchstaben.size()];
  return w;
}

// Against a plain comparison with every term: nothing within two edits is missed, the nearest
// comes first, and every suggestion qualifies (two edits at most, or 5 characters in common at
// the beginning).
TEST(Vorschlaege, AgreeWithComparingEveryTerm) {
  std::mt19937 zufall(7);
  const auto wort = [&](std::size_t laenge) {
    return Zufallswort(zufall, "aeikmnorstAEK\xE4\xF6", laenge);
  };
  Liste begriffe;
  for (int i = 0; i < 3000; ++i) begriffe.push_back(wort(3 + zufall() % 8));
  const Vorschlagsindex index(begriffe);
  for (int i = 0; i < 500; ++i) {
    std::string gesucht =
        i % 2 == 0 ? wort(3 + zufall() % 8) : begriffe[zufall() % begriffe.size()];
    if (i % 2 == 1) gesucht[zufall() % gesucht.size()] = 'x';
    const std::string gefaltet = FalteFuerVorschlag(gesucht);
    std::size_t naechster = 3;
    for (const auto& b : begriffe) {
      if (b == gesucht) continue;
      naechster = std::min(naechster, Editierabstand(FalteFuerVorschlag(b), gefaltet, 2));
    }
    const Liste vorschlaege = index.Vorschlaege(gesucht);
    if (naechster <= 2) {
      ASSERT_FALSE(vorschlaege.empty()) << gesucht;
      EXPECT_EQ(Editierabstand(FalteFuerVorschlag(vorschlaege[0]), gefaltet, 2), naechster)
          << gesucht;
    }
    for (const auto& v : vorschlaege) {
      const std::string f = FalteFuerVorschlag(v);
      const bool anfang =
          f.size() >= 5 && gefaltet.size() >= 5 && f.substr(0, 5) == gefaltet.substr(0, 5);
      EXPECT_TRUE(Editierabstand(f, gefaltet, 2) <= 2 || anfang) << gesucht << " " << v;
    }
  }
}

// Every term within two edits, short ones included, in the order of distance, common beginning
// and bytes, against measuring every term. Queries shorter than 5 letters have no suggestions
// by their beginning, so for them the list is exactly these terms.
TEST(Vorschlaege, FindExactlyTheTermsWithinTwoEdits) {
  std::mt19937 zufall(11);
  const auto wort = [&](std::size_t laenge) {
    return Zufallswort(zufall, "abAB\xE4\xC4-1", laenge);
  };
  for (int runde = 0; runde < 20; ++runde) {
    Liste begriffe;
    const std::size_t laengste = 1 + zufall() % 9;
    for (int i = 0; i < 200; ++i) begriffe.push_back(wort(1 + zufall() % laengste));
    const Vorschlagsindex index(begriffe);
    std::sort(begriffe.begin(), begriffe.end());
    begriffe.erase(std::unique(begriffe.begin(), begriffe.end()), begriffe.end());
    for (int i = 0; i < 100; ++i) {
      const std::string gesucht = wort(1 + zufall() % (laengste + 2));
      const std::string gefaltet = FalteFuerVorschlag(gesucht);
      struct Treffer {
        std::size_t Abstand;
        std::size_t Anfang;
        std::string Begriff;
        bool operator<(const Treffer& t) const {
          return Abstand != t.Abstand ? Abstand < t.Abstand
                 : Anfang != t.Anfang ? Anfang > t.Anfang
                                      : Begriff < t.Begriff;
        }
      };
      std::vector<Treffer> treffer;
      for (const auto& b : begriffe) {
        const std::string f = FalteFuerVorschlag(b);
        const std::size_t abstand = Editierabstand(f, gefaltet, 2);
        std::size_t anfang = 0;
        while (anfang < f.size() && anfang < gefaltet.size() && f[anfang] == gefaltet[anfang]) {
          ++anfang;
        }
        if (abstand <= 2 && b != gesucht) treffer.push_back({abstand, anfang, b});
      }
      std::sort(treffer.begin(), treffer.end());
      Liste erwartet;
      for (const auto& t : treffer) erwartet.push_back(t.Begriff);
      const Liste vorschlaege = index.Vorschlaege(gesucht, begriffe.size());
      if (gefaltet.size() < 5) {
        EXPECT_EQ(vorschlaege, erwartet) << gesucht;
      } else {
        ASSERT_GE(vorschlaege.size(), erwartet.size()) << gesucht;
        EXPECT_EQ(Liste(vorschlaege.begin(), vorschlaege.begin() + erwartet.size()), erwartet)
            << gesucht;
      }
    }
  }
}

}  // namespace
}  // namespace vk::hints
