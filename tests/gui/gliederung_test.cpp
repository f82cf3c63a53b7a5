// The outline of a protocol (groups, their inputs, the entry of a line) and the search in it,
// on protocols written by the core's own protocol writer.
#include <QElapsedTimer>
#include <QTest>
#include <string>
#include <vector>

#include "protocol/protokoll.h"
#include "protokoll_gliederung.h"
#include "suchleiste.h"
#include "testhilfen.h"

using vk::gui::BefundZurZeile;
using vk::gui::GliedereProtokoll;
using vk::gui::Schrittnamen;
using vk::gui::SucheZeile;
using vk::protocol::Protokoll;
using vk::test::Ansi;

namespace {

vk::gui::Zeilenleser Leser(const Protokoll& p) {
  return [&p](std::size_t i) { return std::string_view(p.ErgebnisListe[i]); };
}

/// The request of the examples: catalogue, photo list with its directory, find data as MIF.
std::array<Schrittnamen, 6> Namen() {
  std::array<Schrittnamen, 6> namen;
  namen[0].Datei = "Stellenkatalog.csv";
  namen[1].Datei = "Fotoliste.csv";
  namen[1].Verzeichnis = "Fotos";
  namen[2].Datei = "funde.mif";
  namen[2].MIDDatei = "funde.MID";
  namen[3].Datei = "Fundabbildungen.csv";
  namen[3].Verzeichnis = "Fundabbildungen/";
  return namen;
}

}  // namespace

class GliederungTest : public QObject {
  Q_OBJECT

 private slots:
  void GruppenUndIhreBefunde() {
    Protokoll p;
    // The catalogue: one entry whose affected line looks like a header, one without a line,
    // then its warnings.
    p.ProtokolliereFehler("Stellenkatalog.csv", "Meldung 1",
                          Ansi("Fehlerprotokoll für Datei Fotoliste.csv"), 2);
    p.ProtokolliereFehler("Stellenkatalog.csv", "Meldung 2", "", 0);
    p.FuegeWarnungHinzu("Problem bei Eintrag Bearbeiter Schmidt, A.: Komma nicht erwartet");
    p.GibWarnungenAus("Stellenkatalog.csv");
    // The photo list: a row, then its directory in the same group.
    p.FehlerZahl = 0;
    p.ProtokolliereFehler("Fotoliste.csv", "Meldung 3", "NW 2023/1047;1;2", 3);
    p.VerzeichnisName = "Fotos/";
    p.ProtokolliereFehler("", "Meldung 4", "", 0);
    // The find data: the MIF's header, then a MID row in the same group.
    p.FehlerZahl = 0;
    p.ProtokolliereFehler("funde.mif", "Meldung 5", "", 0);
    p.ProtokolliereFehler("funde.MID", "Meldung 6", "\"NW 2023/1047\",1,0", 1);
    // The list of find images has no findings of its own; its directory opens a group.
    p.FehlerZahl = 0;
    p.VerzeichnisName = "Fundabbildungen/";
    p.ProtokolliereFehler("", "Meldung 7", "", 0);

    const auto g = GliedereProtokoll(p.ErgebnisListe.size(), Leser(p), p.Befunde(), Namen());
    const struct {
      const char* Name;
      bool Verzeichnis;
      std::size_t Anzahl;
      int Schritt;
    } erwartet[] = {{"Stellenkatalog.csv", false, 2, 0},
                    {"Fotoliste.csv", false, 2, 1},
                    {"funde.mif", false, 2, 2},
                    {"Fundabbildungen/", true, 1, 3}};
    QCOMPARE(g.Gruppen.size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
      const auto& gruppe = g.Gruppen[i];
      QCOMPARE(gruppe.Name, std::string(erwartet[i].Name));
      QCOMPARE(gruppe.Verzeichnis, erwartet[i].Verzeichnis);
      QCOMPARE(gruppe.Anzahl, erwartet[i].Anzahl);
      QCOMPARE(gruppe.Schritt, erwartet[i].Schritt);
      QVERIFY(p.ErgebnisListe[gruppe.Kopfzeile].starts_with(Ansi("Fehlerprotokoll für ")));
    }
    QCOMPARE(g.GruppeJeBefund, (std::vector<std::size_t>{0, 0, 1, 1, 2, 2, 3}));

    // Each line to its entry: message and affected line; nothing for headers, notes, blank
    // lines and warnings.
    const std::vector<int> eintrag = {-1, -1, -1, 0,  0,  -1, 1, -1, -1, -1, -1, -1, -1, 2,
                                      2,  -1, 3,  -1, -1, -1, 4, -1, 5,  5,  -1, -1, -1, 6};
    const std::size_t n = p.ErgebnisListe.size();
    QCOMPARE(n, eintrag.size());
    for (std::size_t i = 0; i < n; ++i) {
      const auto befund = BefundZurZeile(n, Leser(p), p.Befunde(), i);
      QVERIFY2(eintrag[i] < 0 ? !befund.has_value() : befund == std::size_t(eintrag[i]),
               qPrintable(QString::number(i)));
    }
  }

