// The encoding hint of a file read in blocks is the hint of its whole content.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hints/kodierung.h"

namespace vk::hints {
namespace {

// Cuts a content into consecutive blocks, feeds them in order to one Kodierungspruefer and takes
// its result at the end, to be held against PruefeKodierung on the uncut content. PruefeGleich
// compares the two hints field by field. A table of fixed contents also pins four fields of the
// uncut result, while the random texts check agreement alone. The block size must be above zero,
// or the position would not advance; an empty content leads straight to Ergebnis with no call of
// Nimm.
Kodierungshinweis InBloecken(std::string_view inhalt, std::size_t block) {
  Kodierungspruefer pruefer;
  for (std::size_t pos = 0; pos < inhalt.size(); pos += block) {
    pruefer.Nimm(inhalt.substr(pos, block));
  }
  return pruefer.Ergebnis();
}

// EXPECT rather than ASSERT lets one run report all the fields that differ, each with the case in
// fall.
void PruefeGleich(const Kodierungshinweis& a, const Kodierungshinweis& b, const std::string& fall) {
  EXPECT_EQ(a.Art, b.Art) << fall;
  EXPECT_EQ(a.NurLfZeilenenden, b.NurLfZeilenenden) << fall;
  EXPECT_EQ(a.ErsteNurLfZeile, b.ErsteNurLfZeile) << fall;
  EXPECT_EQ(a.Gemeint, b.Gemeint) << fall;
  EXPECT_EQ(a.Gelesen, b.Gelesen) << fall;
  EXPECT_EQ(a.Text, b.Text) << fall;
}

TEST(Kodierungspruefer, KnowsTheFileWhateverTheBlocks) {
  struct Fall {
    std::string Inhalt;
    Kodierung Art;
    // Counts bare LFs among CR LF line ends: "a\nb\n" has LF alone and expects 0, as does a bare
    // LF behind Ctrl-Z.
    std::size_t NurLf;
    std::size_t ErsteNurLfZeile;
    std::string Gemeint;
  };
  const std::string langerAnfang(5000, 'a');
  // Some literals are split because a hex escape takes in all hex digits that follow: the 'a'
  // after \xBF or \xFE would become part of it. The UTF-16 case gives its length of 8, as its NUL
  // bytes would otherwise end the string early.
  const std::vector<Fall> faelle = {
      {"a;b\r\nc;d\r\n", Kodierung::Windows1252, 0, 0, ""},
      {"a;R\xC3\xB6mische;b\r\n", Kodierung::Utf8, 0, 0, "R\xC3\xB6mische"},
      // The example word reaches back over the first 4096 bytes and on to the end.
      {langerAnfang + ";x" + std::string(70, 'y') + "\xC3\xA4" + "zz;", Kodierung::Utf8, 0, 0,
       std::string(64, 'y') + "\xC3\xA4zz"},
      {"a;R\xF6mische\r\n", Kodierung::Windows1252, 0, 0, ""},
      {"\xEF\xBB\xBF"
       "a;b\r\n",
       Kodierung::Utf8MitBom, 0, 0, "a"},
      {"a\r\nb\nc\r\nd\ne\r\n", Kodierung::Windows1252, 2, 2, ""},
      {"a\r\nb\x1A\nc\r\n", Kodierung::Windows1252, 0, 0, ""},
      {"a\nb\n", Kodierung::Windows1252, 0, 0, ""},
      {std::string("\xFF\xFE"
                   "a\0;\0b\0",
                   8),
       Kodierung::Utf16LE, 0, 0, "a"},
      // A sequence cut by the end of the file is no UTF-8.
      {"a;\xC3", Kodierung::Windows1252, 0, 0, ""},
  };
  for (const Fall& fall : faelle) {
    // The uncut result is checked against the table first, so an error shared by both ways of
    // reading still shows.
    const Kodierungshinweis ganz = PruefeKodierung(fall.Inhalt);
    EXPECT_EQ(ganz.Art, fall.Art) << testing::PrintToString(fall.Inhalt);
    EXPECT_EQ(ganz.NurLfZeilenenden, fall.NurLf) << testing::PrintToString(fall.Inhalt);
    EXPECT_EQ(ganz.ErsteNurLfZeile, fall.ErsteNurLfZeile) << testing::PrintToString(fall.Inhalt);
    EXPECT_EQ(ganz.Gemeint, fall.Gemeint) << testing::PrintToString(fall.Inhalt);
    // Size 1 splits each CR LF, mark and UTF-8 sequence. 4095, 4096 and 4097 cut the 5077 bytes of
    // the long case just before, at and just after byte 4096; the other contents fit into one such
    // block.
    for (const std::size_t block : {1, 2, 3, 5, 64, 4095, 4096, 4097}) {
      PruefeGleich(InBloecken(fall.Inhalt, block), ganz,
                   testing::PrintToString(fall.Inhalt) + " block " + std::to_string(block));
    }
  }

  // Random texts of the bytes that matter: marks, NUL, line ends, Ctrl-Z, separators, parts of
  // UTF-8 sequences valid and not.
  std::mt19937 zufall(11);
  const std::vector<std::string> teile = {"a",
                                          "Zeile",
                                          ";",
                                          "\r",
                                          "\n",
                                          "\r\n",
                                          "\x1A",
                                          std::string(1, '\0'),
                                          " ",
                                          "\"",
                                          "\xC3\xB6",
                                          "\xC3",
                                          "\xE2\x82\xAC",
                                          "\xED\xA0\x80",
                                          "\xF0\x9F\x98\x80",
                                          "\xF4\x90\x80\x80",
                                          "\xFC",
                                          "\xEF\xBB\xBF",
                                          "\xFF\xFE",
                                          std::string(100, 'w')};
  for (int i = 0; i < 3000; ++i) {
    std::string inhalt;
    // Every seventh text starts with 4090 to 4109 filler bytes, so that the pieces fall around
    // byte 4096.
    if (i % 7 == 0) inhalt = std::string(4090 + zufall() % 20, 'v');
    // Zero pieces are possible; without filler the text is then empty.
    const std::size_t anzahl = zufall() % 30;
    for (std::size_t k = 0; k < anzahl; ++k) inhalt += teile[zufall() % teile.size()];
    const Kodierungshinweis ganz = PruefeKodierung(inhalt);
    const std::size_t block = 1 + zufall() % 200;
    PruefeGleich(InBloecken(inhalt, block), ganz,
                 testing::PrintToString(inhalt) + " block " + std::to_string(block));
  }
}

}  // namespace
}  // namespace vk::hints
