// The five document kinds and their constant table: extensions, example name, description,
// author column and minimum field count of a list row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vk::documents {

enum class DokumentArt : std::uint8_t {
  daFoto = 0,
  daFundabbildung = 1,
  daStellenkarte = 2,
  daStellenkartenblatt = 3,
  daZeichenblatt = 4,
};

/// One document kind.
struct DateiTestRec {
  /// Length of a correct file name without its extension.
  std::int32_t NameLaenge = 0;
  /// Allowed extensions in capitals, each with its "." and followed by ";".
  std::string_view Endungen;
  /// A correct file name with extension, shown in messages.
  std::string_view Beispiel;
  /// Description of one file of this kind, used in messages.
  std::string_view Bezeichnung;
  /// The list column that records the author; the person-name rule's field name.
  std::string_view UrheberSpalte;
  /// Minimum number of fields of a list row, as the short-row message names it.
  std::int32_t MinFelder = 0;
};

/// Builds the table of the five kinds, indexed by DokumentArt. NameLaenge is the length of the
/// example without its four-character extension.
constexpr std::array<DateiTestRec, 5> InitDateiTests() {
  std::array<DateiTestRec, 5> tests = {{
      {0, ".JPG;.TIF;.TIFF;", "NI_2018_1000_0007_013.jpg", "Fotodatei", "Fotograf", 6},
      {0, ".JPG;.TIF;.TIFF;", "NI_2018_1000_0007_013_002_01.tif", "Datei mit Fundabbildung",
       "Urheber", 5},
      {0, ".PDF;", "NI_2018_1001_St0008.pdf", "Datei mit Stellenkarten zu einer Stelle", "Urheber",
       3},
      {0, ".JPG;.TIF;.TIFF;.PDF;", "NW_2018_1000_St0007_005.tif",
       "Datei mit gescanntem Stellenkartenblatt", "Urheber", 3},
      {0, ".JPG;.TIF;.TIFF;.PDF;", "NW_2018_1000_Z0007_015.tif", "Zeichenblattdatei", "Zeichner",
       3},
  }};
  for (auto& test : tests) test.NameLaenge = static_cast<std::int32_t>(test.Beispiel.size()) - 4;
  return tests;
}

/// The constant table of the document kinds.
inline constexpr std::array<DateiTestRec, 5> DateiTests = InitDateiTests();

/// The row of a kind.
constexpr const DateiTestRec& DateiTest(DokumentArt art) {
  return DateiTests[static_cast<std::size_t>(art)];
}

}  // namespace vk::documents
