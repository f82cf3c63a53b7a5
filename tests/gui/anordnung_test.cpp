// The layout of the windows: the main window at its design size and enlarged, drawn larger for
// a large application font, text that is never cut off, and an accessible name for every
// control. Run once as it is and once with Qt's scaling at 200 % (QT_SCALE_FACTOR=2).
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "gui_testhilfen.h"
#include "protokoll_anzeige.h"
#include "radio_gruppe.h"
#include "suchleiste.h"
#include "velaskant_csvparams.h"
#include "velaskant_info.h"

using vk::gui::TCSVForm;
using vk::gui::TInfoForm;
using vk::gui::TPruefHauptForm;
using vk::gui::test::TestFenster;

namespace {

/// The text of a button or label as drawn: without its access-key marks.
QString Sichtbar(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text;
}

/// Every label and button of the window that shows its whole text in its place; the names of
/// those that do not.
QStringList Abgeschnitten(QWidget* fenster) {
  QStringList zuKlein;
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenster) || w->window() != fenster) continue;
    const QFontMetrics masse(w->font());
    int breite = 0;
    int hoehe = masse.height();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
      breite = label->sizeHint().width();
      hoehe = label->sizeHint().height();
    } else if (qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w)) {
      breite = w->sizeHint().width();
    } else if (auto* knopf = qobject_cast<QPushButton*>(w)) {
      breite = masse.horizontalAdvance(Sichtbar(knopf->text())) + 8;
      hoehe += 4;
    } else {
      continue;
    }
    if (breite > w->width() || hoehe > w->height()) {
      zuKlein << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                     .arg(w->objectName(), w->property("text").toString())
                     .arg(breite)
                     .arg(hoehe)
                     .arg(w->width())
                     .arg(w->height());
    }
  }
  return zuKlein;
}

/// The controls a user reaches (by keyboard or pointer) that have no accessible name.
QStringList OhneName(QWidget* fenster) {
  QStringList ohne;
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    // Labels are read by their text.
    if (w->focusPolicy() == Qt::NoFocus || w->window() != fenster || qobject_cast<QLabel*>(w)) {
      continue;
    }
    // The parts Qt builds into its own controls (scroll bars, the clear button of an edit).
    if (w->parentWidget() != nullptr && qobject_cast<QAbstractScrollArea*>(w->parentWidget())) {
      continue;
    }
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
    if (zugang == nullptr || zugang->text(QAccessible::Name).trimmed().isEmpty()) {
      ohne << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
  }
  return ohne;
}

/// The scale Qt draws at, from the environment the test was started in.
qreal Skalierung() {
  bool ok = false;
  const qreal faktor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? faktor : 1.0;
}

}  // namespace

class AnordnungTest : public QObject {
  Q_OBJECT

 private slots:
  void VergroessernGibtBreiteUndHoeheWeiter() {
    TestFenster f({});
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    const auto geometrien = [&f] {
      QList<QRect> rechtecke;
      for (QWidget* w : f->findChildren<QWidget*>()) {
        if (w->parentWidget() == f.Form.get() ||
            w->parentWidget()->parentWidget() == f.Form.get()) {
          rechtecke << w->geometry();
        }
      }
      return rechtecke;
    };
    const QList<QRect> vorher = geometrien();
    QCOMPARE(f->PruefErgebnis->geometry(), QRect(14, 344, 813, 258));

    f->resize(1200, 900);
    QTRY_COMPARE(f->size(), QSize(1200, 900));
    const int breiter = 1200 - 842;
    const int hoeher = 900 - 647;
    for (QLineEdit* edit : f->Eingabefelder()) {
      QCOMPARE(edit->width(), 553 + breiter);
      QCOMPARE(edit->x(), 198);
    }
    QCOMPARE(f->StkrtverzWahl->x(), 757 + breiter);
    QCOMPARE(f->ListenWahl->geometry(), QRect(10, 266, 300, 52));
    QCOMPARE(f->CSVSchalter->geometry(), QRect(326, 284, 160, 27));
    QCOMPARE(f->PruefErgebnis->geometry(), QRect(14, 344, 813 + breiter, 258 + hoeher));
    QCOMPARE(f->SpeichernSchalter->geometry(), QRect(14, 610 + hoeher, 100, 28));
    QCOMPARE(f->PruefenSchalter->geometry().right(), 1200 - 17);
    QCOMPARE(f->PruefenSchalter->y(), 610 + hoeher);

    // Never smaller than the design; back at its size everything stands where it stood.
    f->resize(500, 400);
    QTRY_COMPARE(f->size(), QSize(842, 647));
    QCOMPARE(geometrien(), vorher);
  }

