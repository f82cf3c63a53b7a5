// The window on a real X display (run by xvfb-run on Qt's xcb platform), with the core's check:
// the example delivery is dropped on the window, its account closed, "Prüfen" pressed. The
// protocol must be the example's, with the folder's path where the example names its files
// relative to it; the details of a finding are opened, and pictures of the window and of the
// account are saved (BILD, and BILD's name with "-bericht" beside it).
//   test_gui_rauch BEISPIELORDNER BILD
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "gui_testhilfen.h"
#include "protokoll_anzeige.h"
#include "run/pruefung.h"

namespace {

int Fehler(const char* text) {
  std::fprintf(stderr, "test_gui_rauch: %s\n", text);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication anwendung(argc, argv);
  if (argc != 3) return Fehler("Aufruf: test_gui_rauch BEISPIELORDNER BILD");
  const QString ordner = QDir::cleanPath(QDir::current().absoluteFilePath(argv[1]));
  const QString bild = QString::fromLocal8Bit(argv[2]);
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return Fehler("braucht eine X-Anzeige (xcb)");
  }

  vk::gui::test::TestFenster f(&vk::run::PruefeDokumentation);
  f->resize(1100, 760);
  f->show();
  if (!QTest::qWaitForWindowExposed(f.Form.get())) return Fehler("Fenster nicht gezeigt");

  // The delivery folder dropped on the protocol, beside the rows.
  QString bericht;
  QPixmap berichtsbild;
  const auto modal =
      vk::gui::test::BeimNaechstenModal<QMessageBox>([&bericht, &berichtsbild](QMessageBox* box) {
        bericht = box->text();
        berichtsbild = box->grab();
        box->button(QMessageBox::Ok)->click();
      });
  std::unique_ptr<QMimeData> daten(vk::gui::test::Dateien({ordner}));
  if (!vk::gui::test::LegeAb(
          f.Form.get(), daten.get(),
          f->PruefErgebnis->mapTo(f.Form.get(), f->PruefErgebnis->rect().center()))) {
    return Fehler("Ablieferung nicht angenommen");
  }
  if (!QTest::qWaitFor([&modal] { return modal->Gesehen; })) return Fehler("kein Bericht");
  std::fprintf(stderr, "%s\n", qPrintable(bericht));
  // The account beside the picture of the window.
  const QString berichtsziel = QFileInfo(bild).absolutePath() + QStringLiteral("/") +
                               QFileInfo(bild).completeBaseName() + QStringLiteral("-bericht.png");
  if (!berichtsbild.save(berichtsziel, "PNG")) return Fehler("kein Bild des Berichts");
  for (const QLineEdit* edit : f->Eingabefelder()) {
    if (edit->text().isEmpty()) return Fehler("eine Zeile blieb leer");
  }

  if (!f.Pruefe()) return Fehler("Prüfung nicht beendet");
  QFile datei(ordner + QStringLiteral("/erwartet.stdout"));
  if (!datei.open(QIODevice::ReadOnly)) return Fehler("kein erwartetes Protokoll");
  QString erwartet = QString::fromUtf8(datei.readAll());
  if (erwartet.endsWith(QLatin1Char('\n'))) erwartet.chop(1);
  const QString gezeigt =
      f.Anzeige().join(QLatin1Char('\n')).remove(QDir::toNativeSeparators(ordner + '/'));
  if (gezeigt != erwartet) {
    std::fprintf(stderr, "%s\n", qPrintable(gezeigt));
    return Fehler("Protokoll weicht ab");
  }

  // The first finding's details beside the protocol, for the picture.
  for (int i = 0; i < f->PruefErgebnis->model()->rowCount(); ++i) {
    if (f->OeffneDetails(i)) break;
  }
  QTest::qWait(300);
  QPixmap aufnahme;
  if (QScreen* bildschirm = f->screen()) aufnahme = bildschirm->grabWindow(f->winId());
  if (aufnahme.isNull() || !aufnahme.save(bild, "PNG")) return Fehler("kein Bild");
  std::fprintf(stderr, "Protokoll wie erwartet, Bild %s\n", qPrintable(bild));
  return 0;
}
