/*
 * Checks how CSV text is split into lines, in two ways that must agree, and how file extensions
 * are accepted or logged. A table of small texts fixes the line-end rules for DateiZeilen, which
 * holds the lines of a whole text. Zeilenleser, which hands lines out one at a time from blocks of
 * bytes, is then compared with what DateiZeilen gives for the same text, so its expected values
 * rest on that table. The extension tests call PruefeDateiendung and read the error count and the
 * entries back from the Protokoll.
 */
#include "csv/datei_zeilen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "csv/zeilenleser.h"
#include "platform/fehler.h"
#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::csv {
namespace {

using Liste = std::vector<std::string_view>;

// Copies views, not text, so whatever holds the characters must outlive the returned list.
Liste Zeilen(const DateiZeilen& z) { return Liste(z.begin(), z.end()); }

TEST(DateiZeilen, LineEnds) {
  struct Fall {
    std::string_view Inhalt;
    Liste Zeilen;
  };
  const Fall faelle[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\nb\r\nc", {"a\nb", "c"}},    // with a CR in the file a lone LF is ordinary
      {"a\nb\nc\n", {"a", "b", "c"}},  // without any CR the LF ends lines
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\x1A\r\nc", {"a", "b"}},  // Ctrl-Z ends the file
      {"\x1A\r\na", {}},
      {"a\nb\x1A\r", {"a", "b"}},  // the CR after Ctrl-Z is not read
      {"\r\n", {""}},
      {std::string_view("a\0b\r\n", 5), {std::string_view("a\0b", 3)}},
  };
  for (const auto& fall : faelle) {
    // The temporary DateiZeilen lasts until the comparison is done, so the views taken from it are
    // still valid there.
    EXPECT_EQ(Zeilen(DateiZeilen::AusInhalt(std::string(fall.Inhalt))), fall.Zeilen)
        << testing::PrintToString(std::string(fall.Inhalt));
  }
}

TEST(DateiZeilen, ReadsRealFilesAndRaisesThePlatformFailure) {
  test::TempVerzeichnis tmp;
  const auto pfad = tmp.Schreibe("k.csv", "x;y\r\n1;2\r\n");
  DateiZeilen zeilen = LiesDateiZeilen(pfad);
  DateiZeilen verschoben = std::move(zeilen);  // the lines stay valid when the object moves
  EXPECT_EQ(Zeilen(verschoben), (Liste{"x;y", "1;2"}));
  EXPECT_THROW(LiesDateiZeilen(tmp.Datei("fehlt.csv")), platform::PlattformFehler);
}

// The lines and line ends a block reader gives for inhalt, read in blocks of the given size from
// a source that hands out at most teil bytes per call (a short read, as a pipe would give).
struct Gelesen {
  // Own copies of the text, because both helpers below return after the reader or the DateiZeilen
  // that supplied the views is gone.
  std::vector<std::string> Zeilen;
  // The end at index i belongs to the line at index i. It counts from the start of the content and
  // includes the line end.
  std::vector<std::uint64_t> Enden;
};
Gelesen LiesInBloecken(const std::string& inhalt, std::size_t block, std::size_t teil) {
  std::size_t pos = 0;
  Zeilenleser leser(
      [&](char* ziel, std::size_t laenge) {
        // The last term keeps pos within the content, so the subtraction cannot wrap. With laenge
        // 7, teil 5 and 3 bytes left, 3 are copied; once nothing is left the source returns 0.
        const std::size_t n = std::min({laenge, teil, inhalt.size() - pos});
        std::memcpy(ziel, inhalt.data() + pos, n);
        pos += n;
        return n;
      },
      inhalt.size(), block);
  Gelesen gelesen;
  std::string_view zeile;
  // The line is copied and its end asked for before the next call, which moves the reader on.
  while (leser.Naechste(zeile)) {
    gelesen.Zeilen.emplace_back(zeile);
    gelesen.Enden.push_back(leser.Ende());
  }
  // Asking again after the end must go on giving false.
  EXPECT_FALSE(leser.Naechste(zeile));
  return gelesen;
}

Gelesen AufEinmal(const std::string& inhalt) {
  const DateiZeilen zeilen = DateiZeilen::AusInhalt(inhalt);
  Gelesen gelesen;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    gelesen.Zeilen.emplace_back(zeilen[i]);
    gelesen.Enden.push_back(zeilen.EndeVon(i));
  }
  return gelesen;
}

TEST(Zeilenleser, GivesTheLinesAndEndsOfTheWholeFileWhateverTheBlocks) {
  // Every case of the line-end table, and random texts of the bytes that matter, each read in
  // blocks from 1 byte on (a CR LF or Ctrl-Z split between blocks, lines longer than a block).
  std::vector<std::string> inhalte = {"",
                                      "a",
                                      "a\r\nb\r\n",
                                      "a\r\n\r\nb",
                                      "a\rb\r",
                                      "a\r\r\nb",
                                      "a\nb\r\nc",
                                      "a\nb\nc\n",
                                      "a\n\nb",
                                      "\r\n",
                                      "\r",
                                      "\n",
                                      "a\r\nb\x1A\r\nc",
                                      "\x1A\r\na",
                                      "a\nb\x1A\r",
                                      std::string("a\0b\r\n", 5)};
  // The fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 zufall(17);
  const char bytes[] = {'a', 'b', '\r', '\n', '\x1A', ';', '\0'};
  for (int i = 0; i < 400; ++i) {
    // Lengths run from 0 to 39, so empty texts can occur too.
    std::string text(zufall() % 40, ' ');
    // The array is a brace list without a closing terminator, so sizeof is 7 and the NUL is drawn
    // as a byte of its own.
    for (char& c : text) c = bytes[zufall() % sizeof(bytes)];
    inhalte.push_back(text);
  }
  for (const std::string& inhalt : inhalte) {
    const Gelesen erwartet = AufEinmal(inhalt);
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                    std::size_t{64}, Zeilenleser::kBlock}) {
      // The last value is larger than the content and so never shortens a read. Six block sizes
      // and three values of teil give 18 reads for each text.
      for (const std::size_t teil : {std::size_t{1}, std::size_t{5}, inhalt.size() + 1}) {
        const Gelesen gelesen = LiesInBloecken(inhalt, block, teil);
        EXPECT_EQ(gelesen.Zeilen, erwartet.Zeilen)
            << testing::PrintToString(inhalt) << " block " << block << " teil " << teil;
        EXPECT_EQ(gelesen.Enden, erwartet.Enden)
            << testing::PrintToString(inhalt) << " block " << block << " teil " << teil;
      }
    }
  }
}

