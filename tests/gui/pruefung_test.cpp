// The main window with the real check run: a full check through "Prüfen", refused and ended
// runs with their error boxes, the run off the event thread, and saving the protocol.
#include "run/pruefung.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "gui_testhilfen.h"
#include "platform/fehler.h"
#include "protokoll_anzeige.h"
#include "radio_gruppe.h"
#include "testhilfen.h"
#include "text/ansi.h"
#include "velaskant_csvparams.h"
#include "velaskant_haupt.h"

using vk::gui::TPruefHauptForm;
using vk::gui::test::BeimNaechstenModal;
using vk::gui::test::TestDialoge;

namespace {

// VK_BEISPIELE has to be defined as a string literal, because QStringLiteral builds its data at
// compile time. The examples are subdirectories of it.
const QString kBeispiele = QStringLiteral(VK_BEISPIELE);

/// A window with test dialogs and the given check run (the real one unless a test slows it).
struct Fenster : vk::gui::test::TestFenster {
  // A test that passes its own function gets it called in place of the real check, with the order,
  // the settings and the observer. LaufSperrtFensterUndZeigtFortschritt wraps the real check this
  // way.
  explicit Fenster(TPruefHauptForm::PruefFunktion pruefe = &vk::run::PruefeDokumentation)
      : TestFenster(std::move(pruefe)) {}
};

/// Fills the window from an example and returns its expected protocol.
QStringList FuelleAusBeispiel(const Fenster& f, const QString& beispiel) {
  return vk::gui::test::FuelleAusBeispiel(f.Form.get(), kBeispiele + QLatin1Char('/') + beispiel);
}

// Opened without QIODevice::Text, so CR LF reaches the comparison unchanged on Windows too. A file
// that cannot be opened gives empty bytes, just like an empty file; comparing with a non-empty
// protocol still fails then.
QByteArray LiesDatei(const QString& pfad) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) return {};
  return datei.readAll();
}

/// The saved form of a protocol: Windows-1252, every line ended by CR LF.
QByteArray Gespeichert(const QStringList& zeilen) {
  // The last line gets its line end too: {"a", "b"} becomes "a\r\nb\r\n", and an empty list stays
  // empty.
  QByteArray bytes;
  for (const QString& zeile : zeilen) {
    // The text goes from QString to UTF-8 and from there to Windows-1252, so "ü" shrinks from the
    // two bytes C3 BC to the single byte FC.
    bytes += QByteArray::fromStdString(vk::text::Utf8NachAnsi(zeile.toStdString()));
    bytes += "\r\n";
  }
  return bytes;
}

/// Holds a run at its first file until it is opened; opens itself when it goes, so that a
/// failed test never leaves the window waiting for its thread.
class Schranke {
 public:
  ~Schranke() { Oeffne(); }
  void Oeffne() {
    const std::lock_guard sperre(mMutex);
    // Set under the mutex, so a thread that has just found the barrier closed cannot miss the
    // notification before it sleeps. Nothing resets the flag: once open, later calls of Warte
    // return at once.
    mOffen = true;
    mBedingung.notify_all();
  }
  void Warte() {
    std::unique_lock sperre(mMutex);
    // The condition covers both a barrier opened before the wait and a wake-up without
    // notification.
    mBedingung.wait(sperre, [this] { return mOffen; });
  }

 private:
  std::mutex mMutex;
  std::condition_variable mBedingung;
  bool mOffen = false;
};

/// Passes the run's progress on and then waits at the barrier.
class GebremsterBeobachter : public vk::run::PruefBeobachter {
 public:
  GebremsterBeobachter(vk::run::PruefBeobachter* weiter, Schranke& schranke)
      : mWeiter(weiter), mSchranke(schranke) {}
  void DateiBeginnt(std::string_view beschreibung, std::string_view pfad) override {
    // The message is passed on before the wait. In the other order the window would hear of the
    // first file only after the barrier opens, and a test could not see the progress of a held
    // run.
    if (mWeiter != nullptr) mWeiter->DateiBeginnt(beschreibung, pfad);
    mSchranke.Warte();
  }

