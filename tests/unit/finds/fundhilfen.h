// Helpers of the find data tests: a run context with the shipped term lists, rows built from
// valid defaults, and a runner that returns the message of each row.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv/spalten.h"
#include "finds/funddaten.h"
#include "kontext/pruef_kontext.h"
#include "platform/datum.h"
#include "terms/begriffslisten.h"
#include "testhilfen.h"

namespace vk::finds::hilfen {

/// Today as the tests see it.
inline platform::Datum Heute() { return platform::DatumAus(2024, 6, 1); }

/// A fresh run context: ZOR term lists with find interpretations, a fixed today.
inline PruefKontext NeuerKontext() {
  PruefKontext kontext;
  kontext.Kalender.Heute = Heute();
  const std::string fehler =
      terms::LadeBegriffslisten(kontext.Begriffe, test::DatenVerzeichnis(), true, true);
  EXPECT_EQ(fehler, "");
  return kontext;
}

using Aenderungen = std::initializer_list<std::pair<std::string_view, std::string_view>>;

/// Joins the fields with the separator, replacing the fields named in aenderungen.
template <std::size_t N>
std::string Zeile(const std::array<std::string_view, N>& namen,
                  std::array<std::string_view, N> felder, Aenderungen aenderungen, char trenner) {
  for (const auto& [name, wert] : aenderungen) {
    const auto it = std::find(namen.begin(), namen.end(), name);
    EXPECT_NE(it, namen.end()) << name;
    if (it != namen.end()) felder[static_cast<std::size_t>(it - namen.begin())] = wert;
  }
  std::string zeile;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) zeile += trenner;
    zeile += felder[i];
  }
  return zeile;
}

/// A valid Fundliste row of activity NW 2018/1009 (Gauss-Krüger zone 2 coordinates).
inline std::string Fundzeile(std::string_view stelle, std::string_view pos, std::string_view unter,
                             Aenderungen aenderungen = {}, char trenner = ';') {
  return Zeile(
      csv::kSpaltenFundliste,
      {"NW 2018/1009", stelle, pos, unter, "2550000", "5600000", "52.5", "3", "120", "KE",
       "Keramik", "Scherbe", "aus Planum 1", "", "Neolithikum", "Hans Meier", "15.03.2018"},
      aenderungen, trenner);
}

/// The same row as a MID file writes it: commas, the date jjjjmmtt.
inline std::string MIDFundzeile(std::string_view stelle, std::string_view pos,
                                std::string_view unter) {
  return Fundzeile(stelle, pos, unter, {{"Datum", "20180315"}}, ',');
}

/// A valid Einzelfundliste row of activity NW 2018/1009.
inline std::string Einzelfundzeile(std::string_view stelle, std::string_view punkt,
                                   Aenderungen aenderungen = {}, char trenner = ';') {
  return Zeile(csv::kSpaltenEinzelfundliste,
               {"NW 2018/1009", stelle, punkt, "2550000", "5600000", "52.5", "120", "KE", "Keramik",
                "Scherbe", "aus Planum 1", "", "Neolithikum", "Hans Meier", "15.03.2018"},
               aenderungen, trenner);
}

/// The header rows of the two layouts.
inline std::string Kopf(bool fundliste) {
  std::string kopf;
  const auto namen = fundliste ? csv::Spaltentabelle(csv::kSpaltenFundliste)
                               : csv::Spaltentabelle(csv::kSpaltenEinzelfundliste);
  for (const auto name : namen) {
    if (!kopf.empty()) kopf += ';';
    kopf += name;
  }
  return kopf;
}

/// Runs the rows through the row check as the rows of one file; returns the message of each row
/// ("" for none) and checks that no row got two.
inline std::vector<std::string> PruefeZeilen(PruefKontext& kontext,
                                             const std::vector<std::string>& zeilen, bool fundliste,
                                             bool mid = false, bool mitKatalog = false,
                                             const csv::CSVParamRec& parameter = {}) {
  const std::size_t vorher = kontext.Protokoll.Befunde().size();
  FundZeilenZustand zustand;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    PruefeFundZeilen(kontext, zustand, "f.csv", i + 1, zeilen[i], mid, fundliste, mitKatalog,
                     parameter);
  }
  std::vector<std::string> meldungen(zeilen.size());
  const auto& befunde = kontext.Protokoll.Befunde();
  for (std::size_t b = vorher; b < befunde.size(); ++b) {
    const std::size_t index = befunde[b].ZeilenNr - 1;
    EXPECT_LT(index, zeilen.size());
    if (index >= zeilen.size()) continue;
    EXPECT_EQ(meldungen[index], "") << "two messages for row " << befunde[b].ZeilenNr;
    meldungen[index] = kontext.Protokoll.ErgebnisListe[befunde[b].Meldungszeile];
    // The affected line is the row as read.
    if (!zeilen[index].empty()) {
      EXPECT_EQ(kontext.Protokoll.ErgebnisListe[befunde[b].Meldungszeile + 1], zeilen[index]);
    }
  }
  return meldungen;
}

}  // namespace vk::finds::hilfen
