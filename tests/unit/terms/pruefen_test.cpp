/*
 * Checks single terms and semicolon-separated term sequences against small in-memory lists and
 * compares the resulting message texts exactly. Both tests take their lists from one fixture: the
 * dating list serves the single-term check in ZOR mode, the other three serve the sequence check.
 * Each case starts with a fresh message object, so no result carries over to the next row.
 */
#include <gtest/gtest.h>

#include "terms/begriffslisten.h"
#include "testhilfen.h"

namespace vk::terms {
namespace {

using test::Ansi;

Begriffsliste Sortiert(std::vector<std::string> terme) {
  Kodeliste kodes;
  // Every entry gets code 0, because these lists serve only checks that go by the term and not by
  // its code.
  for (auto& t : terme) kodes.Eintraege.push_back({0, t});
  Begriffsliste liste;
  SortiereBegriffe(kodes, liste);
  return liste;
}

Begriffslisten ZORListen() {
  Begriffslisten l;
  l.AnspracheBegriffe = Sortiert({"Grube", "Pfostengrube", "Graben"});
  l.MaterialBegriffe = Sortiert({"Keramik", "Holzkohle"});
  // The umlaut term goes through Ansi here and in the test texts, so both sides hold the same
  // bytes.
  l.MerkmalBegriffe = Sortiert({Ansi("verfüllt"), "rund"});
  l.DatierungBegriffe = Sortiert({"Neolithikum", "Bronzezeit"});
  return l;
}

TEST(PruefeKode, ZorAndCodeModes) {
  Begriffslisten l = ZORListen();
  Kodeliste kodes;
  const std::string lang(255, 'x');  // a list term that was cut to 255 characters
  kodes.Eintraege = {{10, "Mesolithikum"}, {30, "Neolithikum"}, {40, "Bronzezeit"}, {50, lang}};
  Begriffsliste kodeBegriffe;
  SortiereBegriffe(kodes, kodeBegriffe);
  struct Fall {
    std::int32_t Kode;
    std::string Begriff;
    bool Zor;
    std::string Meldung;
  };
  // Blanks around the term are ignored in ZOR mode but count as a difference in code mode; letter
  // case counts in both. In the last row the message itself is cut: 30 characters before the term
  // leave room for 225 of its 255, and the closing "> erwartet." is lost.
  const Fall faelle[] = {
      {0, "Neolithikum", true, ""},
      {0, " Neolithikum ", true, ""},
      {0, "neolithikum", true, "Datierung neolithikum nicht in ZOR-Liste verzeichnet."},
      {0, "", true, "Datierung  nicht in ZOR-Liste verzeichnet."},
      {77, "Bronzezeit", true, ""},  // the code is not examined in ZOR mode
      {30, "Neolithikum", false, ""},
      {31, "Neolithikum", false, "Datkode 31 nicht in Liste verzeichnet."},
      {30, "neolithikum", false, "Zu Datkode 30 wird Datierung <Neolithikum> erwartet."},
      {30, "", false, "Zu Datkode 30 wird Datierung <Neolithikum> erwartet."},
      {30, " Neolithikum", false, "Zu Datkode 30 wird Datierung <Neolithikum> erwartet."},
      // A longer row term is cut like the list's term before the comparison.
      {50, lang + "yyy", false, ""},
      {50, lang.substr(1), false, ("Zu Datkode 50 wird Datierung <" + lang).substr(0, 255)},
  };
  for (const auto& fall : faelle) {
    text::Meldungstext meldung;
    PruefeKode(fall.Kode, kodes, fall.Zor ? l.DatierungBegriffe : kodeBegriffe, "Datkode",
               "Datierung", fall.Begriff, fall.Zor, meldung);
    EXPECT_EQ(meldung.Text(), fall.Meldung) << fall.Begriff;
  }
  text::Meldungstext vorher("schon da");
  PruefeKode(30, kodes, kodeBegriffe, "Datkode", "Datierung", "Neolithikum", false, vorher);
  EXPECT_EQ(vorher.Text(), "schon da");  // left as it was when nothing is found
}

TEST(PruefeBegriffe, FeatureInterpretationSequences) {
  const Begriffslisten l = ZORListen();
  const std::string weder =
      Ansi(" weder in ZOR-Listen für Ansprache, Material noch Merkmale enthalten");
  struct Fall {
    std::string Text;
    std::string Meldung;
  };
  // The first term must be in the Ansprache list, so "Keramik" fails alone but passes after
  // "Grube;". Later terms may come from any of the three lists. An empty term is reported together
  // with the rest of the text, as in ";Keramik".
  const std::vector<Fall> faelle = {
      {"Grube", ""},
      {" Grube ; Keramik;  rund ", ""},
      {"Grube;Graben", ""},
      {Ansi("Grube; verfüllt"), ""},
      {"Grube;", "Befundansprache: Grube;: Semikolon zu viel"},
      {"Grube;Keramik;", "Befundansprache: Keramik;: Semikolon zu viel"},
      {"Grube;;Keramik", "Begriff: ;Keramik" + weder},
      {"Grube;Scherbe", "Begriff: Scherbe" + weder},
      {";Grube", "Begriff ;Grube nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet."},
      {"Keramik", "Begriff Keramik nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet."},
      {"grube", "Begriff grube nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet."},
      {"", "Begriff  nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet."},
  };
  for (const auto& fall : faelle) {
    // The old text must be gone even when no fault is found, unlike with PruefeKode, which leaves
    // it standing.
    text::Meldungstext meldung("alt");
    PruefeBegriffe(l, fall.Text, meldung);
    EXPECT_EQ(meldung.Text(), fall.Meldung) << fall.Text;
  }
}

}  // namespace
}  // namespace vk::terms