  void FundKopfBlockOhneBefund() {
    // The block of a find-data header of neither layout follows an entry without affected
    // line directly; it counts as one error and is no affected line of that entry.
    Protokoll p;
    // A row that is empty has a line number but no affected line.
    p.ProtokolliereFehler("Fotoliste.csv", "Meldung 1", "", 5);
    p.HaengeAn(Ansi("Fehlerprotokoll für Datei funde.csv"));
    p.HaengeAn("Kopfzeile weder von Fundliste noch von Einzelfundliste.");
    p.HaengeAn("Keine Fundliste: x");
    p.HaengeAn("Keine Einzelfundliste: y");
    p.FehlerZahl = 0;
    p.ProtokolliereFehler("Fundabbildungen.csv", "Meldung 2", "Zeile", 2);

    auto namen = Namen();
    namen[2].Datei = "funde.csv";
    const auto g = GliedereProtokoll(p.ErgebnisListe.size(), Leser(p), p.Befunde(), namen);
    QCOMPARE(g.Gruppen.size(), std::size_t(3));
    QCOMPARE(g.Gruppen[1].Name, std::string("funde.csv"));
    QCOMPARE(g.Gruppen[1].Anzahl, std::size_t(1));
    QCOMPARE(g.Gruppen[1].Schritt, 2);
    QCOMPARE(g.Gruppen[2].Schritt, 3);
    QCOMPARE(g.GruppeJeBefund, (std::vector<std::size_t>{0, 2}));
    QCOMPARE(p.ErgebnisListe[4], Ansi("Fehlerprotokoll für Datei funde.csv"));
    QVERIFY(!BefundZurZeile(p.ErgebnisListe.size(), Leser(p), p.Befunde(), 4).has_value());
  }

  void GleicheDateiInZweiZeilen() {
    // One file named as photo list and as list of drawing sheets: the groups take the inputs
    // in the order of the checks; a file of a document directory is found by the probe.
    Protokoll p;
    p.ProtokolliereFehler("liste.csv", "Meldung 1", "a", 2);
    p.FehlerZahl = 0;
    p.ProtokolliereFehler("liste.csv", "Meldung 2", "b", 2);
    p.FehlerZahl = 0;
    p.ProtokolliereFehler("bild.tif", "Meldung 3", "", 0);
    std::array<Schrittnamen, 6> namen;
    namen[1].Datei = "liste.csv";
    namen[4].Datei = "liste.csv";
    namen[5].Datei = "karten.csv";
    namen[5].Verzeichnis = "Karten";
    const auto g = GliedereProtokoll(
        p.ErgebnisListe.size(), Leser(p), p.Befunde(), namen,
        [](std::size_t s, const std::string& name) { return s == 5 && name == "bild.tif"; });
    QCOMPARE(g.Gruppen.size(), std::size_t(3));
    QCOMPARE(g.Gruppen[0].Schritt, 1);
    QCOMPARE(g.Gruppen[1].Schritt, 4);
    QCOMPARE(g.Gruppen[2].Schritt, 5);
  }

  void Suche() {
    Protokoll p;
    for (const char* zeile : {"Fehlerprotokoll für Datei Stellenkatalog.csv",
                              "Datierung Römerzeit nicht in ZOR-Liste verzeichnet.", "",
                              "Material-Begriff Keramic", "ÄRGER mit ŠKODA", "keramic"}) {
      p.HaengeAn(Ansi(zeile));
    }
    const std::size_t n = p.ErgebnisListe.size();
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
      const auto treffer = SucheZeile(n, Leser(p), Ansi(fall.Text), fall.Start, fall.Vorwaerts);
      QVERIFY2(fall.Erwartet < 0 ? !treffer.has_value()
                                 : treffer == static_cast<std::size_t>(fall.Erwartet),
               fall.Text);
    }
  }

  void EineMillionZeilenInLinearerZeit() {
    // 350,000 entries of three lines in 50 groups: more than a million lines.
    Protokoll p;
    for (int datei = 0; datei < 50; ++datei) {
      p.FehlerZahl = 0;
      const std::string name = "liste" + std::to_string(datei) + ".csv";
      for (int i = 0; i < 7000; ++i) {
        p.ProtokolliereFehler(name, "Pflichtfeld Posnr nicht gef\xFCllt.",
                              "NW 2023/1047;" + std::to_string(i) + ";;Grube",
                              static_cast<std::size_t>(i + 2));
      }
    }
    const std::size_t n = p.ErgebnisListe.size();
    QVERIFY(n > 1000000);
    QElapsedTimer uhr;
    uhr.start();
    const auto g = GliedereProtokoll(n, Leser(p), p.Befunde(), {});
    const auto gefunden = SucheZeile(n, Leser(p), "gibt es nicht", 0, true);
    const auto befund = BefundZurZeile(n, Leser(p), p.Befunde(), n - 1);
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

QTEST_MAIN(GliederungTest)
#include "gliederung_test.moc"
