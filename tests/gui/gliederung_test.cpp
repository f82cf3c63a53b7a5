// The outline of a protocol (its groups, their file checks, the entry of a line) from what a
// real run recorded, and the search in the protocol's lines.
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <string>
#include <vector>

#include "protocol/protokoll.h"
#include "protokoll_gliederung.h"
#include "run/pruefung.h"
#include "suchleiste.h"
#include "testhilfen.h"

using vk::gui::BefundZurZeile;
using vk::gui::GliedereProtokoll;
using vk::gui::SucheZeile;
using vk::test::Ansi;

namespace {

// The reader keeps a reference to zeilen, and each view it returns points into the string that
// zeilen[i] yields. The container must therefore outlive the reader, and it must not be changed
// while the reader is in use.
template <typename Zeilen>
vk::gui::Zeilenleser Leser(const Zeilen& zeilen) {
  return [&zeilen](std::size_t i) { return std::string_view(zeilen[i]); };
}

/// Every line of the protocol maps to the entry it belongs to, and to no other.
void PruefeZeilenzuordnung(const vk::run::Pruefergebnis& ergebnis) {
  // Marks each line with the index of its entry and then asks BefundZurZeile about every line. A
  // failing check returns from this helper only, not from the calling test, so the callers run it
  // as their last step.
  const auto& befunde = ergebnis.Befunde;
  // -1 stands for a line that belongs to no entry.
  std::vector<int> erwartet(ergebnis.Protokoll.size(), -1);
  for (std::size_t b = 0; b < befunde.size(); ++b) {
    const std::size_t letzte =
        befunde[b].Meldungszeile + (befunde[b].HatZeile ? 1 : 0) + befunde[b].Zusatzzeilen;
    for (std::size_t i = befunde[b].Meldungszeile; i <= letzte; ++i) erwartet[i] = int(b);
  }
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    const auto befund = BefundZurZeile(befunde, i);
    // An empty optional is unequal to any index, so a missing entry fails here just as a wrong one
    // does. The failure message is the line number.
    QVERIFY2(erwartet[i] < 0 ? !befund.has_value() : befund == std::size_t(erwartet[i]),
             qPrintable(QString::number(i)));
  }
}

}  // namespace

// Qt Test runs each private slot as a test of its own, in the order of declaration.
class GliederungTest : public QObject {
  Q_OBJECT

