// Suggestions for terms that are not in their list.
#include "hints/vorschlaege.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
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

TEST(Vorschlaege, EditDistanceIsBounded) {
  EXPECT_EQ(Editierabstand("Grube", "Grube", 2), 0u);
  EXPECT_EQ(Editierabstand("Grube", "Grbe", 2), 1u);
  EXPECT_EQ(Editierabstand("abc", "cab", 2), 2u);
  EXPECT_EQ(Editierabstand("Grube", "Pfostengrube", 2), 3u);
  EXPECT_EQ(Editierabstand("", "abc", 5), 3u);
}

// Against a plain comparison with every term: nothing within two edits is missed, the nearest
// comes first, and every suggestion qualifies (two edits at most, or 5 characters in common at
// the beginning).
TEST(Vorschlaege, AgreeWithComparingEveryTerm) {
  std::mt19937 zufall(7);
  const std::string buchstaben = "aeikmnorstAEK\xE4\xF6";
  const auto wort = [&](std::size_t laenge) {
    std::string w;
    for (std::size_t i = 0; i < laenge; ++i) w += buchstaben[zufall() % buchstaben.size()];
    return w;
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

}  // namespace
}  // namespace vk::hints
