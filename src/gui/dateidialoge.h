// The file dialogs of the main window behind a small interface, so that the window does not
// depend on how a platform shows them.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>

class QWidget;

namespace vk::gui {

/// What a file dialog is opened with.
struct DialogAngaben {
  QString Titel;
  /// Qt's form: "Description (*.ext);;..." (see QtFilter).
  QString Filter;
  /// Added to a name typed without extension.
  QString Endung;
  /// The name the dialog opens with ("*.csv", or the name chosen last).
  QString Dateiname;
  /// The folder the dialog opens in; empty: where the dialog was last (or the system puts it).
  QString Verzeichnis{};

  bool operator==(const DialogAngaben&) const = default;
};

class DateiDialoge {
 public:
  virtual ~DateiDialoge() = default;
  /// The open dialog: the chosen file must exist. Returns the full path, empty on cancel.
  virtual QString Oeffnen(QWidget* eltern, const DialogAngaben& angaben) = 0;
  /// The save dialog: does not ask before an existing file is replaced. Returns the full path,
  /// empty on cancel.
  virtual QString Speichern(QWidget* eltern, const DialogAngaben& angaben) = 0;
};

/// The dialogs of Qt. The open dialog is one object for all selections, so it keeps the
/// directory of its last use; the same holds for the save dialog.
class QtDateiDialoge : public DateiDialoge {
 public:
  QtDateiDialoge();
  ~QtDateiDialoge() override;
  QtDateiDialoge(const QtDateiDialoge&) = delete;
  QtDateiDialoge& operator=(const QtDateiDialoge&) = delete;

  QString Oeffnen(QWidget* eltern, const DialogAngaben& angaben) override;
  QString Speichern(QWidget* eltern, const DialogAngaben& angaben) override;

 private:
  QPointer<QFileDialog> mDateiOeffnenDlg;
  QPointer<QFileDialog> mSpeichernDlg;
};

}  // namespace vk::gui
