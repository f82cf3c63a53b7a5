// Helpers of the window tests: file dialogs that answer from a list, and closing modal windows
// from a timer while the code under test waits in their event loop.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "dateidialoge.h"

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
