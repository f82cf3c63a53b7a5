// The details pane beside the protocol: one error entry with its file, line number and message,
// the affected row split into its named columns with the faulty one marked, suggestions for an
// unknown term, the file's encoding hint, and buttons that open the file or its folder with the
// system's programs.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "csv/csv_parameter.h"
#include "protocol/protokoll.h"
#include "protokoll_gliederung.h"
#include "report/bericht.h"
#include "run/pruefung.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vk::gui {

/// What the pane shows of one entry.
struct Befundinhalt {
  /// The file (or directory) the entry concerns, as the protocol names such a path.
  QString Datei;
  /// Native paths to open: the file (empty when the entry concerns a directory) and its folder.
  QString DateiPfad;
  QString OrdnerPfad;
  /// Line in the file counted from 1; 0 when the entry has none.
  std::size_t ZeilenNr = 0;
  QString Meldung;
  /// The kind of the message (its stable identifier, as the report gives it).
  QString Art;
  /// The column the message concerns, by the file's header names; empty when none.
  QString Feld;
  /// Terms of the list for a term that is not in it, best first.
  QStringList Vorschlaege;
  /// The encoding or line-end hint of the file; empty when it has none.
  QString Hinweis;
  /// The affected row as named columns: column name and value, in column order. Empty when the
  /// entry has no row of a list.
  struct Feldwert {
    QString Spalte;
    QString Wert;
  };
  QList<Feldwert> Felder;
  /// The affected line (and further lines) as text when it is not split (a MIF line).
  QString BetroffeneZeile;
};

/// Everything of a completed check that the pane needs to describe its entries; the protocol's
/// lines themselves stay in the display.
struct Pruefstand {
  /// The ten inputs as native paths, in the order of the rows.
  std::array<std::string, 10> Eingaben;
  csv::CSVParamRec CSVParameter;
  /// How the protocol names paths below a directory (a delivery unpacked from a zip file).
  std::string AnzeigeNativ;
  std::string AnzeigeText;
  std::vector<protocol::Befund> Befunde;
  std::vector<protocol::Gruppe> Gruppen;
  std::vector<run::Pruefschritt> Schritte;
  std::shared_ptr<const terms::Begriffslisten> Begriffe;
  Protokollgliederung Gliederung;
  /// Describes the entries as the report does; made when the first one is shown.
  std::unique_ptr<report::Befundbeschreibung> Beschreibung;
};

/// Describes entry b of the check for the pane; zeile reads the protocol.
Befundinhalt BeschreibeBefund(Pruefstand& stand, const Zeilenleser& zeile, std::size_t b);

class BefundDetails : public QFrame {
  Q_OBJECT

 public:
  explicit BefundDetails(QWidget* eltern = nullptr);

  void Zeige(const Befundinhalt& inhalt);
  [[nodiscard]] const Befundinhalt& Inhalt() const { return mInhalt; }

  QLabel* DateiText;
  QLabel* ZeileText;
  QLabel* MeldungText;
  QLabel* FeldText;
  QLabel* VorschlaegeText;
  QLabel* HinweisText;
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
