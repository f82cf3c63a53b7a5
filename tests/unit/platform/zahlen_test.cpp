/*
 * Checks how integers and doubles are read from text and written back. LiesZahl and FormatiereZahl
 * use the decimal comma by default, while the umwandlung functions work on text with a decimal
 * point. Text that cannot be read, or whose value is out of range, must give an empty optional.
 * Tests that involve strtod or snprintf first set the "C" locale, because both take their decimal
 * separator from it.
 */
#include "platform/zahlen.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/zahlen_umwandlung.h"

namespace vk::platform {
namespace {

TEST(Ganzzahl, ReadsSigned32BitDecimalsOnly) {
  struct Fall {
    std::string_view Text;
    std::optional<std::int32_t> Wert;
  };
  // The whole text must be a number, so blanks, fractions and exponents are refused. One step past
  // either limit gives no value instead of wrapping around.
  const Fall faelle[] = {
      {"0", 0},
      {"00", 0},
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"99999999999999999999", {}},
      {"12a", {}},
      {"", {}},
      {"-", {}},
      {" 1", {}},
      {"1 ", {}},
      {"1.0", {}},
      {"0x10", {}},
      {"1e3", {}},
  };
  for (const auto& fall : faelle) EXPECT_EQ(LiesGanzzahl(fall.Text), fall.Wert) << fall.Text;
}

TEST(Zahl, ReadsTheDecimalCommaWhateverTheLocale) {
  std::setlocale(LC_ALL, "C");
  struct Fall {
    std::string_view Text;
    std::optional<double> Wert;
  };
  // With the comma as separator a point is refused, even as a thousands mark in "1.234,5".
  // Overflow such as "1e400" and the words "nan" and "inf", which strtod would accept, give no
  // value.
  const Fall faelle[] = {
      {"12,5", 12.5},    {"-50", -50.0}, {"+3", 3.0},
      {",5", 0.5},       {"5,", 5.0},    {"1e3", 1000.0},
      {"1,5E-2", 0.015}, {"12.5", {}},   {"1.234,5", {}},
      {"1e400", {}},     {"nan", {}},    {"inf", {}},
      {"-inf", {}},      {"", {}},       {",", {}},
      {"1e", {}},        {"1 000", {}},  {"2550000,5", 2550000.5},
  };
  for (const auto& fall : faelle) EXPECT_EQ(LiesZahl(fall.Text), fall.Wert) << fall.Text;
  EXPECT_EQ(LiesZahl("12.5", '.'), 12.5);
}

// Up to 15 digits a number is read by one division, beyond by from_chars; both must give the
// correctly rounded double, the same as the text with a decimal point gives to strtod.
TEST(Zahl, ShortAndLongDecimalsGiveTheCorrectlyRoundedValue) {
  std::setlocale(LC_ALL, "C");
  // The 15-digit and 16-digit entries lie on either side of the switch between the two ways.
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and must round to the even one,
  // 9007199254740992.
  const std::string_view faelle[] = {"0,1",
                                     "0,3",
                                     "54,20",
                                     "5700002",
                                     "123456789012345",
                                     "1234567890123456",
                                     "0,000000000000001",
                                     "0,0000000000000001",
                                     "9007199254740993",
                                     "-0,7",
                                     "99999999999999,9",
                                     "1,7976931348623157"};
  for (const auto fall : faelle) {
    std::string punkt(fall);
    for (char& c : punkt) c = c == ',' ? '.' : c;
    const auto wert = LiesZahl(fall);
    ASSERT_TRUE(wert.has_value()) << fall;
    // EXPECT_EQ allows no tolerance, so an error in the last bit fails.
    EXPECT_EQ(*wert, std::strtod(punkt.c_str(), nullptr)) << fall;
  }
  const auto minusNull = LiesZahl("-0");
  ASSERT_TRUE(minusNull.has_value());
  // -0.0 compares equal to 0.0; only the sign bit tells them apart.
  EXPECT_TRUE(std::signbit(*minusNull));
}

TEST(Zahl, GeneralFormatUsesFifteenDigitsAndTheComma) {
  struct Fall {
    double Wert;
    std::string_view Text;
  };
  // The exponent is written with a capital E, without plus sign or padding: 1e20 gives "1E20" and
  // 0.00001 gives "1E-5", where the raw conversion further down yields "1e+20" and "1e-05".
  const Fall faelle[] = {
      {2490000, "2490000"},
      {-50, "-50"},
      {800, "800"},
      {0.5, "0,5"},
      {0, "0"},
      {99999999, "99999999"},
      {10000000, "10000000"},
      {1.0 / 3, "0,333333333333333"},
      {1e20, "1E20"},
      {0.00001, "1E-5"},
      {32415500, "32415500"},
  };
  for (const auto& fall : faelle) EXPECT_EQ(FormatiereZahl(fall.Wert), fall.Text) << fall.Text;
}

// The conversion through strtod/snprintf stands in where the standard library lacks from_chars and
// to_chars for double; it must give what they give on every input, the values near the ends of
// the range included (strtod flags subnormal results as out of range, from_chars reads them).
TEST(Zahl, BothConversionsGiveTheSameValues) {
  std::setlocale(LC_ALL, "C");
  struct Fall {
    std::string Text;
    std::optional<double> Wert;
  };
  // The close pairs sit on rounding limits. 2.4703282292062328e-324 is just over half the smallest
  // subnormal and rounds up to it; with a final 7 it would round to zero and gives no value.
  // Likewise 1.7976931348623158e308 still rounds to DBL_MAX, while a final 9 overflows. A true
  // zero stays readable whatever its exponent.
  const Fall faelle[] = {
      {"0", 0.0},
      {"0.1", 0.1},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e+0005", 1e5},
      {"0e999999", 0.0},
      {"0.0e-99999999999999999999", 0.0},
      {"9007199254740993", 9007199254740992.0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"123456789012345678901234567890e-20", 123456789012345678901234567890e-20},
      {"2.2250738585072014e-308", DBL_MIN},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"1e-308", 1e-308},
      {"1e-310", 1e-310},
      {"4.9e-324", 4.9e-324},
      {"2.4703282292062328e-324", 4.9406564584124654e-324},
      {"2.4703282292062327e-324", {}},
      {"1e-400", {}},
      {"0.0000000000000000000000000000000000000000000000001e-300", {}},
      {"1e-99999999999999999999", {}},
      {"1.7976931348623157e308", DBL_MAX},
      {"1.7976931348623158e308", DBL_MAX},
      {"1.7976931348623159e308", {}},
      {"1e309", {}},
      {"1e99999999999999999999", {}},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(umwandlung::LiesMitStrtod(fall.Text), fall.Wert) << fall.Text;
#if VK_DOUBLE_CHARCONV
    // Both conversions are held against the same table, so an error they share is noticed as well.
    EXPECT_EQ(umwandlung::LiesMitCharconv(fall.Text), fall.Wert) << fall.Text;
#endif
  }

  struct Text {
    double Wert;
    std::string_view Text;
  };
  // With 15 significant digits, 999999999999999 still fits in plain form, while 1e15 needs a
  // sixteenth digit and switches to an exponent. Trailing zeros are dropped and the sign of -0.0
  // is kept.
  const Text texte[] = {
      {0.1, "0.1"},
      {-0.0, "-0"},
      {1e-5, "1e-05"},
      {1e15, "1e+15"},
      {999999999999999.0, "999999999999999"},
      {1e20, "1e+20"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {0.000123456789012345678, "0.000123456789012346"},
      {0.125, "0.125"},
      {2.5e-15, "2.5e-15"},
      {1.0 / 3, "0.333333333333333"},
      {4.9406564584124654e-324, "4.94065645841247e-324"},
      {DBL_MAX, "1.79769313486232e+308"},
  };
  for (const auto& text : texte) {
    EXPECT_EQ(umwandlung::FormatiereMitPrintf(text.Wert), text.Text) << text.Text;
#if VK_DOUBLE_CHARCONV
    EXPECT_EQ(umwandlung::FormatiereMitCharconv(text.Wert), text.Text) << text.Text;
#endif
  }
}

}  // namespace
}  // namespace vk::platform
