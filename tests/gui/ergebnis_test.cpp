// Beside the protocol of a real check: the findings per file, the details of a finding with its
// row in named columns, opening its file or folder, the search, and files dropped on the rows.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui_testhilfen.h"
#include "protokoll_anzeige.h"
#include "run/pruefung.h"
#include "suchleiste.h"
#include "testhilfen.h"

using vk::gui::TPruefHauptForm;
using vk::gui::test::Dateien;
using vk::gui::test::FuelleAusBeispiel;
using vk::gui::test::GeoeffneteAdressen;
using vk::gui::test::LegeAb;
using vk::gui::test::TestFenster;

namespace {

const QString kBeispiele = QStringLiteral(VK_BEISPIELE);
const QString kGolden = QStringLiteral(VK_GOLDEN);

struct Fenster : TestFenster {
  Fenster() : TestFenster(&vk::run::PruefeDokumentation) {
    Form->resize(1200, 800);
    Form->show();
    if (!QTest::qWaitForWindowExposed(Form.get())) qFatal("window not shown");
  }

  /// Double-clicks protocol line i.
  void Doppelklick(int i) const {
    auto* anzeige = Form->PruefErgebnis;
    const QModelIndex index = anzeige->model()->index(i, 0);
    anzeige->scrollTo(index);
    const QPoint mitte = anzeige->visualRect(index).center();
    QTest::mouseClick(anzeige->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(anzeige->viewport(), Qt::LeftButton, {}, mitte);
  }

  /// The details' table as "column=value" items.
  [[nodiscard]] QStringList Felder() const {
    QStringList felder;
    const QTableWidget* tabelle = Form->Details->FelderTabelle;
    for (int r = 0; r < tabelle->rowCount(); ++r) {
      felder << tabelle->item(r, 0)->text() + QLatin1Char('=') + tabelle->item(r, 1)->text();
    }
    return felder;
  }
};

QString Absolut(const QString& pfad) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(pfad));
}

}  // namespace

class ErgebnisTest : public QObject {
  Q_OBJECT

 private slots:
  void UebersichtSpringtZurGruppe() {
    Fenster f;
    const QStringList erwartet = FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
    QVERIFY(f->BefundUebersicht->isHidden());
    QVERIFY(f.Pruefe());
    QCOMPARE(f.Anzeige(), erwartet);
    QVERIFY(f->BefundUebersicht->isVisible());
    QStringList eintraege;
    for (int i = 0; i < f->BefundUebersicht->count(); ++i) {
      eintraege << f->BefundUebersicht->item(i)->text();
    }
    QCOMPARE(eintraege, (QStringList{"Stellenkatalog.csv: 4 Befunde", "Fotoliste.csv: 5 Befunde",
                                     "Funde.csv: 3 Befunde", "Fundabbildungen.csv: 2 Befunde",
                                     "NW_2023_1047_St0006.tif: 2 Befunde"}));
    // The overview and the protocol share the result area; the protocol keeps its height.
    QVERIFY(f->BefundUebersicht->geometry().right() < f->PruefErgebnis->geometry().left());
    QCOMPARE(f->BefundUebersicht->height(), f->PruefErgebnis->height());

    QListWidgetItem* funde = f->BefundUebersicht->item(2);
    QTest::mouseClick(f->BefundUebersicht->viewport(), Qt::LeftButton, {},
                      f->BefundUebersicht->visualItemRect(funde).center());
    QCOMPARE(f->PruefErgebnis->currentIndex().row(),
             f.ZeileMit("Fehlerprotokoll für Datei Funde.csv"));
    // The keyboard too.
    f->BefundUebersicht->setFocus();
    f->BefundUebersicht->setCurrentRow(4);
    QTest::keyClick(f->BefundUebersicht, Qt::Key_Return);
    QCOMPARE(f->PruefErgebnis->currentIndex().row(),
             f.ZeileMit("Fehlerprotokoll für Datei NW_2023_1047_St0006.tif"));

    // An error-free protocol has no overview; the protocol takes the whole width again.
    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    QVERIFY(f->BefundUebersicht->isHidden());
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerfrei");
    QVERIFY(f.Pruefe());
    QVERIFY(f->BefundUebersicht->isHidden());
    QCOMPARE(f->PruefErgebnis->x(), f->findChild<QLabel*>("ErgebnisLabel")->x());
  }

