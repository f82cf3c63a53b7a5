// What the window remembers between starts, in a settings file of the test's own (never the
// user's): window, dialog folders, term-list set, CSV parameters and the inputs of the last
// check; a first start looks as without settings, and unusable values give the defaults.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "gui_testhilfen.h"
#include "radio_gruppe.h"
#include "run/pruefung.h"
#include "testhilfen.h"
#include "velaskant_csvparams.h"

using vk::gui::TCSVForm;
using vk::gui::test::BeimNaechstenModal;
using vk::gui::test::TestFenster;

namespace {

class Einstellungsdatei {
 public:
  [[nodiscard]] std::unique_ptr<QSettings> Speicher() const {
    return std::make_unique<QSettings>(mPfad, QSettings::IniFormat);
  }
  [[nodiscard]] std::unique_ptr<TestFenster> Fenster() const {
    return std::make_unique<TestFenster>(&vk::run::PruefeDokumentation, Speicher());
  }

 private:
  vk::test::TempVerzeichnis mTemp;
  QString mPfad = QString::fromStdString(mTemp.Datei("velaskanter.ini"));
};

/// Presses "Prüfen" on inputs that name no existing file and closes the error box.
bool PruefeOhneDateien(const TestFenster& f) {
  auto box =
      BeimNaechstenModal<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); });
  return f.Pruefe() && box->Gesehen;
}

}  // namespace

class EinstellungenTest : public QObject {
  Q_OBJECT

 private slots:
  void ErsterStartWieOhneEinstellungen() {
    Einstellungsdatei datei;
    const auto mit = datei.Fenster();
    TestFenster ohne({});
    QCOMPARE((*mit)->size(), ohne->size());
    QCOMPARE((*mit)->pos(), ohne->pos());
    QCOMPARE((*mit)->ListenWahl->Index(), 1);
    QVERIFY((*mit)->CSVParameter() == vk::csv::CSVParamRec());
    for (QLineEdit* edit : (*mit)->Eingabefelder()) QVERIFY(edit->text().isEmpty());
    // Nothing is written until something changes.
    QVERIFY(datei.Speicher()->allKeys().isEmpty());
  }

