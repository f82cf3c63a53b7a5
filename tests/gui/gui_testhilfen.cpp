/*
 * Drives the main window the way a user would and reads back what it shows. A test builds a
 * TestFenster, fills it by hand or with FuelleAusBeispiel, starts the run with Pruefe and compares
 * the lines from Anzeige with the expected protocol. File dialogs are replaced by TestDialoge,
 * which takes its answers from a queue that the test must fill before the click that opens the
 * dialog. Drops are sent as plain Qt events, and GeoeffneteAdressen collects file addresses that
 * would otherwise go to the desktop.
 */
#include "gui_testhilfen.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "protokoll_anzeige.h"
#include "radio_gruppe.h"

namespace vk::gui::test {

TestFenster::TestFenster(TPruefHauptForm::PruefFunktion pruefe,
                         std::unique_ptr<QSettings> speicher) {
  auto dialoge = std::make_unique<TestDialoge>();
  // The raw pointer is taken before the dialogs move into the form, which owns them from then on.
  // Dialoge is therefore valid only as long as Form lives.
  Dialoge = dialoge.get();
  Form =
      std::make_unique<TPruefHauptForm>(std::move(pruefe), std::move(dialoge), std::move(speicher));
}

bool TestFenster::Pruefe() const {
  // The spy must be connected before the click. wait() counts only signals that arrive while it is
  // waiting, so the run has to end from the event loop and not within the click itself.
  QSignalSpy ende(Form.get(), &TPruefHauptForm::PruefungBeendet);
  QTest::mouseClick(Form->PruefenSchalter, Qt::LeftButton);
  return ende.wait(60000);
}

QStringList TestFenster::Anzeige() const {
  QStringList zeilen;
  for (int i = 0; i < Form->PruefErgebnis->model()->rowCount(); ++i) {
    zeilen << Form->PruefErgebnis->Zeile(i);
  }
  return zeilen;
}

int TestFenster::ZeileMit(const QString& text) const {
  return static_cast<int>(Anzeige().indexOf(text));
}

QStringList FuelleAusBeispiel(TPruefHauptForm* f, const QString& verzeichnis) {
  QDir::setCurrent(verzeichnis);
  QFile args(QStringLiteral("args"));
  if (!args.open(QIODevice::ReadOnly)) qFatal("no args in %s", qPrintable(verzeichnis));
  const QStringList teile = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'));
  const QHash<QString, QLineEdit*> felder = {{"--stellenkatalog", f->StellenDateiEdit},
                                             {"--fotoliste", f->FotodateiEdit},
                                             {"--fotoverzeichnis", f->FotoVerzEdit},
                                             {"--funddaten", f->FunddatenEdit},
                                             {"--fundabbildungen", f->FundfotoListeEdit},
                                             {"--fundabbildungsverzeichnis", f->FundFotoVerzEdit},
                                             {"--zeichenblaetter", f->ZblListeEdit},
                                             {"--zeichenblattverzeichnis", f->ZblVerzEdit},
                                             {"--stellenkarten", f->StelkartListeEdit},
                                             {"--stellenkartenverzeichnis", f->StkrtVerzEdit}};
  // Options and values alternate line by line. A final newline leaves an empty last part: one pair
  // gives three parts, and at i = 2 the condition 3 < 3 ends the loop.
  for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
    const QString& option = teile[i];
    const QString& wert = teile[i + 1];
    if (felder.contains(option)) {
      // Typing adds to what a field already holds, so the window should come in with empty fields.
      QTest::keyClicks(felder[option], wert);
    } else if (option == "--begriffe") {
      f->ListenWahl->SetzeIndex(wert == "zor" ? 1 : 0);
    } else if (option != "--heute") {
      // The examples are dated before today; any other option has no place in the window.
      qFatal("option %s of %s has no input in the window", qPrintable(option),
             qPrintable(verzeichnis));
    }
  }
  QFile erwartet(QStringLiteral("erwartet.stdout"));
  if (!erwartet.open(QIODevice::ReadOnly)) qFatal("no expected protocol");
  QString text = QString::fromUtf8(erwartet.readAll());
  // Only one newline is cut: without this the split would add an empty line at the end, while a
  // blank last line of the protocol itself is kept.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

bool LegeAb(QWidget* ziel, QMimeData* daten, QPoint punkt) {
  // QPoint(0, 0) counts as null, so the top left corner itself cannot be chosen as the target.
  if (punkt.isNull()) punkt = ziel->rect().center();
  QDragEnterEvent betreten(punkt, Qt::CopyAction | Qt::LinkAction, daten, Qt::LeftButton, {});
  // sendEvent delivers the event before it returns, so the widget's decision can be read right
  // after it. The data stays with the caller.
  QApplication::sendEvent(ziel, &betreten);
  if (!betreten.isAccepted()) return false;
  QDropEvent ablegen(QPointF(punkt), Qt::CopyAction | Qt::LinkAction, daten, Qt::LeftButton, {});
  QApplication::sendEvent(ziel, &ablegen);
  return ablegen.isAccepted();
}

QMimeData* Dateien(const QStringList& pfade) {
  auto* daten = new QMimeData;
  QList<QUrl> urls;
  for (const QString& pfad : pfade) urls << QUrl::fromLocalFile(pfad);
  daten->setUrls(urls);
  return daten;
}

GeoeffneteAdressen::GeoeffneteAdressen() {
  // The handler is called by the slot's name, so renaming Oeffne means changing this string too.
  // The destructor must remove it again, or Qt would keep calling a destroyed object.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Oeffne");
}

GeoeffneteAdressen::~GeoeffneteAdressen() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void GeoeffneteAdressen::Oeffne(const QUrl& adresse) { Adressen.append(adresse); }

QString TestDialoge::Oeffnen(QWidget* /*eltern*/, const DialogAngaben& angaben) {
  return Antwort(false, angaben);
}

QString TestDialoge::Speichern(QWidget* /*eltern*/, const DialogAngaben& angaben) {
  return Antwort(true, angaben);
}

QString TestDialoge::Antwort(bool speichern, const DialogAngaben& angaben) {
  // The call is recorded even when no answer is left; the empty string returned then acts as a
  // cancel.
  Aufrufe.append({speichern, angaben});
  return Antworten.isEmpty() ? QString() : Antworten.takeFirst();
}

}  // namespace vk::gui::test
