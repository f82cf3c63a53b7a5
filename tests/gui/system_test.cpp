// The window's parts that Windows provides: its own file dialog (not the one Qt draws) and the
// Windows style. Built for Windows only.
#include <QApplication>
#include <QFileDialog>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "dateidialoge.h"

class SystemTest : public QObject {
  Q_OBJECT

 private slots:
  void StilVonWindows() { QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista")); }

  void DateidialogDesSystems() {
    vk::gui::QtDateiDialoge dialoge;
    QWidget eltern;
    eltern.show();
    bool gesehen = false;
    bool vomSystem = false;
    qsizetype eigeneTeile = -1;
    // The dialog that shows: Qt keeps its own form of it off the screen and builds none of its
    // parts when the system's dialog stands in for it.
    const auto schliesse = [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        gesehen = true;
        vomSystem = dialog->testAttribute(Qt::WA_DontShowOnScreen);
        eigeneTeile = dialog->findChildren<QWidget*>().size();
        dialog->reject();
      }
    };
    QTimer::singleShot(3000, &eltern, schliesse);
    QTimer::singleShot(30000, &eltern, schliesse);
    // (What it returns is not checked: a dialog of the system closed by the program counts as
    // confirmed, unlike one the user cancels.)
    (void)dialoge.Oeffnen(
        &eltern, {QStringLiteral("Stellenkatalog wählen"), QStringLiteral("Stellenkatalog (*.csv)"),
                  QStringLiteral("csv"), QStringLiteral("*.csv")});
    QVERIFY(gesehen);
    QVERIFY(vomSystem);
    QCOMPARE(eigeneTeile, 0);
  }
};

QTEST_MAIN(SystemTest)
#include "system_test.moc"
