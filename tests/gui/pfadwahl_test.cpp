// The filter translation for Qt's file dialog and the directory a picked file names.
#include "pfadwahl.h"

#include <QTest>

#include "platform/dateisystem.h"

using vk::platform::PfadStil;

// Qt Test runs each test slot once per row of the _data slot with the same name. Columns are
// fetched by name and type, so a renamed or retyped column must change in both places.
class PfadwahlTest : public QObject {
  Q_OBJECT

 private slots:
  void FilterInQtForm_data() {
    QTest::addColumn<QString>("paare");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Beschreibung nennt ihr Muster")
        << QStringLiteral(
               "CSV (Trennzeichen-getrennt) (*.csv)|*.csv|MapInfo Interchange "
               "(*.mif)|*.mif")
        << QStringLiteral("CSV (Trennzeichen-getrennt) (*.csv);;MapInfo Interchange (*.mif)");
    QTest::newRow("Beschreibung ohne Muster") << QStringLiteral("Fotos|*.jpg|Alle Dateien|*")
                                              << QStringLiteral("Fotos (*.jpg);;Alle Dateien (*)");
    // A blank after a pattern is dropped, so "*.pdf " still matches the "(*.pdf)" in its
    // description and is not added again. A blank before a description stays in the result.
    QTest::newRow("Leerzeichen um Muster und Beschreibung")
        << QStringLiteral(
               "Stellenkarte, digital (*.pdf)|*.pdf |Stellenkartenblatt, gescannt "
               "(*.tif)|*.tif | Stellenkartenblatt, gescannt (*.jpg)|*.jpg")
        << QStringLiteral(
               "Stellenkarte, digital (*.pdf);;Stellenkartenblatt, gescannt "
               "(*.tif);; Stellenkartenblatt, gescannt (*.jpg)");
    // Qt separates the patterns of one filter by blanks and the filters themselves by ";;", hence
    // the replaced semicolon.
    QTest::newRow("mehrere Muster mit Semikolon")
        << QStringLiteral("Bilder|*.jpg;*.tif") << QStringLiteral("Bilder (*.jpg *.tif)");
    // Parentheses in the description count as its pattern only if they hold the same one. "*.asc"
    // differs from "*.txt", so it is appended.
    QTest::newRow("anderes Muster in Klammern")
        << QStringLiteral("Text (*.txt)|*.asc") << QStringLiteral("Text (*.txt) (*.asc)");
    QTest::newRow("ohne Muster am Ende") << QStringLiteral("Alles") << QStringLiteral("Alles");
  }
  void FilterInQtForm() {
    QFETCH(QString, paare);
    QFETCH(QString, erwartet);
    QCOMPARE(vk::gui::QtFilter(paare), erwartet);
  }

  void VerzeichnisEinerGewaehltenDatei_data() {
    QTest::addColumn<QString>("pfad");
    // The style is passed with each row, so Windows and POSIX paths are both tested on whatever
    // system runs the test.
    QTest::addColumn<int>("stil");
    QTest::addColumn<QString>("erwartet");
    const int posix = static_cast<int>(PfadStil::Posix);
    const int windows = static_cast<int>(PfadStil::Windows);
    QTest::newRow("Windows Unterverzeichnis")
        << QStringLiteral("C:\\Grabung\\Fotos\\NI_2018_1000_0007_013.jpg") << windows
        << QStringLiteral("C:\\Grabung\\Fotos");
    // A root keeps its separator: on Windows "D:" alone means the current directory of that drive,
    // not its root.
    QTest::newRow("Windows Laufwerkswurzel")
        << QStringLiteral("D:\\NI_2018_1000_0007_013.jpg") << windows << QStringLiteral("D:\\");
    QTest::newRow("Windows Laufwerk ohne Backslash")
        << QStringLiteral("D:bild.jpg") << windows << QStringLiteral("D:");
    // The last separator is the second character here; both backslashes stay.
    QTest::newRow("Windows doppelter Backslash")
        << QStringLiteral("\\\\bild.jpg") << windows << QStringLiteral("\\\\");
    QTest::newRow("Windows Netzpfad") << QStringLiteral("\\\\server\\fotos\\bild.jpg") << windows
                                      << QStringLiteral("\\\\server\\fotos");
    QTest::newRow("POSIX Unterverzeichnis")
        << QStringLiteral("/home/grabung/Fotos/NI_2018_1000_0007_013.jpg") << posix
        << QStringLiteral("/home/grabung/Fotos");
    QTest::newRow("POSIX Wurzel") << QStringLiteral("/bild.jpg") << posix << QStringLiteral("/");
    // In POSIX style only "/" separates, so the cut is at the second slash and everything from
    // "C:" on is the file name.
    QTest::newRow("POSIX Backslash ist ein Zeichen")
        << QStringLiteral("/daten/C:\\Fotos\\bild.jpg") << posix << QStringLiteral("/daten");
    QTest::newRow("ohne Trenner") << QStringLiteral("bild.jpg") << posix << QString();
  }
  void VerzeichnisEinerGewaehltenDatei() {
    QFETCH(QString, pfad);
    QFETCH(int, stil);
    QFETCH(QString, erwartet);
    const auto ergebnis =
        vk::gui::VerzeichnisDerWahl(pfad.toStdString(), false, static_cast<PfadStil>(stil));
    QCOMPARE(QString::fromStdString(ergebnis), erwartet);
  }
};

// Both tests work on strings alone, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(PfadwahlTest)
#include "pfadwahl_test.moc"
