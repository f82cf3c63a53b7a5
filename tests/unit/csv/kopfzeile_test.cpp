/*
 * Checks how the header line of a CSV file is compared with the column table of its list type.
 * PruefeKopfzeile returns the finding as text, empty when the header fits, and may also enter it
 * in the Protokoll. The tests cover the comparison of names, a message that comes from splitting
 * the line, and the cut of overlong texts.
 */
#include "csv/kopfzeile.h"

#include <gtest/gtest.h>

#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::csv {
namespace {

TEST(Kopfzeile, ComparesPrefixesWithoutAsciiCase) {
  struct Fall {
    Spaltentabelle Tabelle;
    std::string Kopfzeile;
    // Switches two things in the cases below: without it the finding lacks the file name prefix
    // and the error count stays 0.
    bool Protokollieren;
    std::string Befund;
  };
  const std::string prefix = "Kopfzeile von k.csv: ";
  // A field may go on after the expected name, as "Rechts (Ost)" does, but may not be shorter:
  // "Rechts" fails for RechtsBis. Extra fields are ignored. An empty header counts as one empty
  // field, hence the two blanks in its message.
  const Fall faelle[] = {
      {kSpaltenFotoliste, "Aktivitaet;StellenNr;Posnr;Fotograf;Fotodatum;Kommentar", true, ""},
      {kSpaltenFotoliste, "aktivitaet;stellennr", true, ""},  // fewer fields pass
      {kSpaltenFotoliste, "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar;X;Y", true, ""},
      {kSpaltenStellenkatalog,
       "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;"
       "Rechts (Ost);Rechts",
       true, prefix + "RechtsBis erwartet, aber Rechts gefunden."},
      {kSpaltenEinzelfundliste, "Aktivitaet;Stellennr;Punktnr;Rechts;Hoch;" + test::Ansi("Höhe"),
       true, prefix + "Hoehe erwartet, aber " + test::Ansi("Höhe") + " gefunden."},
      {kSpaltenFotoliste, "\"Aktivitaet\";\" Stellennr \"", true, ""},
      {kSpaltenFundliste, "Aktivitaet;Stellennr;Posnr", false, ""},
      {kSpaltenFundliste, "Aktivitaet;Stellennr;Nummer", false,
       "Posnr erwartet, aber Nummer gefunden."},
      {kSpaltenFundliste,
       "Aktivitaet;Stellennr;Posnr;Unternr;Rechts;Hoch;Hoehe;Anzahl;Gewicht;Objkuerzel", false, ""},
      {kSpaltenFotoliste, "", true, prefix + "Aktivitaet erwartet, aber  gefunden."},
      {kSpaltenFotoliste, "Nummer;Stellennr", true,
       prefix + "Aktivitaet erwartet, aber Nummer gefunden."},
  };
  CSVParamRec p;
  for (const auto& fall : faelle) {
    protocol::Protokoll protokoll;
    const auto befund =
        PruefeKopfzeile(protokoll, fall.Tabelle, "k.csv", fall.Kopfzeile, fall.Protokollieren, p);
    EXPECT_EQ(befund.Text(), fall.Befund) << fall.Kopfzeile;
    EXPECT_EQ(protokoll.FehlerZahl, fall.Protokollieren && !fall.Befund.empty() ? 1 : 0);
    // The log closes with the finding and then the header line it concerns. The case with an empty
    // header is left out of this check.
    if (protokoll.FehlerZahl == 1 && !fall.Kopfzeile.empty()) {
      EXPECT_EQ(protokoll.ErgebnisListe.back(), fall.Kopfzeile);
      EXPECT_EQ(protokoll.ErgebnisListe[protokoll.ErgebnisListe.size() - 2], fall.Befund);
    }
  }
}

TEST(Kopfzeile, SplitterMessageUnderAllFieldsComesWithoutPrefix) {
  CSVParamRec p;
  // "Nummer" is both a wrong name and not enclosed; the missing delimiter is what gets reported.
  p.BegrenzungAlleFelder = "\"";
  protocol::Protokoll protokoll;
  const auto befund =
      PruefeKopfzeile(protokoll, kSpaltenFotoliste, "k.csv", "\"Aktivitaet\";Nummer", true, p);
  EXPECT_EQ(befund.Text(), "Feld mit Begrenzung \" erwartet.");
  EXPECT_EQ(protokoll.FehlerZahl, 1);
}

TEST(Kopfzeile, LongFileNameCutsThePrefixThenTheWhole) {
  CSVParamRec p;
  protocol::Protokoll protokoll;
  const std::string name(300, 'n');
  const auto befund = PruefeKopfzeile(protokoll, kSpaltenFotoliste, name, "X", true, p);
  // Uncut, the prefix alone would have 14 + 300 + 2 = 316 characters.
  EXPECT_EQ(befund.Text().size(), 255u);
  EXPECT_EQ(befund.Text().substr(0, 14), "Kopfzeile von ");
}

}  // namespace
}  // namespace vk::csv
