#include "csv/datei_zeilen.h"

#include <gtest/gtest.h>

#include "platform/fehler.h"
#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::csv {
namespace {

using Liste = std::vector<std::string_view>;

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

TEST(Dateiendung, AcceptsExactEntriesWithoutCase) {
  using text::literale::operator""_ansi;
  struct Fall {
    std::string_view Name;
    std::string_view Erlaubt;
    bool Ok;
  };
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
    protocol::Protokoll protokoll;
    EXPECT_EQ(PruefeDateiendung(protokoll, fall.Name, "Fotodatei", fall.Erlaubt), fall.Ok)
        << fall.Name;
    EXPECT_EQ(protokoll.FehlerZahl, fall.Ok ? 0 : 1);
  }
  protocol::Protokoll protokoll;
  PruefeDateiendung(protokoll, "funde.xls", "Fund/Proben-Datei", ".CSV;.MIF;");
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
  EXPECT_FALSE(PruefeDateiendung(protokoll, "C:\\Daten.2018\\katalog", "Stellenkatalog",
                                 ".CSV;.MIF;", platform::PfadStil::Windows));
  EXPECT_TRUE(PruefeDateiendung(protokoll, "C:\\Daten\\k.CSV", "Stellenkatalog", ".CSV;.MIF;",
                                platform::PfadStil::Windows));
}

}  // namespace
}  // namespace vk::csv