  void NichtsAbgeschnitten() {
    TestFenster f({});
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    QCOMPARE(f->devicePixelRatio(), Skalierung());
    QCOMPARE(f->grab().size(), QSize(842, 647) * Skalierung());
    QCOMPARE(Abgeschnitten(f.Form.get()).join(QStringLiteral("; ")), QString());
    for (QDialog* dialog : std::initializer_list<QDialog*>{f->CSVForm, f->InfoForm}) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QCOMPARE(Abgeschnitten(dialog).join(QStringLiteral("; ")), QString());
      dialog->hide();
    }
  }

  void GrosseSchriftVergroessertAlles() {
    // A user who chose a large system font (26 pixels, twice the design's text) gets every
    // window at twice its size, with nothing cut off.
    const QFont vorher = QApplication::font();
    QFont gross = vorher;
    gross.setPixelSize(26);
    QApplication::setFont(gross);
    {
      TestFenster f({});
      f->show();
      QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
      QCOMPARE(f->minimumSize(), QSize(1684, 1294));
      QCOMPARE(f->size(), QSize(1684, 1294));
      QCOMPARE(f->font().pixelSize(), 26);
      QCOMPARE(f->StellenDateiEdit->width(), 2 * 553);
      QCOMPARE(f->PruefErgebnis->geometry(), QRect(28, 688, 2 * 813, 2 * 258));
      QCOMPARE(Abgeschnitten(f.Form.get()).join(QStringLiteral("; ")), QString());
      const QSize dialoge[] = {QSize(2 * 383, 2 * 260), QSize(2 * 522, 2 * 348)};
      int i = 0;
      for (QDialog* dialog : std::initializer_list<QDialog*>{f->CSVForm, f->InfoForm}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->size(), dialoge[i++]);
        QCOMPARE(Abgeschnitten(dialog).join(QStringLiteral("; ")), QString());
        dialog->hide();
      }
    }
    QApplication::setFont(vorher);
    // Usual desktop fonts keep the design's size.
    QFont ueblich = vorher;
    ueblich.setPixelSize(16);
    QApplication::setFont(ueblich);
    {
      TestFenster f({});
      QCOMPARE(f->size(), QSize(842, 647));
      QCOMPARE(f->font().pixelSize(), 13);
    }
    QApplication::setFont(vorher);
  }

  void JedesBedienelementHatEinenNamen() {
    TestFenster f({});
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    QCOMPARE(OhneName(f.Form.get()).join(QStringLiteral("; ")), QString());
    QCOMPARE(OhneName(f->CSVForm).join(QStringLiteral("; ")), QString());
    QCOMPARE(OhneName(f->InfoForm).join(QStringLiteral("; ")), QString());
    // The rows say which input they are; their buttons which row they serve.
    QCOMPARE(QAccessible::queryAccessibleInterface(f->FotoVerzEdit)->text(QAccessible::Name),
             QStringLiteral("Foto-Verzeichnis"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f->FotoverzWahl)->text(QAccessible::Name),
             QStringLiteral("Auswahl: Foto-Verzeichnis"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f->FotoverzWahl)->text(QAccessible::Description),
             f->FotoverzWahl->toolTip());
  }
};

QTEST_MAIN(AnordnungTest)
#include "anordnung_test.moc"
