/*
 * Checks the rules for names of persons and for activity numbers through what they leave in the
 * protocol. A doubtful name adds to the warning text, which gathers over calls, whereas a faulty
 * activity number is logged as an error with its row and also answered with false. The table tests
 * therefore take a new protocol for each case, and the warning test keeps one on purpose.
 */
#include <gtest/gtest.h>

#include "rules/feldregeln.h"
#include "testhilfen.h"

namespace vk::rules {
namespace {

using test::Ansi;

TEST(PersonenName, TheFirstProblemNamesTheWarning) {
  struct Fall {
    std::string_view Wert;
    bool Mehrere;
    std::string Problem;
  };
  // The order of the checks decides: Eva also lacks a blank but is too short first, and Meier,Hans
  // lacks the blank before its comma matters. A point is accepted after an initial, as in J., and
  // Firma is recognised with a capital F.
  const Fall faelle[] = {
      {"Hans Meier", false, ""},
      {"Eva", false, "zu kurz"},
      {"Meier,Hans", false, "kein Leerzeichen"},
      {"Meier, Hans", false, "Komma nicht erwartet"},
      {"Dr. Hans Meier", false, "Punkt nicht an dieser Stelle erwartet"},
      {"Hans Meier Jr.", false, "Punkt nicht an dieser Stelle erwartet"},
      {"Hans J. Meier", false, ""},
      {"Hans Meie.r", false, "Punkt nicht an dieser Stelle erwartet"},
      {"Firma Meier", false, "Vorname Nachname erwartet, keine Firma"},
      {"firma Meier", false, ""},
      {"Hans Meier; Eva Schulz", false, Ansi("mehrere Einträge in diesem Feld nicht erlaubt")},
      {"Hans Meier; Eva Schulz", true, ""},
      {"Hans Meier; Eva, Schulz", true, "Komma nicht erwartet"},
  };
  for (const auto& fall : faelle) {
    protocol::Protokoll p;
    PruefePersonenName(p, fall.Wert, "Bearbeiter", fall.Mehrere);
    const std::string erwartet =
        fall.Problem.empty()
            ? ""
            : "Problem bei Eintrag Bearbeiter " + std::string(fall.Wert) + ": " + fall.Problem;
    EXPECT_EQ(p.WarnungsText, erwartet) << fall.Wert;
  }
}

TEST(PersonenName, SameWarningOnceAnotherAppended) {
  protocol::Protokoll p;
  PruefePersonenName(p, "Eva", "Fotograf", true);
  PruefePersonenName(p, "Eva", "Fotograf", true);
  PruefePersonenName(p, "Max", "Fotograf", true);
  // The repeated warning for Eva is dropped; the one for Max is joined on with a semicolon.
  EXPECT_EQ(p.WarnungsText,
            "Problem bei Eintrag Fotograf Eva: zu kurz; Problem bei Eintrag Fotograf Max: zu kurz");
}

TEST(Aktivitaet, AnswersYearsAndMessages) {
  struct Fall {
    std::string Wert;
    bool Antwort;
    std::int32_t Jahr;
    std::string Meldung;
  };
  const std::string format = Ansi("Aktivitätsnummer im Format NW 2018/1009 erwartet");
  // The year is delivered as soon as it has been read, so later faults still give 2018, while a
  // wrong format gives 0. The unknown code XY passes with number 0999 but not with 1009; small
  // letters are refused with either.
  const Fall faelle[] = {
      {"NW 2018/1009", true, 2018, ""},
      {"NW 2018/109", false, 0, format + ". Zeilenumbruch in Textfeld?"},
      {"NW-2018/1009", false, 0, format + ". Zeilenumbruch in Textfeld?"},
      {"NW 2018-1009", false, 0, format + ". Zeilenumbruch in Textfeld?"},
      {"nw 2018/1009", false, 2018,
       Ansi("Aktivitätsnummer nw 2018/1009: nur Großschreibung erlaubt.")},
      {"XY 2018/1009", false, 2018,
       Ansi("Aktivitätsnummer XY 2018/1009 - erlaubte Außenstellenkürzel sind nur: NI, NW, OV "
            "und PR")},
      {"XY 2018/0999", true, 2018, ""},
      {Ansi("ZÜ 2018/1009"), true, 2018, ""},
      {"PR 2018/1009", true, 2018, ""},
      {"OV 2018/1009", true, 2018, ""},
      {"NI 2018/1009", true, 2018, ""},
      {"NW 20A8/1009", false, 0, Ansi("Aktivitätsnummer NW 20A8/1009: Jahrangabe ???")},
      {"NW 2018/10X9", false, 2018, Ansi("Aktivitätsnummer NW 2018/10X9: lfd. Nummer ???")},
      {"NW 2027/1009", false, 2027, Ansi("Jahr der Aktivität liegt in der Zukunft")},
      {"NW 2026/1009", true, 2026, ""},
      {"NW 0000/1009", true, 0, ""},
      {"Nw 2018/0999", false, 2018,
       Ansi("Aktivitätsnummer Nw 2018/0999: nur Großschreibung erlaubt.")},
  };
  for (const auto& fall : faelle) {
    protocol::Protokoll p;
    std::int32_t jahr = -1;
    EXPECT_EQ(PruefeAktivitaet(p, "f.csv", fall.Wert, "zeile", ". Zeilenumbruch in Textfeld?", jahr,
                               2026, 4),
              fall.Antwort)
        << fall.Wert;
    EXPECT_EQ(jahr, fall.Jahr) << fall.Wert;
    if (fall.Meldung.empty()) {
      EXPECT_EQ(p.FehlerZahl, 0) << fall.Wert;
    } else {
      // Has to stop the test here, since the next lines index into the list from its end.
      ASSERT_EQ(p.FehlerZahl, 1) << fall.Wert;
      // The message is followed by the affected row, so it is the last entry but one.
      EXPECT_EQ(p.ErgebnisListe[p.ErgebnisListe.size() - 2], fall.Meldung) << fall.Wert;
      EXPECT_EQ(p.ErgebnisListe.back(), "zeile");
      EXPECT_EQ(p.Befunde().back().ZeilenNr, 4u);
    }
  }
}

}  // namespace
}  // namespace vk::rules
