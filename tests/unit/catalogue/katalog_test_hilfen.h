// Shared pieces of the feature catalogue tests: a run context with the shipped term lists, valid
// rows and the protocol's messages.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kontext/pruef_kontext.h"
#include "platform/datum.h"
#include "terms/begriffslisten.h"
#include "testhilfen.h"

namespace vk::catalogue::test_katalog {

// Column positions of a catalogue row.
enum Spalte : std::size_t {
  Akt,
  Nr,
  BKode,
  BAnspr,
  DKode,
  Dat,
  KeinB,
  RestB,
  Re,
  ReBis,
  Ho,
  HoBis,
  TOK,
  TUK,
  Planum,
  Profil,
  Sicht,
  Zeichn,
  Komm,
  Bearb,
  Datum,
};

// Today in every test: 15.06.2024.
inline platform::Datum Heute() { return platform::DatumAus(2024, 6, 15); }

// A run context with the shipped term lists of the chosen set and a fixed today.
inline PruefKontext NeuerKontext(bool zor) {
  PruefKontext kontext;
  kontext.Kalender.Heute = Heute();
  const std::string fehler =
      terms::LadeBegriffslisten(kontext.Begriffe, test::DatenVerzeichnis(), zor, false);
  EXPECT_EQ(fehler, "");
  return kontext;
}

// The fields (UTF-8) of a row that passes every rule: six-digit ETRS89 coordinates, a dating
// known to both sets.
inline std::vector<std::string> GueltigeFelder(bool mid) {
  return {"NW 2018/1009",
          "7",
          "1",
          "Grube",
          "40",
          "Bronzezeit",
          "",
          "",
          "350000",
          "350010",
          "5700000",
          "5700010",
          "50",
          mid ? "49.5" : "49,5",
          "Planum 1",
          "Profil A",
          "gut",
          "93-5",
          "",
          "Hans Meier",
          mid ? "20180315" : "15.03.2018"};
}

// One row in Windows-1252: fields joined by the separator, a field that holds the separator or
// begins with a quote enclosed in quotes.
inline std::string Zeile(const std::vector<std::string>& felder, char trenner) {
  std::string zeile;
  for (std::size_t i = 0; i < felder.size(); ++i) {
    if (i > 0) zeile += trenner;
    const std::string& feld = felder[i];
    if (feld.find(trenner) != std::string::npos || (!feld.empty() && feld[0] == '"')) {
      zeile += '"' + feld + '"';
    } else {
      zeile += feld;
    }
  }
  return test::Ansi(zeile);
}

// The message lines of the protocol's entries, in order.
inline std::vector<std::string> Meldungen(const protocol::Protokoll& protokoll) {
  std::vector<std::string> meldungen;
  for (const auto& befund : protokoll.Befunde()) {
    meldungen.emplace_back(protokoll.ErgebnisListe[befund.Meldungszeile]);
  }
  return meldungen;
}

}  // namespace vk::catalogue::test_katalog
