// Progress and stop of a check of 100,000 features (W100k, the lists without their document
// files): the bar follows the bytes of the file under check, "Abbruch" stops the run within a
// second, and the protocol shown before it comes back untouched.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "gui_testhilfen.h"
#include "protokoll_anzeige.h"
#include "run/pruefung.h"
#include "testhilfen.h"

using vk::gui::test::FuelleAusBeispiel;
using vk::gui::test::TestFenster;

namespace {

const QString kBeispiele = QStringLiteral(VK_BEISPIELE);

}  // namespace

class AbbruchTest : public QObject {
  Q_OBJECT

 private slots:
  void AbbruchInnerhalbEinerSekunde_data() {
    QTest::addColumn<bool>("vorherGeprueft");
    QTest::newRow("nach einer Prüfung") << true;
    QTest::newRow("ohne vorige Prüfung") << false;
  }
  void AbbruchInnerhalbEinerSekunde() {
    QFETCH(bool, vorherGeprueft);
    vk::test::TempVerzeichnis temp;
    const QString daten = QString::fromStdString(temp.Datei("w100k"));
    QProcess generator;
    generator.start(QStringLiteral(VK_GENERATOR), {daten, "--stellen", "100000", "--ohne-dateien"});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);

    TestFenster f(&vk::run::PruefeDokumentation);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    QStringList vorher;
    if (vorherGeprueft) {
      vorher = FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerhaft");
      QVERIFY(f.Pruefe());
      QCOMPARE(f.Anzeige(), vorher);
    }
    // Typed inputs leave a shown result in place.
    const QStringList listen = {"Stellenkatalog.csv",
                                "Fotoliste.csv",
                                "",
                                "Funde.csv",
                                "Fundabbildungen.csv",
                                "",
                                "Zeichenblaetter.csv",
                                "",
                                "Stellenkarten.csv",
                                ""};
    for (int i = 0; i < 10; ++i) {
      f->Eingabefelder()[i]->setText(listen[i].isEmpty() ? QString() : daten + "/" + listen[i]);
    }
    QCOMPARE(f->SpeichernSchalter->isEnabled(), vorherGeprueft);

    QSignalSpy ende(f.Form.get(), &vk::gui::TPruefHauptForm::PruefungBeendet);
    QTest::mouseClick(f->PruefenSchalter, Qt::LeftButton);
    QVERIFY(f->PrueftGerade());
    // A real bar: the bytes of the file under check, and which of the six named files it is.
    QTRY_VERIFY_WITH_TIMEOUT(
        f->FortschrittsBalken->maximum() == 1000 && f->FortschrittsBalken->value() > 0, 60000);
    QVERIFY(f->FortschrittsBalken->isVisible());
    QVERIFY2(f->FortschrittsDateien->text().endsWith(QStringLiteral(" von 6")),
             qPrintable(f->FortschrittsDateien->text()));
    QVERIFY(f->FortschrittsAnzeige->toolTip().startsWith(QStringLiteral("Prüfe ")));
    QVERIFY(f->PrueftGerade());

    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(f->AbbruchSchalter, Qt::LeftButton);
    QVERIFY(ende.wait(10000));
    const qint64 dauer = uhr.elapsed();
    qInfo("stopped after %lld ms", dauer);
    QVERIFY2(dauer < 1000, qPrintable(QString::number(dauer)));

    // No error box: the line above the protocol says it; the last complete protocol stays.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(f->isVisible());
    QCOMPARE(f->FortschrittsAnzeige->text(), QStringLiteral("Prüfung abgebrochen"));
    QVERIFY(f->FortschrittsBalken->isHidden());
    QCOMPARE(f->AbbruchSchalter->toolTip(), QStringLiteral("Programm verlassen"));
    QVERIFY(f->PruefenSchalter->isEnabled());
    QCOMPARE(f.Anzeige(), vorher);
    QCOMPARE(f->SpeichernSchalter->isEnabled(), vorherGeprueft);
    QCOMPARE(f->BefundUebersicht->isVisible(), vorherGeprueft);

    // The next check starts afresh and runs to its end.
    if (vorherGeprueft) {
      for (QLineEdit* edit : f->Eingabefelder()) edit->clear();
      const QStringList erwartet = FuelleAusBeispiel(f.Form.get(), kBeispiele + "/fehlerfrei");
      QVERIFY(f.Pruefe());
      QCOMPARE(f.Anzeige(), erwartet);
      QVERIFY(f->FortschrittsAnzeige->text().isEmpty());
    }
  }
};

QTEST_MAIN(AbbruchTest)
#include "abbruch_test.moc"
