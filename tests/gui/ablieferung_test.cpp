// A delivery that fills the window's ten rows: a folder or a zip file dropped on the window or
// chosen with "Ablieferung öffnen …", the short account of what was taken, and the check of
// what was taken once "Prüfen" is pressed.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "ablieferung_laden.h"
#include "befund_details.h"
#include "gui_testhilfen.h"
#include "protokoll_anzeige.h"
#include "run/pruefung.h"
#include "testhilfen.h"
#include "zip_bauer.h"

using vk::gui::test::BeimNaechstenModal;
using vk::gui::test::Dateien;
using vk::gui::test::LegeAb;
using vk::gui::test::TestFenster;

namespace {

const QString kBeispiele = QStringLiteral(VK_BEISPIELE);
const QString kGolden = QStringLiteral(VK_GOLDEN);

/// The example's inputs in the order of the rows.
const char* const kNamen[] = {"Stellenkatalog.csv",  "Fotoliste.csv",       "Fotos",
                              "Funde.csv",           "Fundabbildungen.csv", "Fundabbildungen",
                              "Zeichenblaetter.csv", "Zeichenblaetter",     "Stellenkarten.csv",
                              "Stellenkarten"};

struct Fenster : TestFenster {
  Fenster() : TestFenster(&vk::run::PruefeDokumentation) {
    Form->resize(1000, 700);
    Form->show();
    if (!QTest::qWaitForWindowExposed(Form.get())) qFatal("window not shown");
  }

  [[nodiscard]] QStringList Zeilen() const {
    QStringList zeilen;
    for (const QLineEdit* edit : Form->Eingabefelder()) zeilen << edit->text();
    return zeilen;
  }

  /// Drops pfad on the protocol, outside the rows; returns whether the drop was taken.
  bool LegeAufsFenster(const QString& pfad) const {
    std::unique_ptr<QMimeData> daten(Dateien({pfad}));
    return LegeAb(Form.get(), daten.get(),
                  Form->PruefErgebnis->mapTo(Form.get(), Form->PruefErgebnis->rect().center()));
  }
};

/// Waits for the next message box, notes its text and closes it.
struct Nachricht {
  QString Text;
  QString Titel;
  QMessageBox::Icon Art = QMessageBox::NoIcon;
  std::shared_ptr<vk::gui::test::ModalErgebnis> Modal;

