/*
 * Converts between calendar dates and day numbers, and reads and writes dates as German text. The
 * work rests on an inverse pair: DatumAus counts days through TageSeitEpoche, KalendertagVon takes
 * such a count apart again, and both shift by kVersatz between the 1970 and the 1899 origin.
 * LiesDatum checks its text completely before it calls DatumAus, which checks nothing itself.
 */
#include "platform/datum.h"

namespace vk::platform {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t TageSeitEpoche(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day comes last and January and February belong to
  // the year before. 1.1.1900 gives y 1899, era 4, yoe 299, doy 306 and -25567 days, hence day
  // number 2.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr std::int64_t kVersatz = 25569;

bool IstSchaltjahr(int j) { return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0; }

int TageImMonat(int j, int m) {
  static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IstSchaltjahr(j) ? 29 : kTage[m - 1];
}

bool LiesZiffern(std::string_view t, int& wert) {
  if (t.empty()) return false;
  wert = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    wert = wert * 10 + (c - '0');
  }
  return true;
}

}  // namespace

Datum DatumAus(int jahr, int monat, int tag) {
  return static_cast<Datum>(
      TageSeitEpoche(jahr, static_cast<unsigned>(monat), static_cast<unsigned>(tag)) + kVersatz);
}

Kalendertag KalendertagVon(Datum datum) {
  std::int64_t z = static_cast<std::int64_t>(datum) - kVersatz + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term keeps the final day of an era,
  // doe 146096, in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::optional<Datum> LiesDatum(std::string_view text, int aktuellesJahr) {
  const auto p1 = text.find('.');
  if (p1 == std::string_view::npos) return std::nullopt;
  const auto p2 = text.find('.', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  const auto tagText = text.substr(0, p1);
  const auto monatText = text.substr(p1 + 1, p2 - p1 - 1);
  const auto jahrText = text.substr(p2 + 1);
  if (tagText.size() > 2 || monatText.size() > 2 || jahrText.size() > 4) return std::nullopt;
  int tag = 0;
  int monat = 0;
  int jahr = 0;
  if (!LiesZiffern(tagText, tag) || !LiesZiffern(monatText, monat) ||
      !LiesZiffern(jahrText, jahr)) {
    return std::nullopt;
  }
  if (jahrText.size() <= 2) {
    // With 2024 as the current year the window runs from 1974 to 2073: 74 becomes 1974, while 73
    // first gives 1973, lies below the limit and moves to 2073.
    const int schwelle = aktuellesJahr - 50;
    jahr += (schwelle / 100) * 100;
    if (jahr < schwelle) jahr += 100;
  }
  // The month must be in range before TageImMonat uses it as an index.
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12) return std::nullopt;
  if (tag < 1 || tag > TageImMonat(jahr, monat)) return std::nullopt;
  return DatumAus(jahr, monat, tag);
}

std::string FormatiereDatum(Datum datum) {
  const auto k = KalendertagVon(datum);
  std::string ergebnis = "00.00.0000";
  ergebnis[0] = static_cast<char>('0' + k.Tag / 10);
  ergebnis[1] = static_cast<char>('0' + k.Tag % 10);
  ergebnis[3] = static_cast<char>('0' + k.Monat / 10);
  ergebnis[4] = static_cast<char>('0' + k.Monat % 10);
  int j = k.Jahr;
  for (int i = 9; i >= 6; --i) {
    ergebnis[static_cast<std::size_t>(i)] = static_cast<char>('0' + j % 10);
    j /= 10;
  }
  return ergebnis;
}

}  // namespace vk::platform
