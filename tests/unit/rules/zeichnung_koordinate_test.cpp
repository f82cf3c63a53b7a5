/*
 * Checks drawing references and coordinates. The first rule answers with a message, the second
 * with a number for the kind of frame, 0 for none, and narrows the caller's bounds as it goes. The
 * coordinate cases therefore compare the bounds as well as the answer, each starting from a new
 * frame.
 */
#include <gtest/gtest.h>

#include "rules/feldregeln.h"

namespace vk::rules {
namespace {

TEST(Zeichnung, ReferencesStellePosition) {
  const std::string format = "Zeichnungsangaben im Format Stelle-Position erwartet, z.B. 93-5";
  const std::string ziffern = "Bei einer Zeichnung sind Stelle und Position als Ziffern anzugeben.";
  struct Fall {
    std::string Wert;
    std::string Meldung;
  };
  // Empty parts between commas are skipped. 93-5-2 has its hyphen but fails on digits. For 255
  // ones the length is reported before the format, and the 37 bytes of lead text leave 218 of
  // them.
  const Fall faelle[] = {
      {"93-5", ""},
      {"93-5, 94-12", ""},
      {",,93-5,", ""},
      {" , ,", ""},
      {",", ""},
      {"", ""},
      {"93", format},
      {"-5", format},
      {"93-", format},
      {"93-x", ziffern},
      {"93-5-2", ziffern},
      {"93 - 5", ""},
      {"93-5, 94, x-1", format},  // only the first faulty reference is reported
      {std::string(255, '1'), "Zu langer Eintrag in Feld Zeichnung: " + std::string(218, '1')},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(PruefeZeichnungsFeld(fall.Wert).Text(), fall.Meldung) << fall.Wert;
  }
}

TEST(Koordinate, SelectsTheFrameKindFromTheEastValue) {
  struct Fall {
    std::string_view Wert;
    bool NullIstLeer;
    std::uint8_t Art;
    Koordinatenrahmen Rahmen;  // bounds afterwards
  };
  const Koordinatenrahmen start;
  const Koordinatenrahmen etrs6{280000, 415500, 5577600, 5754500, 0};
  const Koordinatenrahmen etrs8{32280000, 32415500, 5577600, 5754500, 0};
  const Koordinatenrahmen gk2{2490000, 2626260, 5570000, 5755000, 0};
  const Koordinatenrahmen gk3{3280000, 3420000, 5570000, 5755000, 0};
  // Answer 0 doesn't mean that the bounds stayed: 450000 fits no kind, yet the six-digit frame is
  // set, and 2700000 leaves that of kind 4. Zero, negative, unreadable and nine-digit values keep
  // the starting bounds.
  const Fall faelle[] = {
      {"350000", false, 1, etrs6},   {"280000", false, 1, etrs6},  {"415500", false, 1, etrs6},
      {"32350000", false, 2, etrs8}, {"2550000", false, 3, gk2},   {"3350000", false, 4, gk3},
      {"2700000", false, 0, gk3},    {"450000", false, 0, etrs6},  {"1000000", false, 0, gk2},
      {"5000000", false, 0, etrs8},  {"0", false, 0, start},       {"", false, 0, start},
      {"x", false, 0, start},        {"-350000", false, 0, start}, {"100000000", false, 0, start},
      {"2550000,5", false, 3, gk2},  {"2550000.5", false, 3, gk2}, {"0", true, 0, start},
  };
  for (const auto& fall : faelle) {
    Koordinatenrahmen r;
    EXPECT_EQ(PruefeKoordinate(fall.Wert, r.RechtsMin, r.RechtsMax, r.HochMin, r.HochMax,
                               fall.NullIstLeer),
              fall.Art)
        << fall.Wert;
    EXPECT_EQ(r.RechtsMin, fall.Rahmen.RechtsMin) << fall.Wert;
    EXPECT_EQ(r.RechtsMax, fall.Rahmen.RechtsMax) << fall.Wert;
    EXPECT_EQ(r.HochMin, fall.Rahmen.HochMin) << fall.Wert;
    EXPECT_EQ(r.HochMax, fall.Rahmen.HochMax) << fall.Wert;
  }
}

}  // namespace
}  // namespace vk::rules