  void DetailsEinesKatalogbefunds() {
    Fenster f;
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
    QVERIFY(f.Pruefe());
    const QString meldung = QStringLiteral(
        "Feldinhalt im Feld Sichtbar: Gut, erlaubt sind jedoch nur: sehr gut, gut, mäßig, "
        "schlecht");
    const int zeile = f.ZeileMit(meldung);
    QVERIFY(zeile > 0);
    QVERIFY(f->Details->isHidden());

    f.Doppelklick(zeile);
    QVERIFY(f->Details->isVisible());
    QCOMPARE(f->Details->DateiText->text(), QStringLiteral("Datei: Stellenkatalog.csv"));
    QCOMPARE(f->Details->ZeileText->text(), QStringLiteral("Zeile: 4"));
    QCOMPARE(f->Details->MeldungText->text(), meldung);
    const QStringList felder = f.Felder();
    QCOMPARE(felder.size(), 21);
    QCOMPARE(felder.mid(0, 4), (QStringList{"Aktivitaet=NW 2023/1047", "StellenNr=3",
                                            "BefundKode=", "BefAnsprac=Graben"}));
    // The faulty field is named, marked and chosen.
    QCOMPARE(felder[16], QStringLiteral("Sichtbar ◀=Gut"));
    QCOMPARE(f->Details->FeldText->text(), QStringLiteral("Fehlerhaftes Feld: Sichtbar"));
    QVERIFY(f->Details->FelderTabelle->item(16, 1)->font().bold());
    QVERIFY(!f->Details->FelderTabelle->item(15, 1)->font().bold());
    QCOMPARE(f->Details->FelderTabelle->currentRow(), 16);
    QVERIFY(f->Details->VorschlaegeText->isHidden());
    QVERIFY(f->Details->HinweisText->isHidden());
    QCOMPARE(felder[20], QStringLiteral("Datum=14.06.2023"));
    // The pane sits at the right of the protocol and leaves it room.
    QVERIFY(f->Details->geometry().left() > f->PruefErgebnis->geometry().right());
    QVERIFY(f->PruefErgebnis->width() >= 200);

    // "Datei öffnen" and "Ordner öffnen" hand the file and its folder to the system.
    GeoeffneteAdressen geoeffnet;
    QTest::mouseClick(f->Details->DateiOeffnen, Qt::LeftButton);
    QTest::mouseClick(f->Details->OrdnerOeffnen, Qt::LeftButton);
    QCOMPARE(geoeffnet.Adressen,
             (QList<QUrl>{QUrl::fromLocalFile(Absolut("Stellenkatalog.csv")),
                          QUrl::fromLocalFile(QDir::current().absolutePath())}));

    // Keyboard only: Enter on the affected line of another entry; a quoted field is one value.
    f->PruefErgebnis->setFocus();
    const int zeile2 = f.ZeileMit("Datierung Römerzeit nicht in ZOR-Liste verzeichnet.") + 1;
    f->PruefErgebnis->setCurrentIndex(f->PruefErgebnis->model()->index(zeile2, 0));
    QTest::keyClick(f->PruefErgebnis, Qt::Key_Return);
    QCOMPARE(f->Details->ZeileText->text(), QStringLiteral("Zeile: 3"));
    QCOMPARE(f.Felder()[3], QStringLiteral("BefAnsprac=Grube; Keramik; verfüllt"));
    QCOMPARE(f.Felder()[5], QStringLiteral("Datierung ◀=Römerzeit"));
    // Escape closes the pane; the protocol gets the whole width back.
    f->Details->FelderTabelle->setFocus();
    QTest::keyClick(f->Details->FelderTabelle, Qt::Key_Escape);
    QVERIFY(f->Details->isHidden());
    QCOMPARE(f->PruefErgebnis->geometry().right(), f->width() - 16);
    // A header or blank line opens nothing.
    QVERIFY(!f->OeffneDetails(0));
    QVERIFY(!f->OeffneDetails(zeile2 + 1));
    QVERIFY(f->Details->isHidden());
  }

