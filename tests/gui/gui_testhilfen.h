// Helpers of the window tests: file dialogs that answer from a list, and closing modal windows
// from a timer while the code under test waits in their event loop.
#pragma once

#include <QApplication>
#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "dateidialoge.h"
#include "velaskant_haupt.h"

namespace vk::gui::test {

/// File dialogs that record what they were opened with and return prepared answers (an empty
/// answer is a cancel).
class TestDialoge : public DateiDialoge {
 public:
  struct Aufruf {
    bool Speichern;
    DialogAngaben Angaben;
  };

  /// The answers of the next dialogs, in order.
  QList<QString> Antworten;
  /// Every dialog shown so far.
  QList<Aufruf> Aufrufe;

  QString Oeffnen(QWidget* eltern, const DialogAngaben& angaben) override;
  QString Speichern(QWidget* eltern, const DialogAngaben& angaben) override;

 private:
  QString Antwort(bool speichern, const DialogAngaben& angaben);
};

/// A main window with test dialogs, the given check run and, when given, a settings store.
struct TestFenster {
  TestDialoge* Dialoge;
  std::unique_ptr<TPruefHauptForm> Form;

  explicit TestFenster(TPruefHauptForm::PruefFunktion pruefe,
                       std::unique_ptr<QSettings> speicher = nullptr);
  TPruefHauptForm* operator->() const { return Form.get(); }

  /// Presses "Prüfen" and waits until the run has ended and its effects are done.
  [[nodiscard]] bool Pruefe() const;
  /// The lines the display shows.
  [[nodiscard]] QStringList Anzeige() const;
  /// The index of the first shown line that equals text; -1 when none does.
  [[nodiscard]] int ZeileMit(const QString& text) const;
};

/// Fills the window from the args file of the example in verzeichnis (the options of the
/// command line that mirror the window's inputs, paths relative to it, which becomes the
/// working directory) and returns the expected protocol.
QStringList FuelleAusBeispiel(TPruefHauptForm* fenster, const QString& verzeichnis);

/// Sends a drag of the given data onto a widget at a point (its centre by default) and, when
/// it is accepted, the drop; returns whether the drop was accepted.
bool LegeAb(QWidget* ziel, QMimeData* daten, QPoint punkt = {});

/// Data of a drag that carries the given local files or folders.
QMimeData* Dateien(const QStringList& pfade);

/// Catches what the program hands to the system to open (QDesktopServices) while it lives.
class GeoeffneteAdressen : public QObject {
  Q_OBJECT

 public:
  GeoeffneteAdressen();
  ~GeoeffneteAdressen() override;
  GeoeffneteAdressen(const GeoeffneteAdressen&) = delete;
  GeoeffneteAdressen& operator=(const GeoeffneteAdressen&) = delete;

  QList<QUrl> Adressen;

 public slots:
  void Oeffne(const QUrl& adresse);
};

/// Whether a modal window was met and handled.
struct ModalErgebnis {
  bool Gesehen = false;
};

/// Waits for the next modal window of type T (polling in the event loop, at most 10 seconds) and
/// hands it to the action, which closes it. A window the action left open (a failed check returns
/// early) is closed after it, so that the test goes on.
template <typename T>
std::shared_ptr<ModalErgebnis> BeimNaechstenModal(std::function<void(T*)> aktion) {
  auto ergebnis = std::make_shared<ModalErgebnis>();
  auto* timer = new QTimer(qApp);
  auto verbleibend = std::make_shared<int>(1000);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, aktion, ergebnis, verbleibend] {
    if (auto* fenster = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      ergebnis->Gesehen = true;
      QPointer<T> offen(fenster);
      aktion(fenster);
      if (offen && offen->isVisible()) offen->close();
    } else if (--*verbleibend <= 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
  return ergebnis;
}

}  // namespace vk::gui::test