 private slots:
  void GruppenEinerEchtenPruefung() {
    // The file and directory names below are relative, so the working directory must be set before
    // the check runs. It applies to the whole process and stays changed afterwards.
    QDir::setCurrent(QStringLiteral(VK_BEISPIELE "/fehlerhaft"));
    vk::run::PruefAuftragRec auftrag;
    auftrag.StellenDatei = "Stellenkatalog.csv";
    auftrag.Fotodatei = "Fotoliste.csv";
    auftrag.FotoVerz = "Fotos";
    auftrag.Funddaten = "Funde.csv";
    auftrag.FundfotoListe = "Fundabbildungen.csv";
    auftrag.FundFotoVerz = "Fundabbildungen";
    auftrag.ZblListe = "Zeichenblaetter.csv";
    auftrag.ZblVerz = "Zeichenblaetter";
    auftrag.StelkartListe = "Stellenkarten.csv";
    auftrag.StkrtVerz = "Stellenkarten";
    vk::run::Laufeinstellungen einstellungen;
    einstellungen.BegriffslistenVerzeichnis = vk::test::DatenVerzeichnis();
    const auto ergebnis = vk::run::PruefeDokumentation(auftrag, einstellungen);
    QCOMPARE(ergebnis.Ausgang, vk::run::Ausgang::fehlerGefunden);

    const auto g = GliedereProtokoll(Leser(ergebnis.Protokoll), ergebnis.Gruppen, ergebnis.Schritte,
                                     ergebnis.Befunde.size());
    const struct {
      const char* Name;
      std::size_t Anzahl;
      vk::run::Eingabe Eingabe;
      bool Verzeichnis;
    } erwartet[] = {{"Stellenkatalog.csv", 4, vk::run::Eingabe::Stellenkatalog, false},
                    {"Fotoliste.csv", 5, vk::run::Eingabe::Fotoliste, false},
                    {"Funde.csv", 3, vk::run::Eingabe::Funddaten, false},
                    {"Fundabbildungen.csv", 2, vk::run::Eingabe::Fundabbildungen, false},
                    // A file of the directory of feature cards with a wrong extension.
                    {"NW_2023_1047_St0006.tif", 2, vk::run::Eingabe::Stellenkarten, true}};
    // Comparing the sizes first ends the test on a mismatch, before the loop below could index
    // past the end of either list.
    QCOMPARE(g.Gruppen.size(), std::size(erwartet));
    std::size_t befunde = 0;
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
      const auto& gruppe = g.Gruppen[i];
      QCOMPARE(gruppe.Name, std::string(erwartet[i].Name));
      QCOMPARE(gruppe.Anzahl, erwartet[i].Anzahl);
      // A group's name may be that of a file inside a directory, so the input it came from is read
      // through its step.
      QCOMPARE(ergebnis.Schritte[gruppe.Schritt].Eingabe, erwartet[i].Eingabe);
      QCOMPARE(gruppe.Verzeichnis, erwartet[i].Verzeichnis);
      QVERIFY(ergebnis.Protokoll[gruppe.Kopfzeile].ends_with(erwartet[i].Name));
      // A group owns the entries from ErsterBefund up to, but not including, ErsterBefund +
      // Anzahl.
      for (std::size_t b = gruppe.ErsterBefund; b < gruppe.ErsterBefund + gruppe.Anzahl; ++b) {
        QCOMPARE(g.GruppeJeBefund[b], i);
        ++befunde;
      }
    }
    // The groups hold 4 + 5 + 3 + 2 + 2 = 16 entries. As GruppeJeBefund gives one group per entry,
    // no entry was counted twice, and an equal total means that none is left without a group.
    QCOMPARE(befunde, ergebnis.Befunde.size());
    PruefeZeilenzuordnung(ergebnis);
  }

  void FundKopfBlockIstEinBefund() {
    // A find-data header of neither layout: a block of four lines under the file header that
    // counts as one error; all its lines lead to that entry.
    vk::test::TempVerzeichnis temp;
    const std::string funde = temp.Schreibe("funde.csv", vk::test::CrLf({"a;b;c", "1;2;3"}));
    vk::run::PruefAuftragRec auftrag;
    auftrag.Funddaten = funde;
    vk::run::Laufeinstellungen einstellungen;
    einstellungen.BegriffslistenVerzeichnis = vk::test::DatenVerzeichnis();
    const auto ergebnis = vk::run::PruefeDokumentation(auftrag, einstellungen);
    const auto g = GliedereProtokoll(Leser(ergebnis.Protokoll), ergebnis.Gruppen, ergebnis.Schritte,
                                     ergebnis.Befunde.size());
    QCOMPARE(g.Gruppen.size(), std::size_t(1));
    QCOMPARE(g.Gruppen[0].Anzahl, std::size_t(1));
    QCOMPARE(ergebnis.Schritte[g.Gruppen[0].Schritt].Eingabe, vk::run::Eingabe::Funddaten);
    QCOMPARE(BefundZurZeile(ergebnis.Befunde, 1), std::size_t(0));
    QCOMPARE(BefundZurZeile(ergebnis.Befunde, ergebnis.Protokoll.size() - 1), std::size_t(0));
    QVERIFY(!BefundZurZeile(ergebnis.Befunde, 0).has_value());
    PruefeZeilenzuordnung(ergebnis);
  }

  void Suche() {
    std::vector<std::string> zeilen;
    for (const char* zeile : {"Fehlerprotokoll für Datei Stellenkatalog.csv",
                              "Datierung Römerzeit nicht in ZOR-Liste verzeichnet.", "",
                              "Material-Begriff Keramic", "ÄRGER mit ŠKODA", "keramic"}) {
      // Lines and search text both go through Ansi, so that SucheZeile compares bytes of the same
      // encoding.
      zeilen.push_back(Ansi(zeile));
    }
    const std::size_t n = zeilen.size();
    const struct {
      const char* Text;
      std::size_t Start;
      bool Vorwaerts;
      int Erwartet;
    } faelle[] = {
        {"römerzeit", 0, true, 1},  // umlauts fold too
        {"RÖMERZEIT", 3, true, 1},  // wrapping around
        {"keramic", 0, true, 3},    // the first from the start on
        {"keramic", 4, true, 5},    //
        {"keramic", 4, false, 3},   // backwards
        {"keramic", 2, false, 5},   // backwards, wrapping
        {"ärger mit škoda", 0, true, 4}, {"nirgends", 0, true, -1}, {"", 0, true, -1},
    };
    for (const auto& fall : faelle) {
      const auto treffer =
          SucheZeile(n, Leser(zeilen), Ansi(fall.Text), fall.Start, fall.Vorwaerts);
      QVERIFY2(fall.Erwartet < 0 ? !treffer.has_value()
                                 : treffer == static_cast<std::size_t>(fall.Erwartet),
               fall.Text);
    }
  }

  void EineMillionZeilenInLinearerZeit() {
    // 350,000 entries of three lines in 50 groups, written by the core's protocol writer: more
    // than a million lines.
    vk::protocol::Protokoll p;
    for (int datei = 0; datei < 50; ++datei) {
      // The error count starts anew for each file name; the outline is expected to show one group
      // of 7,000 entries per name.
      p.FehlerZahl = 0;
      const std::string name = "liste" + std::to_string(datei) + ".csv";
      for (int i = 0; i < 7000; ++i) {
        // The lines are written in the protocol's single-byte encoding. The hex escape ends before
        // the l, which is no hex digit, so the literal needs no split.
        p.ProtokolliereFehler(name, "Pflichtfeld Posnr nicht gef\xFCllt.",
                              "NW 2023/1047;" + std::to_string(i) + ";;Grube",
                              static_cast<std::size_t>(i + 2));
      }
    }
    const std::size_t n = p.ErgebnisListe.size();
    // 50 × 7,000 entries of three lines are 1,050,000 lines, even before any file header is
    // counted.
    QVERIFY(n > 1000000);
    // One file check wrote them all.
    std::vector<vk::run::Pruefschritt> schritte(1);
    schritte[0].Eingabe = vk::run::Eingabe::Fotoliste;
    // GruppenEnde is the end of the step's range of groups, one past the last, so the single step
    // covers them all.
    schritte[0].GruppenEnde = p.Gruppen().size();
    QElapsedTimer uhr;
    // The clock starts after the protocol is written, so only the outline, the search and the
    // lookup are timed.
    uhr.start();
    const auto g =
        GliedereProtokoll(Leser(p.ErgebnisListe), p.Gruppen(), schritte, p.Befunde().size());
    // A text that no line contains forces the search through all n lines, its longest way.
    const auto gefunden = SucheZeile(n, Leser(p.ErgebnisListe), "gibt es nicht", 0, true);
    const auto befund = BefundZurZeile(p.Befunde(), n - 1);
    const qint64 dauer = uhr.elapsed();
    QCOMPARE(g.Gruppen.size(), std::size_t(50));
    QCOMPARE(g.Gruppen.back().Anzahl, std::size_t(7000));
    QVERIFY(!gefunden.has_value());
    QCOMPARE(befund, p.Befunde().size() - 1);
    // A step that grew with the square of the lines would take hours.
    QVERIFY2(dauer < 20000, qPrintable(QString::number(dauer)));
    qInfo("outline, search and lookup of %zu lines: %lld ms", n, dauer);
  }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class; without it the meta-object would be missing at link time.
QTEST_MAIN(GliederungTest)
#include "gliederung_test.moc"