  void DetailsVonVerzeichnisUndFunddaten() {
    Fenster f;
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
    QVERIFY(f.Pruefe());
    const struct {
      const char* Meldung;
      const char* Datei;
      const char* DateiPfad;  // empty: the button is off
      const char* Ordner;
      const char* Feld;  // a "column=value" of the row, empty: no row
    } faelle[] = {
        {"Kein Listen-Eintrag zu Fotodatei: NW_2023_1047_0006_001.jpg", "Fotos/", "", "Fotos", ""},
        {"Erlaubte Dateierweiterungen für Datei mit Stellenkarten zu einer Stelle: .PDF",
         "Stellenkarten/NW_2023_1047_St0006.tif", "Stellenkarten/NW_2023_1047_St0006.tif",
         "Stellenkarten", ""},
        {"Material-Begriff Keramic nicht in ZOR-Liste verzeichnet.", "Funde.csv", "Funde.csv", ".",
         "Material ◀=Keramic"},
        {"Folgender Fund-/Probe-Datensatz fehlt in den Fund-/Probe-Daten: NW 2023/1047-3-2-1",
         "Fundabbildungen.csv", "Fundabbildungen.csv", ".", "Urheber=Lea Braun"},
    };
    for (const auto& fall : faelle) {
      QVERIFY2(f->OeffneDetails(f.ZeileMit(QString::fromUtf8(fall.Meldung))), fall.Meldung);
      const auto& inhalt = f->Details->Inhalt();
      QCOMPARE(inhalt.Datei, QDir::toNativeSeparators(QString::fromUtf8(fall.Datei)));
      QCOMPARE(inhalt.DateiPfad, *fall.DateiPfad ? Absolut(fall.DateiPfad) : QString());
      QCOMPARE(f->Details->DateiOeffnen->isEnabled(), *fall.DateiPfad != '\0');
      QCOMPARE(inhalt.OrdnerPfad, Absolut(fall.Ordner));
      if (*fall.Feld) {
        QVERIFY2(f.Felder().contains(QString::fromUtf8(fall.Feld)), fall.Meldung);
      } else {
        QVERIFY2(f->Details->FelderTabelle->isHidden(), fall.Meldung);
      }
    }
  }

  void VorschlaegeUndKodierungshinweis() {
    // A catalogue saved as UTF-8: every umlaut is read as two characters. The line above the
    // protocol says so once; the details of a finding in that file too, with the term the
    // file meant as a suggestion.
    vk::test::TempVerzeichnis temp;
    const std::string kopf =
        "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;"
        "Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;"
        "Kommentar;Bearbeiter;Datum";
    const std::string zeile =
        "NW 2023/1047;1;;Grube;;Römische Kaiserzeit;;;352410,2;352411,6;5712340,5;5712341,7;"
        "54,20;53,85;Planum 1;;gut;1-1;;Anna Schmidt;12.06.2023";
    const QString katalog =
        QString::fromStdString(temp.Schreibe("Stellenkatalog.csv", vk::test::CrLf({kopf, zeile})));
    Fenster f;
    QVERIFY(f->HinweisZeile->isHidden());
    f->StellenDateiEdit->setText(katalog);
    QVERIFY(f.Pruefe());
    QVERIFY(f->HinweisZeile->isVisible());
    QVERIFY2(f->HinweisZeile->text().startsWith(QStringLiteral("Hinweis: ") + katalog + ": "),
             qPrintable(f->HinweisZeile->text()));
    QVERIFY(f->HinweisZeile->toolTip().contains(QStringLiteral("RÃ¶mische")));
    // Not in the protocol.
    for (const QString& z : f.Anzeige()) QVERIFY(!z.contains(QStringLiteral("UTF-8")));

    const int meldung =
        f.ZeileMit("Datierung RÃ¶mische Kaiserzeit nicht in ZOR-Liste verzeichnet.");
    QVERIFY(f->OeffneDetails(meldung));
    QCOMPARE(f->Details->VorschlaegeText->text(),
             QStringLiteral("Vorschläge: Römische Kaiserzeit"));
    QVERIFY(f->Details->VorschlaegeText->isVisible());
    QCOMPARE(f->Details->FeldText->text(), QStringLiteral("Fehlerhaftes Feld: Datierung"));
    QVERIFY(f->Details->HinweisText->isVisible());
    QVERIFY(f->Details->HinweisText->text().contains(QStringLiteral("UTF-8")));

    // A term one letter off gets its neighbour from the list.
    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    QVERIFY(f->HinweisZeile->isHidden());
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
    QVERIFY(f.Pruefe());
    QVERIFY(f->HinweisZeile->isHidden());
    QVERIFY(
        f->OeffneDetails(f.ZeileMit("Material-Begriff Keramic nicht in ZOR-Liste verzeichnet.")));
    QCOMPARE(f->Details->VorschlaegeText->text(), QStringLiteral("Vorschläge: Keramik"));
  }

