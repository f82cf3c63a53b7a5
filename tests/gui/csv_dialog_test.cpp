// The dialog "CSV - Parameter": how it presets itself from a record, what "OK" writes back, and
// that every other way of closing leaves the record alone.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "csv/csv_parameter.h"
#include "gui_testhilfen.h"
#include "radio_gruppe.h"
#include "velaskant_csvparams.h"

using vk::csv::CSVParamRec;
using vk::gui::RadioGruppe;
using vk::gui::TCSVForm;
using vk::gui::test::BeimNaechstenModal;

namespace {

/// What the open dialog shows.
struct Zustand {
  // -1 means nothing was read yet. The tests expect indexes from 0 to 2, so an unfilled state
  // cannot pass for a real one.
  int Trenner = -1;
  QString AnderesTrennzeichen;
  int Begrenzung = -1;
  QString AndereFeldbegrenzung;
  // Index in DelimitFieldSelection: 0 is "Textfelder", 1 is "alle Felder".
  int Fuer = -1;
  bool Feldnamen = false;
};

// The values are matched to the fields of Zustand by position alone. The two groups have the same
// pair of types, so a swapped order would still compile and compare the wrong things.
Zustand LiesZustand(const TCSVForm& form) {
  return {form.FieldSeparation->Index(),       form.AnderesTrennzeichen->text(),
          form.FieldDelimiter->Index(),        form.AndereFeldbegrenzung->text(),
          form.DelimitFieldSelection->Index(), form.FieldNamesFirstCheck->isChecked()};
}

/// Clicks a radio button on its indicator, as the user does.
void Waehle(RadioGruppe* gruppe, int index) {
  QRadioButton* knopf = gruppe->Knopf(index);
  // The point lies 6 pixels from the left edge at half height. Without a position, mouseClick aims
  // at the centre of the widget, which on a button wider than its text can miss the part that
  // reacts to clicks.
  QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

/// Opens the dialog on the record; the action sees the open dialog and must close it. Returns
/// the state the dialog opened with.
Zustand Bearbeite(TCSVForm& form, CSVParamRec& parameter, std::function<void(TCSVForm*)> aktion) {
  Zustand beimOeffnen;
  // The handler has to be set up before the dialog opens, because the call below comes back only
  // once the dialog is closed. It captures by reference, which is fine as long as it runs during
  // that call.
  auto modal = BeimNaechstenModal<TCSVForm>([&](TCSVForm* offen) {
    // Read before the action runs, so that the returned state shows how the record was presented
    // and none of the action's own changes.
    beimOeffnen = LiesZustand(*offen);
    aktion(offen);
  });
  form.BearbeiteCSVParameter(parameter);
  // QVERIFY expands to a plain return and cannot be used in a function with a result, so a dialog
  // that never opened ends the whole program here.
  if (!modal->Gesehen) qFatal("the dialog did not open");
  return beimOeffnen;
}

/// Types text that need not be ASCII (QTest::keyClicks knows only Latin-1 keys).
void Tippe(QWidget* ziel, const QString& text) {
  // One key event is sent per UTF-16 unit, with the character carried as the event's text and no
  // key code. This suits characters of a single unit, such as "§", "€" and "Ω".
  for (const QChar zeichen : text) {
    QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
  }
}

// The signature fits the action of Bearbeite, so Ok can be passed as the whole action or called as
// the last step of a longer one.
void Ok(TCSVForm* form) { QTest::mouseClick(form->OKSchalter, Qt::LeftButton); }

// Takes separator, delimiter, delimiter for all fields, and header flag, in that order; the first
// three share a type, so the compiler does not notice a mix-up. The bytes are copied unconverted:
// "\xA7" stays one byte.
CSVParamRec Record(QByteArray trenner, QByteArray begrenzung, QByteArray alle, bool feldnamen) {
  CSVParamRec p;
  p.Trennzeichen = trenner.toStdString();
  p.Feldbegrenzung = begrenzung.toStdString();
  p.BegrenzungAlleFelder = alle.toStdString();
  p.FeldnamenInErsterZeile = feldnamen;
  return p;
}

}  // namespace

// Each test function builds its own dialog and record, so no case depends on another. Those that
// open the dialog more than once do so on the same form on purpose, to show that nothing is left
// over from the previous opening.
class CsvDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the form as constructed, without showing it: texts, sizes and the placing of the edits.
  void Aufbau() {
    TCSVForm form;
    QCOMPARE(form.objectName(), QStringLiteral("CSVForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("CSV - Parameter"));
    QCOMPARE(form.size(), QSize(383, 260));
    // Equal minimum and maximum mean that the user cannot resize the dialog.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.FieldSeparation->title(), QStringLiteral("Trennzeichen zwischen den Feldern"));
    QCOMPARE(form.FieldDelimiter->title(), QStringLiteral("Feld-Begrenzung durch"));
    QCOMPARE(form.DelimitFieldSelection->title(), QStringLiteral("Feld-Begrenzung für"));
    // The comparison is exact, so the leading blank belongs to the expected title.
    QCOMPARE(form.FirstRowFieldnames->title(), QStringLiteral(" Feldnamen"));
    QCOMPARE(form.FieldNamesFirstCheck->text(), QStringLiteral("in der ersten Zeile der Tabelle"));
    const QStringList trenner{"Semikolon", "Tabstopp", "Andere:"};
    const QStringList begrenzung{QStringLiteral("Anführungszeichen"), "Keine", "Andere:"};
    const QStringList fuer{"Textfelder", "alle Felder"};
    for (int i = 0; i < 3; ++i) QCOMPARE(form.FieldSeparation->Knopf(i)->text(), trenner[i]);
    for (int i = 0; i < 3; ++i) QCOMPARE(form.FieldDelimiter->Knopf(i)->text(), begrenzung[i]);
    for (int i = 0; i < 2; ++i) QCOMPARE(form.DelimitFieldSelection->Knopf(i)->text(), fuer[i]);
    QCOMPARE(form.FieldSeparation->Anzahl(), 3);
    QCOMPARE(form.DelimitFieldSelection->Anzahl(), 2);
    QCOMPARE(form.FieldSeparation->width(), 353);
    QCOMPARE(form.FieldDelimiter->width(), 353);
    QCOMPARE(form.DelimitFieldSelection->width(), 217);
    QCOMPARE(form.FirstRowFieldnames->width(), 217);
    for (QLineEdit* edit : {form.AnderesTrennzeichen, form.AndereFeldbegrenzung}) {
      // Separator and delimiter are a single character each; the edit itself refuses a second one.
      QCOMPARE(edit->maxLength(), 1);
      QCOMPARE(edit->width(), 17);
    }
    // Each edit stands in the row of its group, right of "Andere:".
    QVERIFY(form.FieldSeparation->isAncestorOf(form.AnderesTrennzeichen));
    QVERIFY(form.FieldDelimiter->isAncestorOf(form.AndereFeldbegrenzung));
    QCOMPARE(form.OKSchalter->text(), QStringLiteral("&OK"));
    QCOMPARE(form.AbbruchSchalter->text(), QStringLiteral("&Abbruch"));
    QVERIFY(form.OKSchalter->font().bold());
    QVERIFY(form.AbbruchSchalter->font().bold());
    QCOMPARE(form.font().pixelSize(), 11);
  }

  void Tabulatorreihenfolge() {
    TCSVForm form;
    CSVParamRec parameter;
    QStringList reihe;
    Bearbeite(form, parameter, [&](TCSVForm* offen) {
      // focusWidget() returns a widget only while a window of the application is active, so the
      // walk has to wait for that.
      QVERIFY(QTest::qWaitForWindowActive(offen));
      offen->FieldSeparation->Knopf(0)->setFocus();
      // Nine steps for eight stops: the ninth must be the first group again, which proves that the
      // order closes into a ring.
      for (int i = 0; i < 9; ++i) {
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus != nullptr);
        // A group of radio buttons counts as one stop, whichever of its buttons has the focus, so
        // it is noted under the name of the group.
        reihe << (qobject_cast<QRadioButton*>(fokus) ? fokus->parentWidget()->objectName()
                                                     : fokus->objectName());
        QTest::keyClick(fokus, Qt::Key_Tab);
      }
      Ok(offen);
    });
    // AndereFeldbegrenzung comes after the two buttons and not beside its group, unlike
    // AnderesTrennzeichen. Changing the tab order of the form means changing this list.
    QCOMPARE(reihe, QStringList({"FieldSeparation", "AnderesTrennzeichen", "FieldDelimiter",
                                 "DelimitFieldSelection", "FieldNamesFirstCheck", "OKSchalter",
                                 "AbbruchSchalter", "AndereFeldbegrenzung", "FieldSeparation"}));
  }

  // The first four columns make up the record, the other five are what the dialog must show for
  // it. In these rows fuerIndex is 1 exactly where "alle" equals "begrenzung", and 0 where they
  // differ.
  void Vorbelegung_data() {
    QTest::addColumn<QByteArray>("trenner");
    QTest::addColumn<QByteArray>("begrenzung");
    QTest::addColumn<QByteArray>("alle");
    QTest::addColumn<bool>("feldnamen");
    QTest::addColumn<int>("trennerIndex");
    QTest::addColumn<QString>("anderesTrennzeichen");
    QTest::addColumn<int>("begrenzungIndex");
    QTest::addColumn<QString>("andereBegrenzung");
    QTest::addColumn<int>("fuerIndex");
    QTest::newRow("Voreinstellung")
        << QByteArray(";") << QByteArray("\"") << QByteArray() << true << 0 << "" << 0 << "" << 0;
    QTest::newRow("Tabstopp") << QByteArray("\t") << QByteArray("\"") << QByteArray() << true << 1
                              << "" << 0 << "" << 0;
    QTest::newRow("anderes Trennzeichen")
        << QByteArray(",") << QByteArray("\"") << QByteArray() << true << 2 << "," << 0 << "" << 0;
    // An empty separator is not replaced by the semicolon: the group stands on "Andere:" (2) with
    // an empty edit.
    QTest::newRow("leeres Trennzeichen")
        << QByteArray() << QByteArray("\"") << QByteArray() << true << 2 << "" << 0 << "" << 0;
    // The record holds the single byte A7, the edit shows the character it stands for in
    // Windows-1252.
    QTest::newRow("Trennzeichen aus Windows-1252")
        << QByteArray("\xA7") << QByteArray("\"") << QByteArray() << true << 2
        << QStringLiteral("§") << 0 << "" << 0;
    // Both delimiter values are empty and therefore equal, so the dialog shows "Keine" (1)
    // together with "alle Felder" (1).
    QTest::newRow("keine Begrenzung heißt alle Felder")
        << QByteArray(";") << QByteArray() << QByteArray() << true << 0 << "" << 1 << "" << 1;
    QTest::newRow("Anführungszeichen für alle Felder")
        << QByteArray(";") << QByteArray("\"") << QByteArray("\"") << true << 0 << "" << 0 << ""
        << 1;
    QTest::newRow("andere Begrenzung für Textfelder")
        << QByteArray(";") << QByteArray("'") << QByteArray() << true << 0 << "" << 2 << "'" << 0;
    QTest::newRow("andere Begrenzung für alle Felder")
        << QByteArray(";") << QByteArray("'") << QByteArray("'") << false << 0 << "" << 2 << "'"
        << 1;
  }
  void Vorbelegung() {
    QFETCH(QByteArray, trenner);
    QFETCH(QByteArray, begrenzung);
    QFETCH(QByteArray, alle);
    QFETCH(bool, feldnamen);
    QFETCH(int, trennerIndex);
    QFETCH(QString, anderesTrennzeichen);
    QFETCH(int, begrenzungIndex);
    QFETCH(QString, andereBegrenzung);
    QFETCH(int, fuerIndex);

    TCSVForm form;
    CSVParamRec parameter = Record(trenner, begrenzung, alle, feldnamen);
    const CSVParamRec vorher = parameter;
    // The state is taken at opening and "OK" follows at once, so one pass checks both the
    // presetting and the unchanged way back into the record.
    const Zustand z = Bearbeite(form, parameter, Ok);
    QCOMPARE(z.Trenner, trennerIndex);
    QCOMPARE(z.AnderesTrennzeichen, anderesTrennzeichen);
    QCOMPARE(z.Begrenzung, begrenzungIndex);
    QCOMPARE(z.AndereFeldbegrenzung, andereBegrenzung);
    QCOMPARE(z.Fuer, fuerIndex);
    QCOMPARE(z.Feldnamen, feldnamen);
    // "OK" without a change gives the record back as it was.
    QVERIFY(parameter == vorher);
  }

  void AndereEditLeerWennGruppeNichtAufAndere() {
    TCSVForm form;
    CSVParamRec anders = Record(",", "'", "", true);
    // The first opening fills both edits, with "," and "'". The same form is then opened on a
    // default record, where neither character may still be showing.
    Bearbeite(form, anders, [](TCSVForm* offen) { offen->reject(); });
    CSVParamRec standard;
    const Zustand z = Bearbeite(form, standard, Ok);
    QCOMPARE(z.Trenner, 0);
    QCOMPARE(z.AnderesTrennzeichen, QString());
    QCOMPARE(z.Begrenzung, 0);
    QCOMPARE(z.AndereFeldbegrenzung, QString());
  }

  void AndereNimmtFokusUndAnderesLeert() {
    TCSVForm form;
    CSVParamRec parameter;
    Bearbeite(form, parameter, [](TCSVForm* offen) {
      const struct {
        RadioGruppe* Gruppe;
        QLineEdit* Edit;
      } paare[] = {{offen->FieldSeparation, offen->AnderesTrennzeichen},
                   {offen->FieldDelimiter, offen->AndereFeldbegrenzung}};
      for (const auto& paar : paare) {
        // Index 2 is "Andere:" in both groups. Choosing it must put the focus into the edit, so
        // that the user can type straight away.
        Waehle(paar.Gruppe, 2);
        QCOMPARE(offen->focusWidget(), paar.Edit);
        QTest::keyClicks(paar.Edit, "|");
        QCOMPARE(paar.Edit->text(), QStringLiteral("|"));
        // Index 1 is "Tabstopp" in the first group and "Keine" in the second; leaving "Andere:"
        // must empty the edit.
        Waehle(paar.Gruppe, 1);
        QCOMPARE(paar.Edit->text(), QString());
      }
      offen->reject();
    });
  }

  // Six columns say what the user does, three give the bytes then expected in the record, and the
  // last three the indexes shown when that record is opened again.
  void OkSchreibtZurueck_data() {
    QTest::addColumn<int>("trennerWahl");
    QTest::addColumn<QString>("trennerText");
    QTest::addColumn<int>("begrenzungWahl");
    QTest::addColumn<QString>("begrenzungText");
    QTest::addColumn<int>("fuerWahl");
    QTest::addColumn<bool>("feldnamen");
    QTest::addColumn<QByteArray>("trenner");
    QTest::addColumn<QByteArray>("begrenzung");
    QTest::addColumn<QByteArray>("alle");
    QTest::addColumn<int>("neuTrenner");
    QTest::addColumn<int>("neuBegrenzung");
    QTest::addColumn<int>("neuFuer");
    // -1: the group is left as it opened.
    QTest::newRow("unverändert") << -1 << "" << -1 << "" << -1 << true << QByteArray(";")
                                 << QByteArray("\"") << QByteArray() << 0 << 0 << 0;
    // The record keeps only the character, not the way it was chosen: ";" typed under "Andere:"
    // (2) comes back as "Semikolon" (0).
    QTest::newRow("Semikolon als anderes Zeichen")
        << 2 << ";" << -1 << "" << -1 << true << QByteArray(";") << QByteArray("\"") << QByteArray()
        << 0 << 0 << 0;
    QTest::newRow("Tabstopp") << 1 << "" << -1 << "" << -1 << true << QByteArray("\t")
                              << QByteArray("\"") << QByteArray() << 1 << 0 << 0;
    QTest::newRow("anderes Trennzeichen leer") << 2 << "" << -1 << "" << -1 << true << QByteArray()
                                               << QByteArray("\"") << QByteArray() << 2 << 0 << 0;
    QTest::newRow("Trennzeichen aus Windows-1252")
        << 2 << QStringLiteral("§") << -1 << "" << -1 << true << QByteArray("\xA7")
        << QByteArray("\"") << QByteArray() << 2 << 0 << 0;
    // The same holds for the delimiter: a quotation mark typed under "Andere:" (2) is shown as
    // "Anführungszeichen" (0) next time.
    QTest::newRow("Anführungszeichen als andere Begrenzung")
        << -1 << "" << 2 << "\"" << -1 << true << QByteArray(";") << QByteArray("\"")
        << QByteArray() << 0 << 0 << 0;
    // "Textfelder" (0) does not survive here: without a delimiter both values are written empty,
    // and the next opening shows "alle Felder" (1).
    QTest::newRow("keine Begrenzung mit Textfeldern")
        << -1 << "" << 1 << "" << 0 << true << QByteArray(";") << QByteArray() << QByteArray() << 0
        << 1 << 1;
    QTest::newRow("Anführungszeichen für alle Felder")
        << -1 << "" << -1 << "" << 1 << true << QByteArray(";") << QByteArray("\"")
        << QByteArray("\"") << 0 << 0 << 1;
    QTest::newRow("andere Begrenzung für alle Felder")
        << -1 << "" << 2 << "'" << 1 << true << QByteArray(";") << QByteArray("'")
        << QByteArray("'") << 0 << 2 << 1;
    // The dialog accepts the same character in both roles and writes it to both fields.
    QTest::newRow("Trennzeichen gleich Begrenzung")
        << 2 << "'" << 2 << "'" << -1 << true << QByteArray("'") << QByteArray("'") << QByteArray()
        << 2 << 2 << 0;
    QTest::newRow("ohne Feldnamen") << -1 << "" << -1 << "" << -1 << false << QByteArray(";")
                                    << QByteArray("\"") << QByteArray() << 0 << 0 << 0;
  }
  void OkSchreibtZurueck() {
    QFETCH(int, trennerWahl);
    QFETCH(QString, trennerText);
    QFETCH(int, begrenzungWahl);
    QFETCH(QString, begrenzungText);
    QFETCH(int, fuerWahl);
    QFETCH(bool, feldnamen);
    QFETCH(QByteArray, trenner);
    QFETCH(QByteArray, begrenzung);
    QFETCH(QByteArray, alle);
    QFETCH(int, neuTrenner);
    QFETCH(int, neuBegrenzung);
    QFETCH(int, neuFuer);

    TCSVForm form;
    CSVParamRec parameter;
    Bearbeite(form, parameter, [&](TCSVForm* offen) {
      // The button is clicked before the text is typed, since choosing anything but "Andere:"
      // empties the edit.
      if (trennerWahl >= 0) Waehle(offen->FieldSeparation, trennerWahl);
      if (!trennerText.isEmpty()) Tippe(offen->AnderesTrennzeichen, trennerText);
      if (begrenzungWahl >= 0) Waehle(offen->FieldDelimiter, begrenzungWahl);
      if (!begrenzungText.isEmpty()) Tippe(offen->AndereFeldbegrenzung, begrenzungText);
      if (fuerWahl >= 0) Waehle(offen->DelimitFieldSelection, fuerWahl);
      // A click toggles the box, so it is made only where the box does not yet show the wanted
      // state.
      if (offen->FieldNamesFirstCheck->isChecked() != feldnamen) {
        QTest::mouseClick(offen->FieldNamesFirstCheck, Qt::LeftButton, {},
                          QPoint(6, offen->FieldNamesFirstCheck->height() / 2));
      }
      Ok(offen);
    });
    QCOMPARE(QByteArray::fromStdString(parameter.Trennzeichen), trenner);
    QCOMPARE(QByteArray::fromStdString(parameter.Feldbegrenzung), begrenzung);
    QCOMPARE(QByteArray::fromStdString(parameter.BegrenzungAlleFelder), alle);
    QCOMPARE(parameter.FeldnamenInErsterZeile, feldnamen);

    // Opened again only to read the state; reject() closes the dialog without writing to the
    // record.
    const Zustand wieder = Bearbeite(form, parameter, [](TCSVForm* offen) { offen->reject(); });
    QCOMPARE(wieder.Trenner, neuTrenner);
    QCOMPARE(wieder.Begrenzung, neuBegrenzung);
    QCOMPARE(wieder.Fuer, neuFuer);
    QCOMPARE(wieder.Feldnamen, feldnamen);
  }

  void AndereWegeLassenDenRecordUnveraendert_data() {
    QTest::addColumn<QString>("weg");
    QTest::newRow("Abbruch") << "Abbruch";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Schließfeld") << "Schliessen";
  }
  void AndereWegeLassenDenRecordUnveraendert() {
    QFETCH(QString, weg);
    TCSVForm form;
    // This record opens as "Andere:" with ",", "Keine", "alle Felder" and no header. The action
    // below changes every one of these, so a write-back of any of them would show in the
    // comparison.
    CSVParamRec parameter = Record(",", "", "", false);
    const CSVParamRec vorher = parameter;
    Bearbeite(form, parameter, [&](TCSVForm* offen) {
      Waehle(offen->FieldSeparation, 1);
      Waehle(offen->FieldDelimiter, 2);
      QTest::keyClicks(offen->AndereFeldbegrenzung, "'");
      Waehle(offen->DelimitFieldSelection, 0);
      offen->FieldNamesFirstCheck->setChecked(true);
      if (weg == "Abbruch") {
        QTest::mouseClick(offen->AbbruchSchalter, Qt::LeftButton);
      } else if (weg == "Escape") {
        QTest::keyClick(offen, Qt::Key_Escape);
      } else {
        // Stands for the close button of the window frame, which a test cannot click inside the
        // dialog.
        offen->close();
      }
    });
    QVERIFY(!form.isVisible());
    QVERIFY(parameter == vorher);
    // The second opening must present the record again and not the discarded input, although the
    // form is the same object.
    const Zustand wieder = Bearbeite(form, parameter, Ok);
    QCOMPARE(wieder.Trenner, 2);
    QCOMPARE(wieder.AnderesTrennzeichen, QStringLiteral(","));
    QCOMPARE(wieder.Begrenzung, 1);
    QCOMPARE(wieder.Fuer, 1);
    QCOMPARE(wieder.Feldnamen, false);
    QVERIFY(parameter == vorher);
  }

  void NurZeichenMitWindows1252Byte() {
    TCSVForm form;
    CSVParamRec parameter;
    Bearbeite(form, parameter, [](TCSVForm* offen) {
      Waehle(offen->FieldSeparation, 2);
      // "Ω" has no byte in Windows-1252, so the edit must not take it. It stays empty and, with
      // room for one character, can still accept the "€" that follows.
      Tippe(offen->AnderesTrennzeichen, QStringLiteral("Ω"));
      QCOMPARE(offen->AnderesTrennzeichen->text(), QString());
      Tippe(offen->AnderesTrennzeichen, QStringLiteral("€"));
      Ok(offen);
    });
    // "€" is byte 80 in Windows-1252; in UTF-8 it would be three bytes.
    QCOMPARE(parameter.Trennzeichen, std::string("\x80"));
  }
};

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CsvDialogTest)
#include "csv_dialog_test.moc"
