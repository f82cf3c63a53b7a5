#include "gui_testhilfen.h"

namespace vk::gui::test {

QString TestDialoge::Oeffnen(QWidget* /*eltern*/, const DialogAngaben& angaben) {
  return Antwort(false, angaben);
}

QString TestDialoge::Speichern(QWidget* /*eltern*/, const DialogAngaben& angaben) {
  return Antwort(true, angaben);
}

QString TestDialoge::Antwort(bool speichern, const DialogAngaben& angaben) {
  Aufrufe.append({speichern, angaben});
  return Antworten.isEmpty() ? QString() : Antworten.takeFirst();
}

}  // namespace vk::gui::test
