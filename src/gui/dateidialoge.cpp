/*
 * Runs Qt's open and save dialogs and waits for the user's choice. Both methods hand their own
 * kept dialog to one helper, which builds it when needed and sets title, filter, suffix and name
 * anew on each call.
 */
#include "dateidialoge.h"

#include <QFileDialog>

namespace vk::gui {

namespace {

/// Shows the dialog with the given settings; the chosen path or empty on cancel.
QString Zeige(QPointer<QFileDialog>& dialog, QWidget* eltern, const DialogAngaben& angaben,
              QFileDialog::AcceptMode modus) {
  // The parent widget deletes its dialog, and the QPointer is then null. Another parent also needs
  // a new dialog, which starts without the last directory.
  if (dialog.isNull() || dialog->parentWidget() != eltern) {
    delete dialog.data();
    dialog = new QFileDialog(eltern);
    dialog->setAcceptMode(modus);
    if (modus == QFileDialog::AcceptOpen) {
      dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
      dialog->setFileMode(QFileDialog::AnyFile);
      dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
  }
  dialog->setWindowTitle(angaben.Titel);
  dialog->setNameFilter(angaben.Filter);
  dialog->setDefaultSuffix(angaben.Endung);
  if (!angaben.Verzeichnis.isEmpty()) dialog->setDirectory(angaben.Verzeichnis);
  dialog->selectFile(angaben.Dateiname);
  if (dialog->exec() != QDialog::Accepted) return {};
  return dialog->selectedFiles().value(0);
}

}  // namespace

QtDateiDialoge::QtDateiDialoge() = default;

QtDateiDialoge::~QtDateiDialoge() {
  // Null when the parent has already deleted the dialog; deleting null does nothing.
  delete mDateiOeffnenDlg.data();
  delete mSpeichernDlg.data();
}

QString QtDateiDialoge::Oeffnen(QWidget* eltern, const DialogAngaben& angaben) {
  return Zeige(mDateiOeffnenDlg, eltern, angaben, QFileDialog::AcceptOpen);
}

QString QtDateiDialoge::Speichern(QWidget* eltern, const DialogAngaben& angaben) {
  return Zeige(mSpeichernDlg, eltern, angaben, QFileDialog::AcceptSave);
}

}  // namespace vk::gui
