// The dialog "CSV - Parameter": separator, field delimiter, delimiter for text or all fields, and
// whether the first row holds the field names.
#pragma once

#include <QDialog>

#include "csv/csv_parameter.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vk::gui {

class RadioGruppe;

class TCSVForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCSVForm(QWidget* eltern = nullptr);

  /// Presets the dialog from the record, shows it modally and writes the choices back only when
  /// it is closed with "OK".
  void BearbeiteCSVParameter(csv::CSVParamRec& parameter);

  RadioGruppe* FieldSeparation;
  QLineEdit* AnderesTrennzeichen;
  RadioGruppe* FieldDelimiter;
  RadioGruppe* DelimitFieldSelection;
  QGroupBox* FirstRowFieldnames;
  QCheckBox* FieldNamesFirstCheck;
  QPushButton* OKSchalter;
  QPushButton* AbbruchSchalter;
  QLineEdit* AndereFeldbegrenzung;

 public slots:
  /// "Andere:" moves the focus to its edit; any other item empties the edit.
  void FieldSeparationClick();
  void FieldDelimiterClick();
};

}  // namespace vk::gui
