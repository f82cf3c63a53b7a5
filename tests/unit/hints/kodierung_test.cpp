// Encoding and line-end hints on the bytes of a file.
#include "hints/kodierung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk::hints {
namespace {

// Runs PruefeKodierung on contents built byte by byte and compares the hint with what a table
// expects: its identifiers, the example word as meant and as misread, and the first line with a
// bare LF. Utf16 and Utf32 make the wide encodings by padding each character with NUL bytes, so
// they take ASCII input alone: 'A' in little-endian UTF-16 is 41 00. A second test pins the whole
// German message, once for an encoding and once for line ends.
std::string Utf16(std::string_view ascii, bool klein, bool bom) {
  std::string s = bom ? (klein ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (const char c : ascii) {
    s += klein ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return s;
}

// Adds no byte order mark; a case that wants one puts it in front, with an explicit length because
// the big-endian mark starts with two NUL bytes.
std::string Utf32(std::string_view ascii, bool klein) {
  std::string s;
  for (const char c : ascii) {
    s += klein ? std::string{c, '\0', '\0', '\0'} : std::string{'\0', '\0', '\0', c};
  }
  return s;
}

struct Fall {
  std::string Name;
  std::string Inhalt;
  // Compared as a sequence, so order counts: "utf8" comes before "zeilenenden_gemischt".
  std::vector<std::string_view> Kennungen;
  std::string Gemeint;
  // The bytes of the example word taken as Windows-1252, with NUL shown as ␀: ö is C3 B6 and so
  // reads Ã¶. A mark directly before the word is part of it, as in ï»¿Aktivitaet.
  std::string Gelesen;
  // Counted from 1, and 0 if there is no hint on line ends, so most cases leave it out.
  std::size_t ErsteNurLfZeile = 0;
};

TEST(Kodierung, TellsWhatTheBytesAreWithAnExample) {
  const std::string kopf = "Aktivitaet;Datierung\r\n";
  const std::vector<Fall> faelle = {
      {"Windows-1252", kopf + "NW;R\xF6mische Kaiserzeit\r\n", {}, "", ""},
      {"ASCII mit LF", "a;b\nc;d\n", {}, "", ""},
      {"UTF-8", kopf + "NW;Römische Kaiserzeit\r\n", {"utf8"}, "Römische", "RÃ¶mische"},
      {"UTF-8 mit BOM",
       "\xEF\xBB\xBF" + kopf + "NW;Neuzeit\r\n",
       {"utf8_bom"},
       "Aktivitaet",
       "ï»¿Aktivitaet"},
      {"UTF-8 mit BOM und Umlaut",
       "\xEF\xBB\xBF" + kopf + "NW;Jörg\r\n",
       {"utf8_bom"},
       "Jörg",
       "JÃ¶rg"},
      {"UTF-16LE mit BOM",
       Utf16(kopf, true, true),
       {"utf16le"},
       "Aktivitaet",
       "ÿþA␀k␀t␀i␀v␀i␀t␀a␀e␀t␀"},
      {"UTF-16BE ohne BOM",
       Utf16(kopf, false, false),
       {"utf16be"},
       "Aktivitaet",
       "␀A␀k␀t␀i␀v␀i␀t␀a␀e␀t"},
      {"UTF-32LE ohne BOM", Utf32("Ab;c\r\n", true), {"utf32le"}, "Ab", "A␀␀␀b␀␀␀"},
      {"UTF-32BE mit BOM",
       std::string("\0\0\xFE\xFF", 4) + Utf32("Ab", false),
       {"utf32be"},
       "Ab",
       "␀␀þÿ␀␀␀A␀␀␀b"},
      // A row appended with a bare LF: the checks read it as part of line 3.
      {"gemischte Zeilenenden",
       kopf + "a;b\r\nc;d\ne;f\ng;h\r\n",
       {"zeilenenden_gemischt"},
       "",
       "",
       3},
      {"UTF-8 und gemischte Zeilenenden",
       kopf + "Jörg\nx\r\n",
       {"utf8", "zeilenenden_gemischt"},
       "Jörg",
       "JÃ¶rg",
       2},
      // Ctrl-Z ends what the checks read.
      {"LF nach Strg-Z", kopf + "a\r\n\x1A\nb\n", {}, "", ""},
      // Bytes of no text: NUL bytes here and there, no line-end hint.
      {"binaer", std::string("a\r\nb\n\0\x01\x02\0", 10) + std::string(100, 'x'), {}, "", ""},
      {"ungültiges UTF-8", kopf + "\xC3\x28;\xE2\x82\xAC\r\n", {}, "", ""},
      // A long word is cut for the example, but never inside a character.
      {"langes Wort",
       std::string(70, 'a') + "ö" + std::string(61, 'b') + "öö",
       {"utf8"},
       std::string(64, 'a') + "ö" + std::string(61, 'b'),
       std::string(64, 'a') + "Ã¶" + std::string(61, 'b')},
  };
  for (const Fall& fall : faelle) {
    const Kodierungshinweis h = PruefeKodierung(fall.Inhalt);
    EXPECT_EQ(h.Kennungen(), fall.Kennungen) << fall.Name;
    // In the long-word case 64 letters stay before the first ö and 61 after it, 127 bytes in all;
    // the next ö would make 129.
    EXPECT_EQ(h.Gemeint, fall.Gemeint) << fall.Name;
    EXPECT_EQ(h.Gelesen, fall.Gelesen) << fall.Name;
    EXPECT_EQ(h.ErsteNurLfZeile, fall.ErsteNurLfZeile) << fall.Name;
    EXPECT_EQ(h.empty(), fall.Kennungen.empty()) << fall.Name;
  }
}

TEST(Kodierung, TheHintSaysWhatToDo) {
  const Kodierungshinweis utf8 = PruefeKodierung("a;Römische\r\n");
  EXPECT_EQ(utf8.Text,
            "Die Datei ist in UTF-8 gespeichert, die Prüfung liest sie aber als Windows-1252 "
            "(ANSI): Umlaute und andere Sonderzeichen erscheinen verfälscht, \"Römische\" "
            "erscheint als \"RÃ¶mische\". Bitte die Datei in der Tabellenkalkulation als \"CSV "
            "(Windows-1252/ANSI)\" speichern.");
  const Kodierungshinweis zeilen = PruefeKodierung("a\r\nb\nc\nd\r\n");
  EXPECT_EQ(zeilen.NurLfZeilenenden, 2u);
  EXPECT_EQ(zeilen.Text,
            "2 Zeilenenden bestehen nur aus LF statt aus CR LF, zuerst in Zeile 2; die Prüfung "
            "liest dort zwei Zeilen als eine (vermutlich von einem anderen Programm angehängt). "
            "Bitte die Datei in der Tabellenkalkulation als \"CSV (Windows-1252/ANSI)\" "
            "speichern.");
}

}  // namespace
}  // namespace vk::hints
