/*
 * Converts between calendar dates, day numbers and day.month.year text and checks each direction.
 * DatumAus supplies the expected values for parsing and the inputs for formatting, so a fault in
 * it shows up in those tests too.
 */
#include "platform/datum.h"

#include <gtest/gtest.h>

namespace vk::platform {
namespace {

TEST(Datum, DayNumbersCountFromTheEndOf1899) {
  EXPECT_EQ(DatumAus(1899, 12, 30), 0);
  // Day 0 is 30 December 1899, which makes 1 January 1900 day 2.
  EXPECT_EQ(DatumAus(1900, 1, 1), kNulldatum);
  EXPECT_EQ(DatumAus(2018, 3, 15) - DatumAus(2018, 3, 14), 1);
  for (Datum d : {DatumAus(1, 1, 1), DatumAus(2000, 2, 29), DatumAus(9999, 12, 31)}) {
    const auto k = KalendertagVon(d);
    EXPECT_EQ(DatumAus(k.Jahr, k.Monat, k.Tag), d);
  }
}

TEST(Datum, ReadsDayMonthYear) {
  struct Fall {
    std::string_view Text;
    std::optional<Datum> Wert;
  };
  // Impossible days are refused, not rolled over into the next month. With 2026 passed below, "18"
  // becomes 2018 but "80" becomes 1980.
  const Fall faelle[] = {
      {"15.03.2018", DatumAus(2018, 3, 15)},
      {"1.3.2018", DatumAus(2018, 3, 1)},
      {"29.02.2020", DatumAus(2020, 2, 29)},
      {"1.3.18", DatumAus(2018, 3, 1)},
      {"1.3.80", DatumAus(1980, 3, 1)},
      {"29.02.2019", {}},
      {"31.02.2018", {}},
      {"00.01.2020", {}},
      {"01.13.2020", {}},
      {"01.00.2020", {}},
      {"1x.03.2018", {}},
      {"15.03.2018.", {}},
      {"15-03-2018", {}},
      {"2018", {}},
      {"01.01.0000", {}},
      {"001.01.2000", {}},
  };
  for (const auto& fall : faelle) EXPECT_EQ(LiesDatum(fall.Text, 2026), fall.Wert) << fall.Text;
}

TEST(Datum, FormatsWithLeadingZeros) {
  EXPECT_EQ(FormatiereDatum(kNulldatum), "01.01.1900");
  EXPECT_EQ(FormatiereDatum(DatumAus(2013, 1, 1)), "01.01.2013");
  // The year is padded to four digits, so year 18 cannot be mistaken for 2018.
  EXPECT_EQ(FormatiereDatum(DatumAus(18, 3, 1)), "01.03.0018");
}

}  // namespace
}  // namespace vk::platform