  void DetailsEinerMIDZeile() {
    // Find data as MIF: a row of the MID file is split at "," under the Fundliste's columns,
    // whatever the user's separator.
    Fenster f;
    QDir::setCurrent(kGolden + "/mif_mid_funddaten_fundliste_fehler");
    f->FunddatenEdit->setText("funde.mif");
    QVERIFY(f.Pruefe());
    QVERIFY(f->OeffneDetails(f.ZeileMit("Pflichtfeld Posnr nicht gefüllt.")));
    QCOMPARE(f->Details->Inhalt().Datei, QStringLiteral("funde.mid"));
    QCOMPARE(f->Details->ZeileText->text(), QStringLiteral("Zeile: 2"));
    QCOMPARE(f.Felder().mid(0, 4),
             (QStringList{"Aktivitaet=NW 2023/1047", "Stellennr=1", "Posnr ◀=0", "Unternr=2"}));
    // The MIF's own finding has no row.
    QVERIFY(f->OeffneDetails(
        f.ZeileMit("Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei "
                   "enthält mindestens ein Objekt vom Typ Linie")));
    QCOMPARE(f->Details->Inhalt().Datei, QStringLiteral("funde.mif"));
    QVERIFY(f->Details->FelderTabelle->isHidden());
  }

  void SucheImProtokoll() {
    Fenster f;
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
    QVERIFY(f.Pruefe());
    QVERIFY(f->Suche->isHidden());
    const int hoehe = f->PruefErgebnis->height();
    f->PruefErgebnis->setFocus();
    QTest::keyClick(f.Form.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(f->Suche->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->Suche->SuchEdit);
    QVERIFY(f->PruefErgebnis->height() < hoehe);

    const int meldung = f.ZeileMit("Material-Begriff Keramic nicht in ZOR-Liste verzeichnet.");
    QTest::keyClicks(f->Suche->SuchEdit, "KERAMIC");
    QCOMPARE(f->PruefErgebnis->currentIndex().row(), meldung);
    QTest::keyClick(f.Form.get(), Qt::Key_F3);
    QCOMPARE(f->PruefErgebnis->currentIndex().row(), meldung + 1);
    // Past the last match the search wraps around to the first.
    QTest::keyClick(f->Suche->SuchEdit, Qt::Key_Return);
    QCOMPARE(f->PruefErgebnis->currentIndex().row(), meldung);
    QTest::keyClick(f.Form.get(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(f->PruefErgebnis->currentIndex().row(), meldung + 1);
    QVERIFY(f->Suche->Status->text().isEmpty());

    // Umlauts without regard to case; a text in no line.
    f->Suche->SuchEdit->clear();
    QTest::keyClicks(f->Suche->SuchEdit, "RÖMERZEIT");
    QCOMPARE(f->PruefErgebnis->currentIndex().row(),
             f.ZeileMit("Datierung Römerzeit nicht in ZOR-Liste verzeichnet."));
    QTest::keyClicks(f->Suche->SuchEdit, "x");
    QCOMPARE(f->Suche->Status->text(), QStringLiteral("Nicht gefunden"));

    QTest::keyClick(f->Suche->SuchEdit, Qt::Key_Escape);
    QVERIFY(f->Suche->isHidden());
    QCOMPARE(f->PruefErgebnis->height(), hoehe);
    QCOMPARE(QApplication::focusWidget(), f->PruefErgebnis);
  }

  void TabulatorDurchDieNeuenTeile() {
    // With overview, search and details open, the keyboard passes them in the order they stand:
    // overview, protocol, search bar, details, then the buttons below.
    Fenster f;
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
    QVERIFY(f.Pruefe());
    QVERIFY(
        f->OeffneDetails(f.ZeileMit("Material-Begriff Keramic nicht in ZOR-Liste verzeichnet.")));
    QTest::keyClick(f.Form.get(), Qt::Key_F, Qt::ControlModifier);
    f->CSVSchalter->setFocus();
    QStringList reihe;
    for (int i = 0; i < 17; ++i) {
      reihe << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(
        reihe,
        (QStringList{"CSVSchalter", "AblieferungSchalter", "BefundUebersicht", "PruefErgebnis",
                     "SuchEdit", "SucheZurueck", "SucheWeiter", "SucheSchliessen", "DetailsFelder",
                     "DateiOeffnen", "OrdnerOeffnen", "DetailsSchliessen", "SpeichernSchalter",
                     "InfoSchalter", "AbbruchSchalter", "PruefenSchalter", "LeerenSchalter"}));
  }

  void DateienAufZeilenAblegen() {
    vk::test::TempVerzeichnis temp;
    const QString liste = QString::fromStdString(temp.Schreibe("Fotoliste.csv", "x"));
    const QString fotos = QString::fromStdString(temp.Unterverzeichnis("Fotos"));
    const QString foto =
        QString::fromStdString(temp.Schreibe("Fotos/NW_2023_1047_0001_001.jpg", "x"));
    Fenster f;

    const struct {
      QWidget* Ziel;  // a row's edit field, label or button
      QStringList Pfade;
      QLineEdit* Feld;
      QString Erwartet;  // empty: refused
    } faelle[] = {
        {f->FotodateiEdit, {liste}, f->FotodateiEdit, liste},
        {f->StellenDateiEdit, {fotos}, f->StellenDateiEdit, {}},  // a folder is no list
        {f->FotoVerzEdit, {foto}, f->FotoVerzEdit, fotos},        // a file names its folder
        {f->ZblVerzEdit, {fotos}, f->ZblVerzEdit, fotos},
        {f->FunddatWahl, {liste}, f->FunddatenEdit, liste},  // on the row's button
        {f->findChild<QLabel*>("StkrtVerzLabel"), {fotos}, f->StkrtVerzEdit, fotos},
        {f->FundfotoListeEdit, {liste, liste}, f->FundfotoListeEdit, {}},  // two files
        {f->ZblListeEdit, {QString::fromStdString(temp.Datei("fehlt.csv"))}, f->ZblListeEdit, {}},
    };
    for (const auto& fall : faelle) {
      std::unique_ptr<QMimeData> daten(Dateien(fall.Pfade));
      QWidget* ziel = fall.Ziel;
      QPoint punkt = ziel->rect().center();
      if (qobject_cast<QLineEdit*>(ziel) == nullptr) {
        // Outside the edit fields a drop reaches the window, which takes drops.
        punkt = ziel->mapTo(f.Form.get(), punkt);
        ziel = f.Form.get();
      }
      const bool angenommen = LegeAb(ziel, daten.get(), punkt);
      QCOMPARE(angenommen, !fall.Erwartet.isEmpty());
      QCOMPARE(fall.Feld->text(), fall.Erwartet);
    }

    // Plain text still goes into an edit field as typed text.
    QMimeData text;
    text.setText(QStringLiteral("getippt"));
    f->StelkartListeEdit->clear();
    QVERIFY(LegeAb(f->StelkartListeEdit, &text));
    QCOMPARE(f->StelkartListeEdit->text(), QStringLiteral("getippt"));

    // A drop replaces a shown result, as a selection does; a drop elsewhere does nothing.
    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerfrei");
    QVERIFY(f.Pruefe());
    QVERIFY(f->SpeichernSchalter->isEnabled());
    std::unique_ptr<QMimeData> daten(Dateien({liste}));
    QVERIFY(!LegeAb(f.Form.get(), daten.get(),
                    f->PruefErgebnis->mapTo(f.Form.get(), f->PruefErgebnis->rect().center())));
    QVERIFY(f->SpeichernSchalter->isEnabled());
    QVERIFY(LegeAb(f->FotodateiEdit, daten.get()));
    QVERIFY(!f->SpeichernSchalter->isEnabled());
    QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
  }
};

QTEST_MAIN(ErgebnisTest)
#include "ergebnis_test.moc"