 private:
  // Neither the observer nor the barrier is owned; both must outlive this object. The observer may
  // be null, the barrier may not.
  vk::run::PruefBeobachter* mWeiter;
  Schranke& mSchranke;
};

}  // namespace

// Each test builds its own window, fills it, runs the check through Pruefe() and then reads the
// widgets. Where a modal box or dialog is expected, its handler is set up with BeimNaechstenModal
// before the action that opens it, because a modal box holds up the caller until it is closed.
// Gesehen then shows that the box really appeared.
class PruefungTest : public QObject {
  Q_OBJECT

 private slots:
  void VollePruefungZeigtProtokoll_data() {
    QTest::addColumn<QString>("beispiel");
    QTest::newRow("fehlerfrei") << "fehlerfrei";
    QTest::newRow("fehlerhaft") << "fehlerhaft";
  }
  void VollePruefungZeigtProtokoll() {
    QFETCH(QString, beispiel);
    Fenster f;
    const QStringList erwartet = FuelleAusBeispiel(f, beispiel);
    QVERIFY(!f->SpeichernSchalter->isEnabled());
    QVERIFY(f.Pruefe());
    QCOMPARE(f.Anzeige(), erwartet);
    QVERIFY(f->SpeichernSchalter->isEnabled());
    QVERIFY(f->PruefenSchalter->isEnabled());
    QVERIFY(f->StellenDateiEdit->isEnabled());
    // An override cursor applies to the whole application, so one left behind would outlast the
    // run.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // isHidden() asks for the bar's own state. The window is not shown here, so isVisible() would
    // be false in any case and prove nothing.
    QVERIFY(f->FortschrittsBalken->isHidden());
    // On a real display the window with its protocol can be kept as a picture (the Windows
    // build under Wine does so): VELASKANTER_TESTBILD names the PNG of the faulty example.
    const QString bild = qEnvironmentVariable("VELASKANTER_TESTBILD");
    // Without the variable nothing is shown or written, so the test does not depend on a real
    // display.
    if (!bild.isEmpty() && beispiel == QStringLiteral("fehlerhaft")) {
      f->show();
      QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));
      QVERIFY(f->grab().save(bild, "PNG"));
    }
  }

  void AbgelehnterAuftragZeigtMeldung() {
    Fenster f;
    FuelleAusBeispiel(f, "fehlerfrei");
    // A successful run comes first, so that there is a result to lose. Otherwise the empty display
    // and the disabled button below would prove nothing.
    QVERIFY(f.Pruefe());
    QVERIFY(f->SpeichernSchalter->isEnabled());

    // Find data with "Richtlinien 2011": refused. The shown result is gone before the box.
    f->ListenWahl->SetzeIndex(0);
    QString meldung;
    // Both start values are the opposite of what is expected, so the comparisons below fail if the
    // handler did not run.
    int zeilenBeimMelden = -1;
    bool speichernBeimMelden = true;
    auto box = BeimNaechstenModal<QMessageBox>([&](QMessageBox* b) {
      // The state is read while the box is still open; reading it after Pruefe() would not show
      // whether the display was emptied before or after the message.
      meldung = b->text();
      zeilenBeimMelden = f->PruefErgebnis->model()->rowCount();
      speichernBeimMelden = f->SpeichernSchalter->isEnabled();
      QCOMPARE(b->textFormat(), Qt::PlainText);
      b->button(QMessageBox::Ok)->click();
    });
    // Pruefe() returns true for a refused order as well, so it does not tell whether a protocol
    // came out; the display and "Speichern" do.
    QVERIFY(f.Pruefe());
    QVERIFY(box->Gesehen);
    QCOMPARE(meldung,
             QStringLiteral("Test von Fund-/Probedaten nur mit Option ZOR-Begriffe möglich."));
    QCOMPARE(zeilenBeimMelden, 0);
    QVERIFY(!speichernBeimMelden);
    QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
    QVERIFY(!f->SpeichernSchalter->isEnabled());

    // Nothing named: the first message, with its line break.
    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    // The handler for the second box takes the place of the first one. meldung still holds the
    // earlier text, so the comparison below also shows that it was replaced.
    box = BeimNaechstenModal<QMessageBox>([&](QMessageBox* b) {
      meldung = b->text();
      b->button(QMessageBox::Ok)->click();
    });
    QVERIFY(f.Pruefe());
    QVERIFY(box->Gesehen);
    QCOMPARE(meldung, QStringLiteral("Bitte geben Sie mindestens einen Hauptdateinamen ein.\n"
                                     "Hauptdateien: Stellenkatalog, Fotoliste, Fund-/Probedaten, "
                                     "Liste der Fundabbildungen"));
  }

  void FehlendeDateiBeendetLaufOhneProtokoll() {
    Fenster f;
    FuelleAusBeispiel(f, "fehlerfrei");
    // The name does not exist, and its umlaut has to come through the run and back into the
    // message unchanged.
    f->FotodateiEdit->setText(QStringLiteral("Fotolüste.csv"));
    QString meldung;
    bool zeigerNormal = false;
    auto box = BeimNaechstenModal<QMessageBox>([&](QMessageBox* b) {
      meldung = b->text();
      // The wait cursor must be gone before the box opens, or it would hang over the button the
      // user has to click.
      zeigerNormal = QApplication::overrideCursor() == nullptr;
      b->button(QMessageBox::Ok)->click();
    });
    QVERIFY(f.Pruefe());
    QVERIFY(box->Gesehen);
    QCOMPARE(meldung, QStringLiteral("Fotolüste.csv - Datei lässt sich nicht öffnen"));
    QVERIFY(zeigerNormal);
    QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
    QVERIFY(!f->SpeichernSchalter->isEnabled());
    QVERIFY(f->PruefenSchalter->isEnabled());
  }

  void WahlLoeschtErgebnisEingabeNicht() {
    Fenster f;
    const QStringList erwartet = FuelleAusBeispiel(f, "fehlerhaft");
    QVERIFY(f.Pruefe());
    QCOMPARE(f.Anzeige(), erwartet);

    // Typing and cancelled dialogs leave the result shown.
    QTest::keyClicks(f->StellenDateiEdit, "x");
    QTest::keyClick(f->StellenDateiEdit, Qt::Key_Backspace);
    // An empty answer stands for a cancelled dialog; there is one for each of the two clicks. The
    // count of calls below shows that both dialogs were really opened, without which an unchanged
    // display would mean little.
    f.Dialoge->Antworten = {QString(), QString()};
    QTest::mouseClick(f->StellendateiWahl, Qt::LeftButton);
    QTest::mouseClick(f->FotoverzWahl, Qt::LeftButton);
    QCOMPARE(f.Dialoge->Aufrufe.size(), 2);
    QCOMPARE(f.Anzeige(), erwartet);
    QVERIFY(f->SpeichernSchalter->isEnabled());

    // A picked file empties the display and disables "Speichern"; so does a directory.
    const struct {
      QPushButton* Knopf;
      QString Antwort;
    } wahlen[] = {{f->FunddatWahl, kBeispiele + "/fehlerhaft/Funde.csv"},
                  {f->ZblverzWahl, kBeispiele + "/fehlerhaft/Zeichenblaetter/x.tif"}};
    for (const auto& wahl : wahlen) {
      // Picking a file empties the display, so each round needs a fresh result before it can show
      // that the next pick removes it.
      QVERIFY(f.Pruefe());
      QVERIFY(f->SpeichernSchalter->isEnabled());
      f.Dialoge->Antworten = {wahl.Antwort};
      QTest::mouseClick(wahl.Knopf, Qt::LeftButton);
      QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
      QVERIFY(!f->SpeichernSchalter->isEnabled());
    }

    // "Leeren" as well.
    f->FunddatenEdit->setText(QStringLiteral("Funde.csv"));
    f->ZblVerzEdit->setText(QStringLiteral("Zeichenblaetter"));
    QVERIFY(f.Pruefe());
    QVERIFY(f->SpeichernSchalter->isEnabled());
    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
    QVERIFY(!f->SpeichernSchalter->isEnabled());
  }

  void LaufSperrtFensterUndZeigtFortschritt() {
    auto schranke = std::make_shared<Schranke>();
    Fenster f([schranke](const vk::run::PruefAuftragRec& auftrag,
                         const vk::run::Laufeinstellungen& einstellungen,
                         vk::run::PruefBeobachter* beobachter) {
      // The wrapper lives on the stack of the call that runs the check, so it lasts exactly as
      // long as the run that reports to it.
      GebremsterBeobachter gebremst(beobachter, *schranke);
      return vk::run::PruefeDokumentation(auftrag, einstellungen, &gebremst);
    });
    const QStringList erwartet = FuelleAusBeispiel(f, "fehlerfrei");
    // The window has to be shown, since closing it and finding it still visible is part of the
    // test.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.get()));

    // Set up before the click, so that the end of the run cannot be missed.
    QSignalSpy ende(f.Form.get(), &TPruefHauptForm::PruefungBeendet);
    QTest::mouseClick(f->PruefenSchalter, Qt::LeftButton);
    // The run reports from another thread, so the comparison is repeated while events are
    // processed. Once it holds, the run is at the barrier in its first file, and the checks up to
    // Oeffne() see a steady state.
    QTRY_COMPARE(f->FortschrittsAnzeige->toolTip(),
                 QStringLiteral("Prüfe Stellenkatalog: Stellenkatalog.csv"));
    QVERIFY(f->PrueftGerade());
    QVERIFY(!f->FortschrittsBalken->isHidden());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The list type is spelled out because the pointers belong to different widget classes and no
    // common type could be deduced. On failure the object name tells which widget was still
    // enabled.
    for (QWidget* eingabe : std::initializer_list<QWidget*>{
             f->StellenDateiEdit, f->StkrtVerzEdit, f->StellendateiWahl, f->ListenWahl,
             f->CSVSchalter, f->PruefenSchalter, f->LeerenSchalter}) {
      QVERIFY2(!eingabe->isEnabled(), qPrintable(eingabe->objectName()));
    }
    QVERIFY(f->InfoSchalter->isEnabled());
    // "Abbruch" stays: it stops the run.
    QVERIFY(f->AbbruchSchalter->isEnabled());
    QCOMPARE(f->AbbruchSchalter->toolTip(), QStringLiteral("Laufende Prüfung abbrechen"));
    // Closing the window waits for the run.
    QVERIFY(!f->close());
    QVERIFY(f->isVisible());

    // wait() counts only signals that arrive while it runs, and it processes the events that bring
    // the end of the run back to this thread. So nothing that processes events may stand between
    // these two lines. The limit is 60000 ms, one minute.
    schranke->Oeffne();
    QVERIFY(ende.wait(60000));
    QCOMPARE(ende.count(), 1);
    QCOMPARE(f.Anzeige(), erwartet);
    QVERIFY(f->SpeichernSchalter->isEnabled());
    QVERIFY(f->StellenDateiEdit->isEnabled());
    QVERIFY(f->PruefenSchalter->isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(f->FortschrittsBalken->isHidden());
    QVERIFY(f->FortschrittsAnzeige->text().isEmpty());
  }

  void CSVEinstellungenGeltenFuerDiePruefung() {
    vk::test::TempVerzeichnis temp;
    // Heading and data row have six fields each, separated by tabs and without any semicolon. The
    // separator setting alone decides whether the check finds six fields or one.
    const auto liste = temp.Schreibe(
        "fotos.csv", vk::test::CrLf({"Aktivitaet\tStellennr\tPosnr\tFotograf\tFotodatum\tKommentar",
                                     "NW 2023/1047\t1\t1\tAnna Schmidt\t12.06.2023\tPlanum 1"}));
    Fenster f;
    f->FotodateiEdit->setText(QString::fromStdString(liste));
    // Split at ";", the tab-separated row is a single field.
    QVERIFY(f.Pruefe());
    QVERIFY2(f.Anzeige().contains(QStringLiteral(
                 "Mindestens 6 Felder pro csv-Zeile erwartet. Zeilenumbruch in Kommentarfeld?")),
             qPrintable(f.Anzeige().join('|')));

    auto dialog = BeimNaechstenModal<vk::gui::TCSVForm>([](vk::gui::TCSVForm* offen) {
      QRadioButton* tab = offen->FieldSeparation->Knopf(1);
      // The click goes 6 pixels from the left edge at half height, onto the round indicator. The
      // default is the centre of the widget, which in a wide button can lie outside the area that
      // reacts to clicks.
      QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(6, tab->height() / 2));
      QTest::mouseClick(offen->OKSchalter, Qt::LeftButton);
    });
    QTest::mouseClick(f->CSVSchalter, Qt::LeftButton);
    QVERIFY(dialog->Gesehen);
    QCOMPARE(f->CSVParameter().Trennzeichen, std::string("\t"));
    // Same window and same file as before; only the separator has changed, so the different result
    // comes from the setting.
    QVERIFY(f.Pruefe());
    // value(0) gives an empty string for an empty list, so a missing protocol fails the comparison
    // instead of stopping the program.
    QCOMPARE(f.Anzeige().value(0), QStringLiteral("Keine Fehler gefunden"));
  }

  void Speichern() {
    vk::test::TempVerzeichnis temp;
    const QString ziel = QString::fromStdString(temp.Pfad().string());
    Fenster f;
    const QStringList erwartet = FuelleAusBeispiel(f, "fehlerhaft");
    QVERIFY(f.Pruefe());

    // A name without extension gets ".txt"; the dialog first offers "*.txt", then the last name.
    f.Dialoge->Antworten = {ziel + "/protokoll", ziel + "/protokoll.log", QString()};
    for (int i = 0; i < 3; ++i) QTest::mouseClick(f->SpeichernSchalter, Qt::LeftButton);
    QCOMPARE(f.Dialoge->Aufrufe.size(), 3);
    for (const auto& aufruf : f.Dialoge->Aufrufe) {
      QVERIFY(aufruf.Speichern);
      QCOMPARE(aufruf.Angaben.Titel, QStringLiteral("Prüfergebnis speichern"));
      QCOMPARE(aufruf.Angaben.Filter, QStringLiteral("ANSI Text-Datei (*.txt)"));
      QCOMPARE(aufruf.Angaben.Endung, QStringLiteral("txt"));
    }
    QCOMPARE(f.Dialoge->Aufrufe[0].Angaben.Dateiname, QStringLiteral("*.txt"));
    // The name is offered again as it was picked, without the added ".txt", and with the
    // separators of the system.
    QCOMPARE(f.Dialoge->Aufrufe[1].Angaben.Dateiname,
             QDir::toNativeSeparators(ziel + "/protokoll"));
    QCOMPARE(f.Dialoge->Aufrufe[2].Angaben.Dateiname,
             QDir::toNativeSeparators(ziel + "/protokoll.log"));
    QCOMPARE(LiesDatei(ziel + "/protokoll.txt"), Gespeichert(erwartet));
    QCOMPARE(LiesDatei(ziel + "/protokoll.log"), Gespeichert(erwartet));
    QVERIFY(!QFile::exists(ziel + "/protokoll"));
    // Exactly the two saved files exist: the cancelled dialog wrote nothing and no auxiliary file
    // was left behind.
    QCOMPARE(QDir(ziel).entryList(QDir::Files).size(), 2);

    // Writing fails: the system's reason in an error box; display and "Speichern" stay.
    const QString fehlt = ziel + "/fehlt/protokoll.txt";
    f.Dialoge->Antworten = {fehlt};
    QString meldung;
    auto box = BeimNaechstenModal<QMessageBox>([&](QMessageBox* b) {
      meldung = b->text();
      b->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(f->SpeichernSchalter, Qt::LeftButton);
    QVERIFY(box->Gesehen);
    QVERIFY2(meldung.contains(QDir::toNativeSeparators(fehlt)), qPrintable(meldung));
    // The expected reason is fetched from the system instead of being written out, so the test
    // does not depend on its language. SystemGrund gives ANSI text, which has to become UTF-8
    // before the comparison.
    QVERIFY2(meldung.endsWith(
                 QString::fromStdString(vk::text::AnsiNachUtf8(vk::platform::SystemGrund(ENOENT)))),
             qPrintable(meldung));
    QCOMPARE(f.Anzeige(), erwartet);
    QVERIFY(f->SpeichernSchalter->isEnabled());
  }

  void FeindlicheDateien() {
    vk::test::TempVerzeichnis temp;
    // The names typed below are relative, so they are looked up in the temporary directory, and
    // the protocol is expected to show them as typed.
    QDir::setCurrent(QString::fromStdString(temp.Pfad().string()));

    // A binary file as catalogue: a protocol with its finding, "Speichern" enabled.
    std::string binaer(65536, '\0');
    // A fixed start value gives the same bytes in every run. The unsigned arithmetic wraps at
    // 2^32, and the top byte is taken because the low bits of such a generator repeat quickly. The
    // first step gives 3554416254, whose top byte is 0xD3.
    std::uint32_t zustand = 12345;
    for (char& c : binaer) {
      zustand = zustand * 1103515245u + 12345u;
      c = static_cast<char>(zustand >> 24);
    }
    temp.Schreibe("binaer.csv", binaer);
    Fenster f;
    f->StellenDateiEdit->setText(QStringLiteral("binaer.csv"));
    QVERIFY(f.Pruefe());
    const QStringList anzeige = f.Anzeige();
    QVERIFY(!anzeige.isEmpty());
    QCOMPARE(anzeige.first(), QStringLiteral("Fehlerprotokoll für Datei binaer.csv"));
    QVERIFY(f->SpeichernSchalter->isEnabled());

    // A FIFO as catalogue: an error box with the system's reason, no protocol, no waiting.
    const vk::test::Leitung fifo(temp, "fifo.csv");
    f->StellenDateiEdit->setText(QString::fromStdString(fifo.Name()));
    QString meldung;
    auto box = BeimNaechstenModal<QMessageBox>([&](QMessageBox* b) {
      meldung = b->text();
      b->button(QMessageBox::Ok)->click();
    });
    QVERIFY(f.Pruefe());
    QVERIFY(box->Gesehen);
    QVERIFY2(meldung.startsWith(QStringLiteral("Datei %1 kann nicht gelesen werden")
                                    .arg(QString::fromStdString(fifo.Name()))),
             qPrintable(meldung));
    QCOMPARE(f->PruefErgebnis->model()->rowCount(), 0);
    QVERIFY(!f->SpeichernSchalter->isEnabled());
    QVERIFY(f->PruefenSchalter->isEnabled());

    // The five bytes Windows-1252 leaves undefined are shown as their control characters and
    // saved back as the same bytes.
    const std::string undefiniert = "\x81\x8D\x8F\x90\x9D";
    // The second row has "x" where the first has a number. That makes it faulty, so the protocol
    // quotes it together with the five bytes.
    temp.Schreibe("fotos.csv",
                  "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar\r\n"
                  "NW 2023/1047;1;1;Anna Schmidt;12.06.2023;Planum " +
                      undefiniert + "\r\nNW 2023/1047;x;1;A B;12.06.2023;" + undefiniert + "\r\n");
    // Without this the FIFO would still be named as catalogue and would end the run before any
    // protocol.
    f->StellenDateiEdit->clear();
    f->FotodateiEdit->setText(QStringLiteral("fotos.csv"));
    QVERIFY(f.Pruefe());
    // Each byte becomes the character with the same number, 0x81 for example U+0081.
    QVERIFY(f.Anzeige().contains(
        QStringLiteral("NW 2023/1047;x;1;A B;12.06.2023;\u0081\u008D\u008F\u0090\u009D")));
    f.Dialoge->Antworten = {QString::fromStdString(temp.Datei("protokoll.txt"))};
    QTest::mouseClick(f->SpeichernSchalter, Qt::LeftButton);
    QVERIFY(
        LiesDatei(QString::fromStdString(temp.Datei("protokoll.txt")))
            .contains(QByteArray::fromStdString(";x;1;A B;12.06.2023;" + undefiniert + "\r\n")));
  }
};

// The tests create widgets, so this main needs a full QApplication, unlike a test of plain
// functions.
QTEST_MAIN(PruefungTest)
#include "pruefung_test.moc"
