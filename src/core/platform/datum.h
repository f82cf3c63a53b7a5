// Dates as day numbers (0 is 30.12.1899, so 01.01.1900 is 2) and their German short form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk::platform {

using Datum = std::int32_t;

/// Day number of a valid calendar date (years 1 to 9999).
Datum DatumAus(int jahr, int monat, int tag);

/// Year, month and day of a day number.
struct Kalendertag {
  int Jahr;
  int Monat;
  int Tag;
};
Kalendertag KalendertagVon(Datum datum);

/// The date 01.01.1900 that stands for "no date yet".
inline constexpr Datum kNulldatum = 2;

/// Reads day.month.year with "." (dd.mm.yyyy; one-digit day and month pass; a year of one or two
/// digits is placed in the century window of 50 years before the current year).
std::optional<Datum> LiesDatum(std::string_view text, int aktuellesJahr);

/// dd.mm.yyyy with leading zeros.
std::string FormatiereDatum(Datum datum);

/// Today's date of the system clock (local time); defined with the system's file access.
Datum SystemHeute();

}  // namespace vk::platform