  Nachricht() {
    Modal = BeimNaechstenModal<QMessageBox>([this](QMessageBox* box) {
      Text = box->text();
      Titel = box->windowTitle();
      Art = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
  }
  [[nodiscard]] bool Gesehen() const {
    return QTest::qWaitFor([this] { return Modal->Gesehen; });
  }
};

QStringList ErwartetesProtokoll(const QString& datei) {
  QFile erwartet(datei);
  if (!erwartet.open(QIODevice::ReadOnly)) qFatal("no expected protocol %s", qPrintable(datei));
  QString text = QString::fromUtf8(erwartet.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

/// A zip file of every file below verzeichnis, under the folder name wurzel.
std::string ZipVon(const QString& verzeichnis, const QString& wurzel) {
  std::vector<vk::test::ZipEintrag> eintraege;
  QDirIterator it(verzeichnis, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString pfad = it.next();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(pfad));
    vk::test::ZipEintrag eintrag;
    eintrag.Name =
        (wurzel + QLatin1Char('/') + QDir(verzeichnis).relativeFilePath(pfad)).toStdString();
    eintrag.Daten = datei.readAll().toStdString();
    eintraege.push_back(std::move(eintrag));
  }
  return vk::test::BaueZip(eintraege);
}

}  // namespace

class AblieferungTest : public QObject {
  Q_OBJECT

 private slots:
  void OrdnerAufsFensterFuelltDieZeilen() {
    Fenster f;
    const QString ordner = kBeispiele + QStringLiteral("/fehlerfrei");
    Nachricht nachricht;
    QVERIFY(f.LegeAufsFenster(ordner));
    QVERIFY(nachricht.Gesehen());
    QCOMPARE(nachricht.Titel, QStringLiteral("Ablieferung"));
    QCOMPARE(nachricht.Art, QMessageBox::Information);
    QStringList erwartet;
    for (const char* name : kNamen) {
      erwartet << QDir::toNativeSeparators(ordner + QLatin1Char('/') + QLatin1String(name));
    }
    QCOMPARE(f.Zeilen(), erwartet);
    // The account names each row with what it got, and that nothing was checked yet.
    const QStringList zeilen = nachricht.Text.split(QLatin1Char('\n'));
    QCOMPARE(zeilen.front(),
             QStringLiteral("Ablieferung ") + QDir::toNativeSeparators(ordner) + QLatin1Char(':'));
    QVERIFY(zeilen.contains(QStringLiteral("  Stellenkatalog: ") + erwartet[0] +
                            QStringLiteral(" (Kopfzeile eines Stellenkatalogs)")));
    QCOMPARE(zeilen.back(), QStringLiteral("Geprüft wird erst mit „Prüfen“."));
    QCOMPARE(f->PruefErgebnis->Anzahl(), std::size_t(0));
    QVERIFY(!f->SpeichernSchalter->isEnabled());

    QVERIFY(f.Pruefe());
    QCOMPARE(f.Anzeige(), ErwartetesProtokoll(ordner + QStringLiteral("/erwartet.stdout")));
  }

  void ZipUeberDenSchalter() {
    // "Ablieferung öffnen …" with a zip file: the rows name its files by the zip file, the
    // check reads them unpacked, and the protocol is the command line's for that delivery.
    Fenster f;
    const QString fall = kGolden + QStringLiteral("/ablieferung_zip");
    const QString zip = QDir::toNativeSeparators(fall + QStringLiteral("/NW 2023-1047.zip"));
    f.Dialoge->Antworten << zip;
    Nachricht nachricht;
    QTest::mouseClick(f->AblieferungSchalter, Qt::LeftButton);
    QVERIFY(nachricht.Gesehen());
    QCOMPARE(f.Dialoge->Aufrufe.size(), 1);
    QVERIFY(!f.Dialoge->Aufrufe.front().Speichern);
    QVERIFY(f.Dialoge->Aufrufe.front().Angaben.Filter.startsWith(QStringLiteral("Zip-Datei")));
    const QString innen = zip + QDir::toNativeSeparators(QStringLiteral("/Lieferung NW 2023-1047"));
    QCOMPARE(f->StellenDateiEdit->text(),
             innen + QDir::toNativeSeparators(QStringLiteral("/Listen/Stellenkatalog.csv")));
    QCOMPARE(f->StkrtVerzEdit->text(),
             innen + QDir::toNativeSeparators(QStringLiteral("/Dokumente/Stellenkarten")));
    QVERIFY(nachricht.Text.startsWith(QStringLiteral("Ablieferung ") + zip + QLatin1Char(':')));

    QVERIFY(f.Pruefe());
    QCOMPARE(f.Anzeige(), ErwartetesProtokoll(fall + QStringLiteral("/erwartet.stdout")));

    // Cancelling the dialog changes nothing; the access key opens it too.
    f.Dialoge->Antworten << QString();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
    QTest::keyClick(f.Form.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(f.Dialoge->Aufrufe.size(), 2);
    QCOMPARE(f->StellenDateiEdit->text(),
             innen + QDir::toNativeSeparators(QStringLiteral("/Listen/Stellenkatalog.csv")));
    QVERIFY(f->SpeichernSchalter->isEnabled());
  }

  void ZipAusDenGemerktenZeilen() {
    // The next start restores rows that name files of a zip file; "Prüfen" unpacks it again.
    vk::test::TempVerzeichnis temp;
    const QString ini = QString::fromStdString(temp.Datei("velaskanter.ini"));
    const QString fall = kGolden + QStringLiteral("/ablieferung_zip");
    const QString zip = QDir::toNativeSeparators(fall + QStringLiteral("/NW 2023-1047.zip"));
    QStringList zeilen;
    {
      TestFenster f(&vk::run::PruefeDokumentation,
                    std::make_unique<QSettings>(ini, QSettings::IniFormat));
      f->show();
      Nachricht nachricht;
      QVERIFY(f->isVisible());
      std::unique_ptr<QMimeData> daten(Dateien({zip}));
      QVERIFY(LegeAb(f.Form.get(), daten.get(),
                     f->PruefErgebnis->mapTo(f.Form.get(), f->PruefErgebnis->rect().center())));
      QVERIFY(nachricht.Gesehen());
      QVERIFY(f.Pruefe());
      for (const QLineEdit* edit : f->Eingabefelder()) zeilen << edit->text();
      f->close();
    }
    TestFenster f(&vk::run::PruefeDokumentation,
                  std::make_unique<QSettings>(ini, QSettings::IniFormat));
    QStringList wieder;
    for (const QLineEdit* edit : f->Eingabefelder()) wieder << edit->text();
    QCOMPARE(wieder, zeilen);
    QVERIFY(f.Pruefe());
    QCOMPARE(f.Anzeige(), ErwartetesProtokoll(fall + QStringLiteral("/erwartet.stdout")));
    QCOMPARE(vk::gui::ZipDateiIn(zeilen.front()), zip);
    QCOMPARE(vk::gui::ZipDateiIn(zip), QString());
    QCOMPARE(vk::gui::ZipDateiIn(kBeispiele + QStringLiteral("/fehlerfrei/Funde.csv")), QString());
  }

  void FundeEinerZipDateiFuehrenZuIhrerDatei() {
    // A faulty delivery as a zip file dropped on the window: its findings name the zip file,
    // and their details open the unpacked file, which lives until the rows are emptied.
    vk::test::TempVerzeichnis temp;
    const QString zip = QString::fromStdString(temp.Schreibe(
        "Lieferung.zip",
        ZipVon(kBeispiele + QStringLiteral("/fehlerhaft"), QStringLiteral("fehlerhaft"))));
    Fenster f;
    Nachricht nachricht;
    QVERIFY(f.LegeAufsFenster(zip));
    QVERIFY(nachricht.Gesehen());
    QVERIFY(f.Pruefe());
    const QString funde = zip + QDir::toNativeSeparators(QStringLiteral("/fehlerhaft/Funde.csv"));
    QVERIFY(f.Anzeige().contains(QStringLiteral("Fehlerprotokoll für Datei ") + funde));
    QVERIFY(
        f->OeffneDetails(f.ZeileMit("Material-Begriff Keramic nicht in ZOR-Liste verzeichnet.")));
    const vk::gui::Befundinhalt inhalt = f->Details->Inhalt();
    QCOMPARE(inhalt.Datei, funde);
    QVERIFY2(QFileInfo(inhalt.DateiPfad).isFile(), qPrintable(inhalt.DateiPfad));
    QVERIFY(!inhalt.DateiPfad.startsWith(zip));

    QTest::mouseClick(f->LeerenSchalter, Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(inhalt.DateiPfad));
  }

  void WasKeineAblieferungIst() {
    // A broken zip file and a folder without any main file: a message, and the rows as they
    // were; a file that is no zip file, dropped beside the rows, is not taken.
    vk::test::TempVerzeichnis temp;
    const QString kaputt = QString::fromStdString(temp.Schreibe("kaputt.zip", "PK-nicht"));
    const QString leer = QString::fromStdString(temp.Unterverzeichnis("leer"));
    const QString liste = QString::fromStdString(temp.Schreibe("liste.csv", "a;b"));
    Fenster f;
    f->FotodateiEdit->setText(QStringLiteral("bleibt.csv"));
    {
      Nachricht nachricht;
      QVERIFY(f.LegeAufsFenster(kaputt));
      QVERIFY(nachricht.Gesehen());
      QCOMPARE(nachricht.Art, QMessageBox::Critical);
      QCOMPARE(nachricht.Text, QStringLiteral("Die Ablieferung ") +
                                   QDir::toNativeSeparators(kaputt) +
                                   QStringLiteral(" ist keine lesbare Zip-Datei."));
    }
    {
      Nachricht nachricht;
      QVERIFY(f.LegeAufsFenster(leer));
      QVERIFY(nachricht.Gesehen());
      QVERIFY2(nachricht.Text.endsWith(QStringLiteral("Keine Hauptdatei gefunden (Stellenkatalog, "
                                                      "Fotoliste, Fund-/Probedaten oder Liste der "
                                                      "Fundabbildungen).")),
               qPrintable(nachricht.Text));
    }
    QCOMPARE(f->FotodateiEdit->text(), QStringLiteral("bleibt.csv"));
    QVERIFY(!f.LegeAufsFenster(liste));
  }

  void PfadeInDerZipDatei() {
    // Only a whole folder is replaced, never the beginning of a longer name.
    const struct {
      const char* Pfad;
      const char* Verzeichnis;
      bool Darin;
    } faelle[] = {
        {"/a/b", "/a/b", true},    {"/a/b/c.csv", "/a/b", true}, {"/a/bc/d.csv", "/a/b", false},
        {"/a/bc", "/a/b/", false}, {"/a/b/c", "/a/b/", true},    {"C:\\a\\b\\c", "C:\\a\\b", true},
        {"/a", "", false}};
    for (const auto& fall : faelle) {
      QCOMPARE(vk::gui::LiegtIn(fall.Pfad, fall.Verzeichnis), fall.Darin);
    }
  }
};

QTEST_MAIN(AblieferungTest)
#include "ablieferung_test.moc"
