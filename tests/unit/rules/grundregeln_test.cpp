/*
 * Runs the basic field rules for whole numbers, decimal numbers, dates and text lengths over
 * tables of inputs. A rule returns its message, empty when the value is accepted, and hands the
 * value it read back through a reference; the tests compare both, since a reported value can still
 * be delivered. The date rule also widens a period that the caller keeps across calls, which has a
 * test of its own. Expected texts with umlauts go through Ansi, as the rules write Windows-1252.
 */
#include <gtest/gtest.h>

#include "rules/feldregeln.h"
#include "testhilfen.h"

namespace vk::rules {
namespace {

using platform::DatumAus;
using test::Ansi;

TEST(Ganzzahl, MessagesAndValues) {
  struct Fall {
    std::string_view Wert;
    bool Pflicht;
    bool NullIstLeer;
    std::string Meldung;
    std::int32_t Zahl;
  };
  // NullIstLeer treats the text 0 as empty but not 00. 4294967296 is 2^32 and doesn't fit 32 bits;
  // it is reported and not wrapped around to 0.
  const Fall faelle[] = {
      {"0", true, true, Ansi("Pflichtfeld F nicht gefüllt."), 0},
      {"00", true, true, "", 0},
      {"0", true, false, "", 0},
      {"", false, false, "", 0},
      {"", true, false, Ansi("Pflichtfeld F nicht gefüllt."), 0},
      {"17", true, false, "", 17},
      {"12a", true, false, "Illegaler Eintrag in Feld F: 12a", 0},
      {"4294967296", false, false, "Illegaler Eintrag in Feld F: 4294967296", 0},
  };
  for (const auto& fall : faelle) {
    // Starts at -1, so an expected 0 proves that the rule wrote the value.
    std::int32_t zahl = -1;
    EXPECT_EQ(PruefeGanzzahlFeld("F", fall.Wert, zahl, fall.Pflicht, fall.NullIstLeer).Text(),
              fall.Meldung)
        << fall.Wert;
    EXPECT_EQ(zahl, fall.Zahl) << fall.Wert;
  }
}

TEST(ZahlBereich, BothDecimalPointsAndTheRangeMessage) {
  struct Fall {
    std::string_view Wert;
    double Min;
    double Max;
    std::string Meldung;
    double Zahl;
  };
  const std::string bereich = "Wert im Bereich -50 bis 800 erwartet.";
  // Both bounds belong to the range. A value outside is reported but still delivered, 800.1 for
  // example, while an unreadable one gives 0. The message shows the first point as a comma: 1.2.3
  // becomes 1,2.3. 1e400 is beyond what a double can hold.
  const Fall faelle[] = {
      {"12.5", -50, 800, "", 12.5},
      {"12,5", -50, 800, "", 12.5},
      {"1.234,5", -50, 800, "Illegaler Eintrag in Feld F: 1,234,5", 0},
      {"-50", -50, 800, "", -50},
      {"800", -50, 800, "", 800},
      {"800,1", -50, 800, bereich, 800.1},
      {"-50.5", -50, 800, "Wert im Bereich -50 bis 800 erwartet.", -50.5},
      {"x", -50, 800, "Illegaler Eintrag in Feld F: x", 0},
      {"1e400", -50, 800, "Illegaler Eintrag in Feld F: 1e400", 0},
      {"nan", -50, 800, "Illegaler Eintrag in Feld F: nan", 0},
      {"3", 0.5, 2.5, "Wert im Bereich 0,5 bis 2,5 erwartet.", 3},
      {"1.2.3", 0, 10, "Illegaler Eintrag in Feld F: 1,2.3", 0},
  };
  for (const auto& fall : faelle) {
    double zahl = -1;
    EXPECT_EQ(PruefeZahlBereich("F", fall.Wert, zahl, false, fall.Min, fall.Max, false).Text(),
              fall.Meldung)
        << fall.Wert;
    EXPECT_EQ(zahl, fall.Zahl) << fall.Wert;
  }
  double zahl = 5;
  // Zero counts as empty here, so the missing field is reported and not that 0 lies below the
  // minimum 1.
  EXPECT_EQ(PruefeZahlBereich("F", "0", zahl, true, 1, 2, true).Text(),
            Ansi("Pflichtfeld F nicht gefüllt."));
  EXPECT_EQ(zahl, 0);
}

TEST(Datum, MessagesOfTheDateRule) {
  Kalender kalender;
  kalender.Heute = DatumAus(2026, 12, 15);
  // A marker: a case that still expects it shows that the rule left the date untouched.
  const platform::Datum vorher = DatumAus(2001, 1, 1);
  struct Fall {
    std::string_view Wert;
    bool Mid;
    std::int32_t Jahr;
    std::string Meldung;
    platform::Datum Datum;
  };
  // A wrong form leaves the date as it was, a day that doesn't exist sets it to Nulldatum, and one
  // too early or in the future is still delivered. Year 2018 allows dates from 01.01.2013 on;
  // today itself is not yet the future.
  const Fall faelle[] = {
      {"20180315", true, 0, "", DatumAus(2018, 3, 15)},
      {"2018315", true, 0, "In Datumsfeld D werden im MID-Format 8 Zeichen erwartet (jjjjmmtt).",
       vorher},
      {"2018031x", true, 0, Ansi("Ungültiger Eintrag in Feld D: 1x.03.2018"), kalender.Nulldatum},
      {"15.03.18", false, 0, "Keine vierstellige Jahreszahl in D: 15.03.18", vorher},
      {"2018", false, 0, Ansi("Ungültiger Eintrag in Feld D: 2018"), vorher},
      {"31.02.2018", false, 0, Ansi("Ungültiger Eintrag in Feld D: 31.02.2018"),
       kalender.Nulldatum},
      {"00.01.2020", false, 0, Ansi("Ungültiger Eintrag in Feld D: 00.01.2020"),
       kalender.Nulldatum},
      {"1.3.2018", false, 0, "", DatumAus(2018, 3, 1)},
      {"31.12.2012", false, 2018, "Datum 31.12.2012, aber Datum nach dem 01.01.2013 erwartet",
       DatumAus(2012, 12, 31)},
      {"01.01.2013", false, 2018, "", DatumAus(2013, 1, 1)},
      {"01.01.1800", false, 0, "", DatumAus(1800, 1, 1)},
      {"01.01.0001", false, 3, "", DatumAus(1, 1, 1)},
      {"15.12.2026", false, 0, "", DatumAus(2026, 12, 15)},
      {"16.12.2026", false, 2018, "Datum 16.12.2026 liegt in der Zukunft", DatumAus(2026, 12, 16)},
  };
  for (const auto& fall : faelle) {
    Zeitraum zeitraum;
    platform::Datum datum = vorher;
    EXPECT_EQ(
        PruefeDatumsFeld("D", fall.Wert, datum, false, fall.Jahr, fall.Mid, zeitraum, kalender)
            .Text(),
        fall.Meldung)
        << fall.Wert;
    EXPECT_EQ(datum, fall.Datum) << fall.Wert;
  }
}

TEST(Datum, EveryReadableDateWidensItsPeriod) {
  Kalender kalender;
  kalender.Heute = DatumAus(2026, 12, 15);
  Zeitraum zeitraum;
  platform::Datum datum = 0;
  EXPECT_EQ(PruefeDatumsFeld("D", "", datum, true, 0, false, zeitraum, kalender).Text(),
            Ansi("Pflichtfeld D nicht gefüllt."));
  EXPECT_EQ(datum, kalender.Nulldatum);
  // An empty field sets the date to Nulldatum but leaves the period unset; the first readable date
  // then sets both ends.
  EXPECT_EQ(zeitraum.Von, kalender.Nulldatum);
  PruefeDatumsFeld("D", "10.05.2018", datum, false, 0, false, zeitraum, kalender);
  EXPECT_EQ(zeitraum.Von, DatumAus(2018, 5, 10));
  EXPECT_EQ(zeitraum.Bis, DatumAus(2018, 5, 10));
  // Reported dates widen too: one too early and one in the future.
  PruefeDatumsFeld("D", "01.01.2000", datum, false, 2018, false, zeitraum, kalender);
  PruefeDatumsFeld("D", "01.01.2030", datum, false, 0, false, zeitraum, kalender);
  PruefeDatumsFeld("D", "31.02.2018", datum, false, 0, false, zeitraum, kalender);
  EXPECT_EQ(zeitraum.Von, DatumAus(2000, 1, 1));
  EXPECT_EQ(zeitraum.Bis, DatumAus(2030, 1, 1));
}

TEST(TextLaenge, CountsBytesAndQuotesWithinTheCut) {
  EXPECT_EQ(PruefeTextLaenge("K", std::string(254, 'a'), 254, false).Text(), "");
  const auto lang = PruefeTextLaenge("K", std::string(255, 'a'), 254, false).Text();
  // The lead text has 29 bytes, so 226 of the 255 a remain within the cut.
  EXPECT_EQ(lang.size(), 255u);
  EXPECT_EQ(lang.substr(0, 29), "Zu langer Eintrag in Feld K: ");
  // Four bytes in Windows-1252, just at the limit; in UTF-8 the same text has eight.
  EXPECT_EQ(PruefeTextLaenge("K", Ansi("ääää"), 4, true).Text(), "");
  EXPECT_EQ(PruefeTextLaenge("K", "", 4, true).Text(), Ansi("Pflichtfeld K nicht gefüllt."));
  EXPECT_EQ(PruefeTextLaenge("K", "", 4, false).Text(), "");
}

}  // namespace
}  // namespace vk::rules
