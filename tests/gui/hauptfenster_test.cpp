// The main window without a check run: its rows and buttons, file and directory selection,
// keyboard, "Leeren", "Abbruch", the Info dialog and the CSV settings.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "gui_testhilfen.h"
#include "protokoll_anzeige.h"
#include "radio_gruppe.h"
#include "testhilfen.h"
#include "text/ansi.h"
#include "velaskant_csvparams.h"
#include "velaskant_haupt.h"
#include "velaskant_info.h"

using vk::gui::TCSVForm;
using vk::gui::TInfoForm;
using vk::gui::TPruefHauptForm;
using vk::gui::test::BeimNaechstenModal;
using vk::gui::test::TestDialoge;

namespace {

/// A window with test dialogs and no check run.
struct Fenster {
  // Points into the dialogs that Form owns, so it must not be used after Form is gone.
  TestDialoge* Dialoge;
  std::unique_ptr<TPruefHauptForm> Form;

  Fenster() {
    auto dialoge = std::make_unique<TestDialoge>();
    Dialoge = dialoge.get();
    // The check function is empty and no settings store is passed, so tests with this window must
    // not start a check.
    Form = std::make_unique<TPruefHauptForm>(TPruefHauptForm::PruefFunktion(), std::move(dialoge));
  }
  TPruefHauptForm* operator->() const { return Form.get(); }

  template <typename T>
  T* Kind(const QString& name) const {
    // Finds a control by type and object name at any depth. A missing one aborts the whole
    // program, so callers may use the result without a null check.
    T* kind = Form->findChild<T*>(name);
    if (kind == nullptr) qFatal("no control %s", qPrintable(name));
    return kind;
  }
  // The label is found through its buddy, the same link that lets the label's access key move the
  // focus into the field. Without such a label the result is null, which the caller has to check.
  QLabel* LabelZu(QWidget* edit) const {
    for (QLabel* label : Form->findChildren<QLabel*>()) {
      if (label->buddy() == edit) return label;
    }
    return nullptr;
  }
};

// kEdits and kKnoepfe run in parallel: index z names the field and the button of the same row,
// from top to bottom. Indices 0 to 3 are on the first panel, 4 to 9 on the second. Both lists must
// keep the same order and length.
const char* const kEdits[] = {
    "StellenDateiEdit", "FotodateiEdit", "FotoVerzEdit", "FunddatenEdit",     "FundfotoListeEdit",
    "FundFotoVerzEdit", "ZblListeEdit",  "ZblVerzEdit",  "StelkartListeEdit", "StkrtVerzEdit"};
const char* const kKnoepfe[] = {
    "StellendateiWahl", "FotodateiWahl", "FotoverzWahl", "FunddatWahl",       "FundfotodateiWahl",
    "FundFotoverzWahl", "ZblListeWahl",  "ZblverzWahl",  "StelkartListeWahl", "StkrtverzWahl"};

QString Name(QWidget* w) {
  // Inside a radio group the focus sits on a single button, so the name of its parent, the group,
  // is given instead. qobject_cast turns null into null, so a missing focus widget reaches the
  // next line and becomes "(keiner)".
  if (qobject_cast<QRadioButton*>(w) != nullptr) return w->parentWidget()->objectName();
  return w == nullptr ? QStringLiteral("(keiner)") : w->objectName();
}

}  // namespace

class HauptfensterTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the window as it stands after construction. It is never shown here, so sizes and
  // positions must already be right without a layout pass on screen.
  void Aufbau() {
    Fenster f;
    QCOMPARE(f->objectName(), QStringLiteral("PruefHauptForm"));
    QCOMPARE(f->windowTitle(),
             QStringLiteral("QEM-Prüfprogramm für digitale Grabungs- und Prospektionsdaten"));
    QCOMPARE(f->windowIconText(),
             QStringLiteral("QEM - Prüfprogramm für Stellenkatalog und Fotodaten"));
    QCOMPARE(f->size(), QSize(842, 647));
    QCOMPARE(f->minimumSize(), QSize(842, 647));
    // It opens at its smallest size and may grow.
    QCOMPARE(f->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // pixelSize() is -1 for a font set in points, so this also makes sure that the size is given
    // in pixels.
    QCOMPARE(f->font().pixelSize(), 13);

    // Rows 1 to 4 on the first panel, 5 to 10 on the second, top to bottom.
    int oben = -1;
    QWidget* tafel = nullptr;
    for (int z = 0; z < 10; ++z) {
      auto* edit = f.Kind<QLineEdit>(kEdits[z]);
      auto* knopf = f.Kind<QPushButton>(kKnoepfe[z]);
      QCOMPARE(edit->width(), 553);
      QVERIFY(edit->text().isEmpty());
      QCOMPARE(knopf->parentWidget(), edit->parentWidget());
      // x + width - 1 is the last pixel column of the field. For a field at x = 10 with width 553
      // that is 562, so the button may start at 563 at the earliest.
      QVERIFY(knopf->x() > edit->x() + edit->width() - 1);
      // Rows 0 and 4 open a new panel. It must differ from the one before, and the comparison of
      // heights starts over for it.
      if (z == 0 || z == 4) {
        QVERIFY(edit->parentWidget() != tafel);
        tafel = edit->parentWidget();
        auto* rahmen = qobject_cast<QFrame*>(tafel);
        QVERIFY(rahmen != nullptr);
        QCOMPARE(rahmen->frameShadow(), QFrame::Raised);
        oben = -1;
      }
      QCOMPARE(edit->parentWidget(), tafel);
      // The position is taken relative to the window, because y() alone would be relative to the
      // field's parent.
      const int y = edit->mapTo(f.Form.get(), QPoint()).y();
      QVERIFY2(y > oben, kEdits[z]);
      oben = y;
    }

    QCOMPARE(f->ListenWahl->title(), QStringLiteral("Begriffslisten"));
    QCOMPARE(f->ListenWahl->Anzahl(), 2);
    QCOMPARE(f->ListenWahl->Knopf(0)->text(), QStringLiteral("Richtlinien 2011"));
    QCOMPARE(f->ListenWahl->Knopf(1)->text(), QStringLiteral("ZOR-Begriffe"));
    QCOMPARE(f->ListenWahl->Index(), 1);
    // Equal heights mean that the two choices stand side by side.
    QCOMPARE(f->ListenWahl->Knopf(0)->y(), f->ListenWahl->Knopf(1)->y());

    const struct {
      const char* Name;
      const char* Text;
      const char* Hinweis;
    } schalter[] = {
        {"CSVSchalter", "&CSV-Einstellungen",
         "Trenner, Texterkennungszeichen etc., Voreinstellung: Excel-Export"},
        {"SpeichernSchalter", "&Speichern", "Ergebnis der Überprüfung als txt-Datei speichern"},
        {"InfoSchalter", "&Info", ""},
        {"LeerenSchalter", "Le&eren", "Angaben zu Dateien und Verzeichnissen löschen"},
        {"AbbruchSchalter", "Ab&bruch", "Programm verlassen"},
        {"PruefenSchalter", "&Prüfen", "Prüfung der angegebenen Dateien starten"},
    };
    int links = -1;
    for (const auto& s : schalter) {
      auto* knopf = f.Kind<QPushButton>(s.Name);
      QCOMPARE(knopf->text(), QString::fromUtf8(s.Text));
      QCOMPARE(knopf->toolTip(), QString::fromUtf8(s.Hinweis));
      QVERIFY2(knopf->font().bold(), s.Name);
      QCOMPARE(knopf->font().pixelSize(), 13);
      // The CSV button is left out of the comparison of positions; the other five must follow each
      // other from left to right in the order of the table.
      if (QByteArray(s.Name) != "CSVSchalter") {
        QVERIFY2(knopf->x() > links, s.Name);
        links = knopf->x();
      }
    }
    QVERIFY(!f->SpeichernSchalter->isEnabled());

    auto* ergebnis = f.Kind<vk::gui::ProtokollAnzeige>("PruefErgebnis");
    QCOMPARE(ergebnis->size(), QSize(813, 258));
    QCOMPARE(ergebnis->model()->rowCount(), 0);
    QCOMPARE(ergebnis->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(ergebnis->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The label is looked up by its text. It stays false when no label has that text, so a missing
    // label fails the same check as one that is not bold.
    bool ergebnisLabel = false;
    for (QLabel* label : f->findChildren<QLabel*>()) {
      if (label->text() == QStringLiteral("Ergebnis der Prüfung:")) {
        ergebnisLabel = label->font().bold();
      }
    }
    QVERIFY(ergebnisLabel);
    // isVisible() would be false for every control of a window that was never shown. isHidden()
    // tells whether the bar itself has been hidden.
    QVERIFY(f->FortschrittsBalken->isHidden());
    QVERIFY(f->CSVParameter() == vk::csv::CSVParamRec());
  }

  // Qt Test calls this before Dateiwahl and then runs that test once per row. The values of a row
  // are matched to the columns by position, so each row needs all ten, in the order in which the
  // columns are added.
  void Dateiwahl_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("beschriftung");
    QTest::addColumn<QString>("hinweis");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("endung");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("erwartet");
    // Filters are compared in Qt's own form, with ";;" between the entries, as the dialog receives
    // them.
    const QString csv = "CSV (Trennzeichen-getrennt) (*.csv)";
    const QString csvMif = "CSV (Trennzeichen-getrennt) (*.csv);;MapInfo Interchange (*.mif)";
    const QString datei = "/grabung/listen/liste.csv";
    const QString foto = "/grabung/Fotos/NI_2018_1000_0007_013.jpg";
    // The answer ends in mif although the default extension is csv: the field must take the path
    // as it was picked.
    QTest::newRow("1") << "StellendateiWahl"
                       << "StellenDateiEdit"
                       << "Stellen&katalog:"
                       << "&Auswahl"
                       << "Öffnen-Dialog zur Auswahl der csv-Datei mit dem Stellenkatalog"
                       << "Stellenkatalog im csv- oder mif-Format" << csvMif << "csv"
                       << "/grabung/Stellen.mif"
                       << "/grabung/Stellen.mif";
    QTest::newRow("2") << "FotodateiWahl"
                       << "FotodateiEdit"
                       << "&Fotoliste (Stellen):"
                       << "Aus&wahl"
                       << "Auswahl der Fotoliste (csv-Datei) für Fotos auf der Grabung/im Gelände"
                       << "Fotoliste im csv-Format" << csv << "csv" << datei << datei;
    // For a directory row the dialog asks for any file in it, and the field receives the
    // directory: from /grabung/Fotos/NI_2018_1000_0007_013.jpg only /grabung/Fotos remains.
    QTest::newRow("3") << "FotoverzWahl"
                       << "FotoVerzEdit"
                       << "Foto-&Verzeichnis:"
                       << "Auswah&l"
                       << "Verzeichnis mit Fotos zur Fotoliste auswählen (beliebiges Foto im "
                          "Verzeichnis wählen)"
                       << "Auswahl eines Fotos im jpg- oder tif-Format"
                       << "Fotodatei (*.jpg);;Fotodatei (*.tif);;Fotodatei (*.tiff)"
                       << "jpg" << foto << "/grabung/Fotos";
    QTest::newRow("4") << "FunddatWahl"
                       << "FunddatenEdit"
                       << "F&und-/Probedaten:"
                       << "Auswah&l"
                       << "Auswahl der csv-Datei mit der Fundliste bzw. den Einzelfunddaten"
                       << "Auswahl einer Datei mit Daten zu Funden/Proben im csv- oder "
                          "mif-Format"
                       << csvMif << "csv" << datei << datei;
    QTest::newRow("5") << "FundfotodateiWahl"
                       << "FundfotoListeEdit"
                       << "&Liste der Fundabbildungen:"
                       << "Aus&wahl"
                       << "Auswahl der Liste (csv-Datei) für Fundabbildungen"
                       << "Liste der Fundabbildungen, im csv-Format" << csv << "csv" << datei
                       << datei;
    QTest::newRow("6") << "FundFotoverzWahl"
                       << "FundFotoVerzEdit"
                       << "F&undabbildung-Verzeichnis:"
                       << "Auswah&l"
                       << "Verzeichnis mit Fotos zur Fundfotoliste auswählen (beliebiges Foto "
                          "im Verzeichnis wählen)"
                       << "Auswahl eines Fundfotos im jpg- oder tif-Format"
                       << "Datei mit Fundfoto (*.jpg);;Datei mit Fundfoto (*.tif);;Datei mit "
                          "Fundfoto (*.tiff)"
                       << "jpg"
                       << "/funde/bilder/F_1.jpg"
                       << "/funde/bilder";
    QTest::newRow("7") << "ZblListeWahl"
                       << "ZblListeEdit"
                       << "&Liste der Zeichenblätter:"
                       << "Aus&wahl"
                       << "Auswahl der Liste (csv-Datei) der Zeichenblätter"
                       << "Zeichenblattliste im csv-Format" << csv << "csv" << datei << datei;
    // A file directly under the root must give "/" and not an empty path. The default extension
    // here is tif, which is also the first filter.
    QTest::newRow("8") << "ZblverzWahl"
                       << "ZblVerzEdit"
                       << "&Zeichenblatt-Verzeichnis:"
                       << "Auswah&l"
                       << "Verzeichnis mit den digitalen Zeichenblättern (beliebige Datei im "
                          "Verzeichnis wählen)"
                       << "Auswahl einer Zeichenblatt-Datei im jpg- oder tif-Format"
                       << "Datei mit Zeichenblatt (*.tif);;Datei mit Zeichenblatt (*.tiff);;"
                          "Datei mit Zeichenblatt (*.jpg);;Datei mit Zeichenblatt (*.pdf)"
                       << "tif"
                       << "/blatt.tif"
                       << "/";
    QTest::newRow("9") << "StelkartListeWahl"
                       << "StelkartListeEdit"
                       << "&Liste der Stellenkarten:"
                       << "Aus&wahl"
                       << "Auswahl der Liste (csv-Datei) der digitalen Stellenkarten"
                       << "Liste der digitalen Stellenkarten im csv-Format" << csv << "csv" << datei
                       << datei;
    // The file name contains a space, which must not disturb the split into directory and name.
    QTest::newRow("10") << "StkrtverzWahl"
                        << "StkrtVerzEdit"
                        << "&Stellenkarten-Verzeichnis:"
                        << "Auswah&l"
                        << "Verzeichnis mit den digitalen Stellenkarten (beliebige Datei im "
                           "Verzeichnis wählen)"
                        << "Auswahl einer Stellenkarten-Datei im jpg-, tif- oder pdf-Format"
                        << "Stellenkarte, digital (*.pdf);;Stellenkartenblatt, gescannt "
                           "(*.tif);;Stellenkartenblatt, gescannt (*.tiff);; "
                           "Stellenkartenblatt, gescannt (*.jpg)"
                        << "pdf"
                        << "/karten/scan/K 7.pdf"
                        << "/karten/scan";
  }
  // Runs one row in a fresh window: first the texts around the field, then a click on its button,
  // what the dialog was asked for, and the path that lands in the field.
  void Dateiwahl() {
    QFETCH(QString, knopf);
    QFETCH(QString, edit);
    QFETCH(QString, label);
    QFETCH(QString, beschriftung);
    QFETCH(QString, hinweis);
    QFETCH(QString, titel);
    QFETCH(QString, filter);
    QFETCH(QString, endung);
    QFETCH(QString, antwort);
    QFETCH(QString, erwartet);

    Fenster f;
    auto* schalter = f.Kind<QPushButton>(knopf);
    auto* feld = f.Kind<QLineEdit>(edit);
    QLabel* beschreibung = f.LabelZu(feld);
    QVERIFY(beschreibung != nullptr);
    QCOMPARE(beschreibung->text(), label);
    QCOMPARE(schalter->text(), beschriftung);
    QCOMPARE(schalter->toolTip(), hinweis);

    // The answer has to be queued before the click, because the dialog is asked and answered while
    // the click is being handled.
    f.Dialoge->Antworten = {antwort};
    QTest::mouseClick(schalter, Qt::LeftButton);
    QCOMPARE(f.Dialoge->Aufrufe.size(), 1);
    const auto& aufruf = f.Dialoge->Aufrufe.front();
    QVERIFY(!aufruf.Speichern);
    QCOMPARE(aufruf.Angaben.Titel, titel);
    QCOMPARE(aufruf.Angaben.Filter, filter);
    QCOMPARE(aufruf.Angaben.Endung, endung);
    // The dialog starts with a pattern in place of a file name, for example "*.csv" for the
    // extension csv.
    QCOMPARE(aufruf.Angaben.Dateiname, QStringLiteral("*.") + endung);
    // The field shows the path as the system writes it (backslashes on Windows).
    QCOMPARE(feld->text(), QDir::toNativeSeparators(erwartet));
    // No other field changed.
    for (const char* name : kEdits) {
      // edit is a QString, so this compares the texts and not the pointers.
      if (name != edit) QVERIFY2(f.Kind<QLineEdit>(name)->text().isEmpty(), name);
    }
  }

  void AbbrechenLaesstFeldStehen() {
    Fenster f;
    // Row 0 picks a file and row 2 a directory, so both kinds of selection are cancelled once.
    for (int z : {0, 2}) {
      auto* feld = f.Kind<QLineEdit>(kEdits[z]);
      feld->setText(QStringLiteral("/von/hand"));
      f.Dialoge->Antworten = {QString()};
      QTest::mouseClick(f.Kind<QPushButton>(kKnoepfe[z]), Qt::LeftButton);
      QCOMPARE(feld->text(), QStringLiteral("/von/hand"));
    }
    // Two recorded calls show that the dialogs did open; otherwise unchanged fields would prove
    // nothing.
    QCOMPARE(f.Dialoge->Aufrufe.size(), 2);
  }

  void VerzeichnisAusEchterDatei() {
    vk::test::TempVerzeichnis temp;
    // The directory is named like a picture on purpose. Whether the picked path is a directory can
    // then not be told from its extension, only from the file system.
    const QString fotos = QString::fromStdString(temp.Unterverzeichnis("Fotos.jpg"));
    const QString bild =
        QString::fromStdString(temp.Schreibe("Fotos.jpg/NI_2018_1000_0007_013.jpg", "x"));
    Fenster f;
    // A picked file gives its directory; a picked directory stays as it is.
    f.Dialoge->Antworten = {bild};
    QCOMPARE(f->VerzWahl("Titel", "Foto (*.jpg)|*.jpg", "jpg"), fotos);
    f.Dialoge->Antworten = {fotos};
    QCOMPARE(f->VerzWahl("Titel", "Foto (*.jpg)|*.jpg", "jpg"), fotos);
    f.Dialoge->Antworten = {QString()};
    QCOMPARE(f->VerzWahl("Titel", "Foto (*.jpg)|*.jpg", "jpg"), QString());
    // VerzWahl is given the filter as "text|pattern", but the dialog must receive only the text
    // with the pattern in brackets, "Foto (*.jpg)".
    QCOMPARE(f.Dialoge->Aufrufe.back().Angaben,
             (vk::gui::DialogAngaben{"Titel", "Foto (*.jpg)", "jpg", "*.jpg"}));
  }

  void Zugriffstasten() {
    Fenster f;
    f->show();
    // Access keys work only in the active window, so the test waits until it is.
    QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
    // Among the captions listed in Dateiwahl_data these four letters each occur once. L and W mark
    // several controls, so Alt with one of them has no single target.
    const struct {
      Qt::Key Taste;
      const char* Ziel;
    } faelle[] = {{Qt::Key_K, "StellenDateiEdit"},
                  {Qt::Key_F, "FotodateiEdit"},
                  {Qt::Key_V, "FotoVerzEdit"},
                  {Qt::Key_Z, "ZblVerzEdit"}};
    for (const auto& fall : faelle) {
      // The focus is moved away before each key, so that a field can only have it because of that
      // key.
      f->PruefenSchalter->setFocus();
      QTest::keyClick(f.Form.get(), fall.Taste, Qt::AltModifier);
      QCOMPARE(Name(QApplication::focusWidget()), QString::fromLatin1(fall.Ziel));
    }
  }

  void Tabulatorreihenfolge() {
    Fenster f;
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
    f->StellenDateiEdit->setFocus();
    QStringList reihe;
    // 20 stops for the ten rows, 8 for the remaining controls and one more to show that the order
    // closes at the first field: 29 in all. The name is noted before Tab is pressed, so the start
    // counts as the first stop.
    for (int i = 0; i < 29; ++i) {
      reihe << Name(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList erwartet;
    // Within a row the field comes first and its button after it.
    for (int z = 0; z < 10; ++z) erwartet << kEdits[z] << kKnoepfe[z];
    // "Speichern" is disabled and skipped.
    erwartet << "ListenWahl"
             << "CSVSchalter"
             << "AblieferungSchalter"
             << "PruefErgebnis"
             << "InfoSchalter"
             << "AbbruchSchalter"
             << "PruefenSchalter"
             << "LeerenSchalter"
             << "StellenDateiEdit";
    QCOMPARE(reihe, erwartet);
  }

  // Sets every kind of input first, the fields, the term list and the CSV parameters, so that the
  // test can tell what "Leeren" clears from what it must leave alone.
  void LeerenBehaeltListenWahlUndParameter() {
    Fenster f;
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
    for (const char* name : kEdits) QTest::keyClicks(f.Kind<QLineEdit>(name), "/pfad");
    // The click goes near the left edge, onto the round indicator. The default position is the
    // centre of the widget, which can lie beyond the text, where a radio button does not react.
    QTest::mouseClick(f->ListenWahl->Knopf(0), Qt::LeftButton, {},
                      QPoint(6, f->ListenWahl->Knopf(0)->height() / 2));
    QCOMPARE(f->ListenWahl->Index(), 0);
    // The helper must be set up before the click: the click returns only when the modal dialog has
    // closed, and it is the helper's timer that closes it from within the dialog's event loop.
    BeimNaechstenModal<TCSVForm>([](TCSVForm* dialog) {
      dialog->FieldSeparation->SetzeIndex(1);
      QTest::mouseClick(dialog->OKSchalter, Qt::LeftButton);
    });
    QTest::mouseClick(f->CSVSchalter, Qt::LeftButton);
    QCOMPARE(f->CSVParameter().Trennzeichen, std::string("\t"));

    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    for (const char* name : kEdits) QVERIFY2(f.Kind<QLineEdit>(name)->text().isEmpty(), name);
    QCOMPARE(f->ListenWahl->Index(), 0);
    QCOMPARE(f->CSVParameter().Trennzeichen, std::string("\t"));
    // Clearing also puts the focus on the selection button of the first row, ready for new input.
    QCOMPARE(f->focusWidget(), f->StellendateiWahl);
    QVERIFY(!f->SpeichernSchalter->isEnabled());
    QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
  }

  void CSVEinstellungenAbbruchLaesstParameter() {
    Fenster f;
    auto modal = BeimNaechstenModal<TCSVForm>([](TCSVForm* dialog) {
      // Both groups are moved off their defaults, so that the comparison at the end would notice
      // parameters taken over in spite of the cancel.
      dialog->FieldSeparation->SetzeIndex(2);
      dialog->FieldDelimiter->SetzeIndex(1);
      QTest::mouseClick(dialog->AbbruchSchalter, Qt::LeftButton);
    });
    QTest::mouseClick(f->CSVSchalter, Qt::LeftButton);
    // Without a dialog the parameters would be unchanged as well, so it must be certain that one
    // was shown.
    QVERIFY(modal->Gesehen);
    QVERIFY(f->CSVParameter() == vk::csv::CSVParamRec());
  }

  // Two modal windows are nested here: the action for the Info dialog prepares a second one for
  // the input box and then clicks the address. Each click blocks until its window is closed, so
  // the inner box is finished before the Info dialog's OK button is pressed.
  void InfoDialog() {
    Fenster f;
    const QString adresse = TInfoForm::Adresse();
    QVERIFY(!adresse.isEmpty());
    QString eingabeTitel;
    QString eingabeFrage;
    QString eingabeWert;
    // The action captures the local variables by reference, which holds because it runs while the
    // click on the Info button is still waiting. A failing check inside returns from the action
    // only, and the helper then closes the dialog.
    auto info = BeimNaechstenModal<TInfoForm>([&](TInfoForm* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Info über Velaskanter"));
      QCOMPARE(dialog->size(), QSize(522, 348));
      // Equal limits mean that the dialog cannot be resized.
      QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
      QStringList texte;
      for (QLabel* label : dialog->findChildren<QLabel*>()) texte << label->text();
      for (const QString& text :
           {QStringLiteral("Velaskanter"),
            QStringLiteral("Prüfprogramm für digitale Prospektions- und Grabungsdaten"),
            QStringLiteral("Version 2.02"),
            QStringLiteral("Prospektions- und Grabungsrichtlinien:")}) {
        QVERIFY2(texte.contains(text), qPrintable(text));
      }
      // The address whole, or shortened in its middle where it is too long for the dialog.
      const QString gezeigt = dialog->WebAdresse->text();
      // The ellipsis character. In a shortened address exactly one may occur; the part before it
      // must be the beginning of the full address and the part after it the end, so "abc…xyz" fits
      // only an address that starts with abc and ends with xyz.
      const QChar auslassung(0x2026);
      QVERIFY2(gezeigt == adresse || (gezeigt.count(auslassung) == 1 &&
                                      adresse.startsWith(gezeigt.section(auslassung, 0, 0)) &&
                                      adresse.endsWith(gezeigt.section(auslassung, 1))),
               qPrintable(gezeigt));
      QCOMPARE(dialog->WebAdresse->toolTip(), adresse);
      QVERIFY(dialog->WebAdresse->font().underline());
      QCOMPARE(dialog->OKSchalter->text(), QStringLiteral("&OK"));
      auto eingabe = BeimNaechstenModal<QInputDialog>([&](QInputDialog* box) {
        eingabeTitel = box->windowTitle();
        eingabeFrage = box->labelText();
        eingabeWert = box->textValue();
        // The box is accepted with a changed text to show that the edit has no effect: neither the
        // label nor TInfoForm::Adresse() may take it over.
        box->setTextValue(QStringLiteral("geändert"));
        box->accept();
      });
      QTest::mouseClick(dialog->WebAdresse, Qt::LeftButton);
      QVERIFY(eingabe->Gesehen);
      QCOMPARE(dialog->WebAdresse->text(), gezeigt);
      QTest::mouseClick(dialog->OKSchalter, Qt::LeftButton);
    });
    QTest::mouseClick(f->InfoSchalter, Qt::LeftButton);
    QVERIFY(info->Gesehen);
    QCOMPARE(eingabeTitel, QStringLiteral("Web-Adresse"));
    QCOMPARE(eingabeFrage, QStringLiteral("Web-Adresse:"));
    QCOMPARE(eingabeWert, adresse);
    QCOMPARE(TInfoForm::Adresse(), adresse);
    // The form is still there after closing and is only hidden, so it can be asked here.
    QVERIFY(!f->InfoForm->isVisible());
  }

  void InfoZeigtAufDasHandbuch() {
    // The handbook ships beside the program; without an agency's address of its own, the
    // guidelines point at the handbook's section about them.
    const QString handbuch = TInfoForm::Handbuch();
    QFile datei(handbuch);
    QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(handbuch));
    // The address of the guidelines ends in #richtlinien, so the handbook must contain an element
    // with this id for the link to lead anywhere.
    QVERIFY(datei.readAll().contains("id=\"richtlinien\""));
    // VK_WEBADRESSE is fixed when the program is built, so a given build runs only one of the two
    // branches.
    if (QStringLiteral(VK_WEBADRESSE).isEmpty()) {
      QCOMPARE(TInfoForm::Adresse(),
               QUrl::fromLocalFile(handbuch).toString() + QStringLiteral("#richtlinien"));
    } else {
      QCOMPARE(TInfoForm::Adresse(), QStringLiteral(VK_WEBADRESSE));
    }

    Fenster f;
    // Must exist before the button is clicked and until the dialog has closed; otherwise the
    // handbook would open in the system's own viewer during the test.
    vk::gui::test::GeoeffneteAdressen geoeffnet;
    auto info = BeimNaechstenModal<TInfoForm>([](TInfoForm* dialog) {
      QCOMPARE(dialog->HandbuchSchalter->text(), QStringLiteral("&Handbuch"));
      QTest::mouseClick(dialog->HandbuchSchalter, Qt::LeftButton);
      // Opening the handbook leaves the dialog open; only OK closes it.
      QVERIFY(dialog->isVisible());
      QTest::mouseClick(dialog->OKSchalter, Qt::LeftButton);
    });
    QTest::mouseClick(f->InfoSchalter, Qt::LeftButton);
    QVERIFY(info->Gesehen);
    // Exactly one address is expected, that of the whole handbook without the section used for the
    // guidelines.
    QCOMPARE(geoeffnet.Adressen, QList<QUrl>{QUrl::fromLocalFile(handbuch)});
  }

  void AnzeigeFasstEineMillionZeilen() {
    vk::gui::ProtokollAnzeige anzeige;
    anzeige.resize(813, 258);
    anzeige.show();
    QVERIFY(QTest::qWaitForWindowActive(&anzeige));
    anzeige.setFocus();
    std::vector<std::string> zeilen(1000000);
    // Only even lines get a text; the odd ones stay empty, so empty lines are covered as well.
    for (std::size_t i = 0; i < zeilen.size(); i += 2) zeilen[i] = "Zeile " + std::to_string(i);
    // The widest line stands in the middle; its end must be reachable by scrolling.
    const std::string breit = "Fehlerprotokoll f\xFCr Datei " + std::string(300, 'W') + "!";
    // 500001 is odd, so the wide line replaces an empty one.
    zeilen[500001] = breit;
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, which tells
    // the two encodings apart.
    zeilen.back() = "letzte Zeile \x80";
    anzeige.Zeige(vk::protocol::Zeilenliste(zeilen));
    QCOMPARE(anzeige.model()->rowCount(), 1000000);
    QCOMPARE(anzeige.Zeile(0), QStringLiteral("Zeile 0"));
    QCOMPARE(anzeige.Zeile(1), QString());
    QCOMPARE(anzeige.Zeile(500001), QString::fromStdString(vk::text::AnsiNachUtf8(breit)));
    QCOMPARE(anzeige.Zeile(999999), QStringLiteral("letzte Zeile €"));
    QVERIFY(anzeige.Zeilen() == zeilen);
    // The end of the widest line can be reached when the furthest scroll position plus the visible
    // width covers its text. The check is repeated for a while, as the scroll range may be
    // adjusted only once events are processed.
    const int noetig = anzeige.fontMetrics().horizontalAdvance(anzeige.Zeile(500001));
    QTRY_VERIFY2(anzeige.horizontalScrollBar()->maximum() + anzeige.viewport()->width() >= noetig,
                 qPrintable(QString::number(anzeige.horizontalScrollBar()->maximum())));

    // Copying takes the selected lines in their order.
    anzeige.selectionModel()->select(anzeige.model()->index(999999, 0),
                                     QItemSelectionModel::Select);
    // The last line was selected first, so a copy in order of selection would begin with it.
    anzeige.selectionModel()->select(anzeige.model()->index(2, 0), QItemSelectionModel::Select);
    anzeige.selectionModel()->select(anzeige.model()->index(3, 0), QItemSelectionModel::Select);
    QTest::keyClick(&anzeige, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Zeile 2\n\nletzte Zeile €\n"));

    anzeige.Leere();
    QCOMPARE(anzeige.model()->rowCount(), 0);
  }

  void AbbruchSchliesstFenster() {
    Fenster f;
    f->show();
    // A shown window is enough here: unlike the access keys, a mouse click sent to the button does
    // not need the window to be active.
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
    QTest::mouseClick(f->AbbruchSchalter, Qt::LeftButton);
    QVERIFY(!f->isVisible());
  }
};

// As the test class is defined in this source file, its moc output must be included after it.
QTEST_MAIN(HauptfensterTest)
#include "hauptfenster_test.moc"
