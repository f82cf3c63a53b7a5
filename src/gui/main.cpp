// velaskanter: the window of the checker.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "einstellungen.h"
#include "run/pruefung.h"
#include "velaskant_haupt.h"

namespace {

/// Saves a picture of the shown window as PNG and ends the program: the check that the window
/// comes up on a real display. Returns the exit status.
int SpeichereFensterbild(QWidget& fenster, const QString& ziel) {
  QPixmap bild;
  if (QScreen* bildschirm = fenster.screen()) bild = bildschirm->grabWindow(fenster.winId());
  if (bild.isNull()) bild = fenster.grab();
  if (!bild.save(ziel, "PNG")) {
    std::fprintf(stderr, "velaskanter: %s kann nicht geschrieben werden\n", qPrintable(ziel));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication anwendung(argc, argv);
  QIcon symbol;
  for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
    symbol.addFile(QStringLiteral(":/symbole/velaskanter-%1.png").arg(groesse));
  }
  QApplication::setWindowIcon(symbol);
  // The desktop entry the window belongs to (its icon and name in the task bar).
  QGuiApplication::setDesktopFileName(QStringLiteral("de.velaskanter.Velaskanter"));
  // The whole interface is German, the buttons of Qt's own dialogs too where Qt's German
  // translation is installed.
  QTranslator qtTexte;
  if (qtTexte.load(QStringLiteral("qtbase_de"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexte);
  }
  vk::gui::TPruefHauptForm fenster(&vk::run::PruefeDokumentation, nullptr,
                                   vk::gui::Einstellungen::Programmspeicher());
  fenster.show();

  const QString bildziel = qEnvironmentVariable("VELASKANTER_FENSTERBILD");
  if (!bildziel.isEmpty()) {
    QTimer::singleShot(700, &fenster, [&anwendung, &fenster, bildziel] {
      anwendung.exit(SpeichereFensterbild(fenster, bildziel));
    });
  }
  return anwendung.exec();
}