  void AllesKommtWieder() {
    Einstellungsdatei datei;
    // Paths with what a settings file must keep apart: commas, quotes, "=", umlauts, blanks.
    const QStringList eingaben = {"/grabung, 2023/Stellen \"alt\".csv",
                                  "/grabung/Fotoliste=neu.csv",
                                  "/grabung/Fotos; Teil 1",
                                  "",
                                  "C:\\Grabung\\Fundabbildungen.csv",
                                  "/grabung/Fundfotos",
                                  "/grabung/Zeichenblätter.csv",
                                  " /grabung/Zbl ",
                                  "/grabung/[karten].csv",
                                  "/grabung/Karten#1"};
    vk::csv::CSVParamRec parameter;
    {
      const auto f = datei.Fenster();
      TestFenster& fenster = *f;
      QTest::mouseClick(fenster->ListenWahl->Knopf(0), Qt::LeftButton, {},
                        QPoint(6, fenster->ListenWahl->Knopf(0)->height() / 2));
      BeimNaechstenModal<TCSVForm>([](TCSVForm* dialog) {
        dialog->FieldSeparation->SetzeIndex(2);
        QTest::keyClicks(dialog->AnderesTrennzeichen, ",");
        dialog->FieldDelimiter->SetzeIndex(2);
        dialog->AndereFeldbegrenzung->setText(QStringLiteral("€"));
        dialog->DelimitFieldSelection->SetzeIndex(1);
        dialog->FieldNamesFirstCheck->setChecked(false);
        QTest::mouseClick(dialog->OKSchalter, Qt::LeftButton);
      });
      QTest::mouseClick(fenster->CSVSchalter, Qt::LeftButton);
      parameter = fenster->CSVParameter();
      QCOMPARE(parameter.Trennzeichen, std::string(","));
      QCOMPARE(parameter.Feldbegrenzung, std::string("\x80"));
      QCOMPARE(parameter.BegrenzungAlleFelder, std::string("\x80"));

      // The folder of a picked file for its row's dialog; a cancelled dialog keeps nothing.
      fenster.Dialoge->Antworten = {"/grabung/listen/Fotoliste.csv", "/grabung/Fotos/bild.jpg",
                                    QString()};
      QTest::mouseClick(fenster->FotodateiWahl, Qt::LeftButton);
      QTest::mouseClick(fenster->FotoverzWahl, Qt::LeftButton);
      QTest::mouseClick(fenster->StellendateiWahl, Qt::LeftButton);

      // The inputs count when a check starts, whatever comes of it.
      for (int i = 0; i < 10; ++i) fenster->Eingabefelder()[i]->setText(eingaben[i]);
      QVERIFY(PruefeOhneDateien(fenster));
      fenster->Eingabefelder()[0]->setText(QStringLiteral("nach der Prüfung getippt"));

      fenster->show();
      QVERIFY(QTest::qWaitForWindowExposed(fenster.Form.get()));
      fenster->resize(900, 700);
      QTRY_COMPARE(fenster->size(), QSize(900, 700));
      QVERIFY(fenster->close());
    }

    const auto f = datei.Fenster();
    TestFenster& fenster = *f;
    QCOMPARE(fenster->size(), QSize(900, 700));
    QCOMPARE(fenster->ListenWahl->Index(), 0);
    QVERIFY(fenster->CSVParameter() == parameter);
    for (int i = 0; i < 10; ++i) QCOMPARE(fenster->Eingabefelder()[i]->text(), eingaben[i]);

    // Each dialog opens in its own last folder; one never used opens where it opens.
    QTest::mouseClick(fenster->FotodateiWahl, Qt::LeftButton);
    QTest::mouseClick(fenster->FotoverzWahl, Qt::LeftButton);
    QTest::mouseClick(fenster->StellendateiWahl, Qt::LeftButton);
    QCOMPARE(fenster.Dialoge->Aufrufe.size(), 3);
    // (On Windows such a path lies on the current drive.)
    QCOMPARE(fenster.Dialoge->Aufrufe[0].Angaben.Verzeichnis,
             QFileInfo(QStringLiteral("/grabung/listen/Fotoliste.csv")).absolutePath());
    QCOMPARE(fenster.Dialoge->Aufrufe[1].Angaben.Verzeichnis,
             QFileInfo(QStringLiteral("/grabung/Fotos/bild.jpg")).absolutePath());
    QCOMPARE(fenster.Dialoge->Aufrufe[2].Angaben.Verzeichnis, QString());

    // "Leeren" empties the restored inputs as ever; set and parameters stay.
    QTest::mouseClick(fenster->LeerenSchalter, Qt::LeftButton);
    for (QLineEdit* edit : fenster->Eingabefelder()) QVERIFY(edit->text().isEmpty());
    QCOMPARE(fenster->ListenWahl->Index(), 0);
  }

  void UnbrauchbareWerteGebenDieVoreinstellung() {
    const struct {
      const char* Schluessel;
      QVariant Wert;
    } faelle[] = {
        {"CSV/Trennzeichen", QStringLiteral("ab")},        // more than one character
        {"CSV/Trennzeichen", QStringLiteral("→")},         // no Windows-1252 form
        {"CSV/Feldbegrenzung", QStringList{"a", "b"}},     // a list
        {"CSV/AlleFelder", QStringLiteral("vielleicht")},  // no truth value
        {"CSV/FeldnamenInErsterZeile", QVariant()},        // missing
    };
    for (const auto& fall : faelle) {
      Einstellungsdatei datei;
      {
        auto speicher = datei.Speicher();
        speicher->setValue("CSV/Trennzeichen", "\t");
        speicher->setValue("CSV/Feldbegrenzung", "'");
        speicher->setValue("CSV/AlleFelder", "true");
        speicher->setValue("CSV/FeldnamenInErsterZeile", "false");
        speicher->setValue("Begriffslisten", "Unsinn");
        speicher->setValue("Fenster/Geometrie", QByteArray("kaputt"));
        speicher->setValue("Eingaben/FotodateiEdit", QStringList{"a", "b"});
        if (fall.Wert.isValid()) {
          speicher->setValue(fall.Schluessel, fall.Wert);
        } else {
          speicher->remove(fall.Schluessel);
        }
      }
      const auto f = datei.Fenster();
      QVERIFY2((*f)->CSVParameter() == vk::csv::CSVParamRec(), fall.Schluessel);
      QCOMPARE((*f)->ListenWahl->Index(), 1);
      QCOMPARE((*f)->size(), QSize(842, 647));
      QVERIFY((*f)->FotodateiEdit->text().isEmpty());
    }
  }
};

QTEST_MAIN(EinstellungenTest)
#include "einstellungen_test.moc"
