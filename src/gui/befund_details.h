// The details pane beside the protocol: one error entry with its file, line number and message,
// the affected row split into its named columns, and buttons that open the file or its folder
// with the system's programs.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "csv/csv_parameter.h"
#include "protocol/protokoll.h"
#include "protokoll_gliederung.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vk::gui {

/// What the pane shows of one entry.
struct Befundinhalt {
  /// The file (or directory) the entry concerns, as the protocol names it.
  QString Datei;
  /// Native paths to open: the file (empty when the entry concerns a directory) and its folder.
  QString DateiPfad;
  QString OrdnerPfad;
  /// Line in the file counted from 1; 0 when the entry has none.
  std::size_t ZeilenNr = 0;
  QString Meldung;
  /// The affected row as named columns: column name and value, in column order. Empty when the
  /// entry has no row of a list.
  struct Feld {
    QString Spalte;
    QString Wert;
  };
  QList<Feld> Felder;
  /// The affected line as text when it is not split (a MIF line, a directory entry).
  QString BetroffeneZeile;
};

/// Everything of a completed check that the pane needs to describe its entries.
struct Pruefstand {
  /// The ten inputs as native paths, in the order of the rows.
  std::array<std::string, 10> Eingaben;
  csv::CSVParamRec CSVParameter;
  bool IstFundliste = true;
  std::vector<protocol::Befund> Befunde;
  Protokollgliederung Gliederung;

  /// The names under which the six file checks appear in headers (Windows-1252).
  [[nodiscard]] std::array<Schrittnamen, 6> Namen() const;
  /// Whether a file of that name lies in the directory of file check s.
  [[nodiscard]] bool ImVerzeichnis(std::size_t s, const std::string& name) const;
};

/// Describes entry b of the check for the pane.
Befundinhalt BeschreibeBefund(const Pruefstand& stand, std::size_t anzahl, const Zeilenleser& zeile,
                              std::size_t b);

class BefundDetails : public QFrame {
  Q_OBJECT

 public:
  explicit BefundDetails(QWidget* eltern = nullptr);

  void Zeige(const Befundinhalt& inhalt);
  [[nodiscard]] const Befundinhalt& Inhalt() const { return mInhalt; }

  QLabel* DateiText;
  QLabel* ZeileText;
  QLabel* MeldungText;
  QTableWidget* FelderTabelle;
  QLabel* ZeilenText;
  QPushButton* DateiOeffnen;
  QPushButton* OrdnerOeffnen;
  QToolButton* SchliessenSchalter;

 signals:
  void Geschlossen();

 public slots:
  void DateiOeffnenClick();
  void OrdnerOeffnenClick();

 protected:
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  Befundinhalt mInhalt;
};

}  // namespace vk::gui