TEST(Zeilenleser, ReadsRealFilesAndRaisesThePlatformFailure) {
  test::TempVerzeichnis tmp;
  // Longer than a block, so that the buffer is filled again.
  std::string inhalt;
  // Each line has 12 bytes besides its number, so the content comes to 498,890 bytes.
  for (int i = 0; i < 30000; ++i) inhalt += "Zeile " + std::to_string(i) + ";x;y\r\n";
  ASSERT_GT(inhalt.size(), Zeilenleser::kBlock);
  Zeilenleser leser(tmp.Schreibe("k.csv", inhalt));
  EXPECT_EQ(leser.Groesse(), inhalt.size());
  std::string_view zeile;
  std::size_t anzahl = 0;
  while (leser.Naechste(zeile)) {
    // ASSERT stops at the first wrong line instead of reporting thousands that follow from it.
    ASSERT_EQ(zeile, "Zeile " + std::to_string(anzahl) + ";x;y");
    ++anzahl;
  }
  EXPECT_EQ(anzahl, 30000u);
  // Holds because the content closes with CR LF: the end of the last line lies behind its line
  // end, at the file size.
  EXPECT_EQ(leser.Ende(), inhalt.size());
  EXPECT_THROW(Zeilenleser(tmp.Datei("fehlt.csv")), platform::PlattformFehler);
  EXPECT_THROW(Zeilenleser(tmp.Unterverzeichnis("ordner.csv")), platform::PlattformFehler);
}

TEST(Dateiendung, AcceptsExactEntriesWithoutCase) {
  using text::literale::operator""_ansi;
  struct Fall {
    std::string_view Name;
    std::string_view Erlaubt;
    bool Ok;
  };
  // An entry must match as a whole: ".TI" is refused although ".TIF" begins with it, and ".F"
  // passes by its own entry, not as the tail of ".PDF". A dot in a directory name starts no
  // extension.
  const Fall faelle[] = {
      {"Katalog.csv", ".CSV;", true},
      {"KATALOG.CSV", ".CSV;", true},
      {"katalog.Csv", ".CSV;.MIF;", true},
      {"katalog.mif", ".CSV;.MIF;", true},
      {"katalog.csv.bak", ".CSV;", false},
      {"katalog", ".CSV;", false},
      {"katalog.", ".CSV;", false},
      {"/daten.2018/katalog", ".CSV;", false},
      {"NI_2018_1000_0007_013.TIFF", ".JPG;.TIF;.TIFF;", true},
      {"NI_2018_1000_0007_013.TIFX", ".JPG;.TIF;.TIFF;", false},
      {"a.TI", ".JPG;.TIF;.TIFF;", false},
      {"a.F", ".PDF;.F;", true},
  };
  for (const auto& fall : faelle) {
    // A new log for each case, so that the count below is 0 or 1 and not a running sum.
    protocol::Protokoll protokoll;
    EXPECT_EQ(PruefeDateiendung(protokoll, fall.Name, "Fotodatei", fall.Erlaubt), fall.Ok)
        << fall.Name;
    EXPECT_EQ(protokoll.FehlerZahl, fall.Ok ? 0 : 1);
  }
  protocol::Protokoll protokoll;
  PruefeDateiendung(protokoll, "funde.xls", "Fund/Proben-Datei", ".CSV;.MIF;");
  // The first error in an empty log brings three heading entries before the message, so four are
  // expected. The message shows the allowed list without its closing semicolon.
  EXPECT_EQ(protokoll.ErgebnisListe,
            (std::vector<std::string>{std::string("Fehlerprotokoll für Datei funde.xls"_ansi),
                                      "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene "
                                      "Zeile der Datei, Leerzeile",
                                      "",
                                      std::string("Erlaubte Dateierweiterungen für "
                                                  "Fund/Proben-Datei: .CSV;.MIF"_ansi)}));
}

TEST(Dateiendung, WindowsPathStyle) {
  protocol::Protokoll protokoll;
  // With the backslash as path separator, the dot in "Daten.2018" belongs to a directory and the
  // name itself has no extension.
  EXPECT_FALSE(PruefeDateiendung(protokoll, "C:\\Daten.2018\\katalog", "Stellenkatalog",
                                 ".CSV;.MIF;", platform::PfadStil::Windows));
  EXPECT_TRUE(PruefeDateiendung(protokoll, "C:\\Daten\\k.CSV", "Stellenkatalog", ".CSV;.MIF;",
                                platform::PfadStil::Windows));
}

}  // namespace
}  // namespace vk::csv
