// The main window: the ten inputs of a check, the term-list set, the CSV parameters, the check
// run with its progress and result display, saving the protocol, clearing and the Info dialog;
// beside the protocol the findings per file, the search and the details of one finding.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "befund_details.h"
#include "csv/csv_parameter.h"
#include "dateidialoge.h"
#include "einstellungen.h"
#include "run/pruefung.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QProgressBar;
class QPushButton;
class QSettings;

namespace vk::delivery {
class Ablieferung;
}

namespace vk::gui {

class ProtokollAnzeige;
class RadioGruppe;
class Suchleiste;
class TCSVForm;
class TInfoForm;

class TPruefHauptForm : public QWidget {
  Q_OBJECT

 public:
  /// The check run the window calls (vk::run::PruefeDokumentation in the program).
  using PruefFunktion = std::function<run::Pruefergebnis(
      const run::PruefAuftragRec&, const run::Laufeinstellungen&, run::PruefBeobachter*)>;

  /// Creates the window, then the Info dialog and the dialog "CSV - Parameter". Without
  /// dialoge the window uses Qt's file dialogs; without speicher it remembers nothing between
  /// starts (the program hands in Einstellungen::Programmspeicher()).
  explicit TPruefHauptForm(PruefFunktion pruefe, std::unique_ptr<DateiDialoge> dialoge = nullptr,
                           std::unique_ptr<QSettings> speicher = nullptr,
                           QWidget* eltern = nullptr);
  ~TPruefHauptForm() override;
  TPruefHauptForm(const TPruefHauptForm&) = delete;
  TPruefHauptForm& operator=(const TPruefHauptForm&) = delete;

  /// Lets the user name a directory by picking any file in it; empty when the user cancels.
  /// dialog names the selection (its button) whose last folder the dialog opens in.
  QString VerzWahl(const QString& titel, const QString& filter, const QString& endung,
                   const QString& dialog = {});

  /// Discards the shown protocol, empties the display and disables "Speichern".
  void LoescheErgebnis();

  /// The active CSV parameters.
  [[nodiscard]] const csv::CSVParamRec& CSVParameter() const { return mCSVParameter; }

  /// A check run is under way.
  [[nodiscard]] bool PrueftGerade() const { return mLauf.joinable(); }

  /// The directory of the term lists: beside the program file when the list the set begins with
  /// is there, otherwise the installed data directory.
  static std::string BegriffslistenVerzeichnis(bool zorBegriffe);

  /// Shows the details of the finding whose message or affected line is protocol line zeile;
  /// false when the line belongs to no finding.
  bool OeffneDetails(int zeile);

  /// Fills the ten rows from the delivery at pfad (a folder or a zip file) and tells in a short
  /// dialog what was taken for which row and what is missing or ambiguous. Nothing is checked.
  void UebernimmAblieferung(const QString& pfad);

  /// The ten edit fields in the order of the rows.
  [[nodiscard]] QList<QLineEdit*> Eingabefelder() const;

  TInfoForm* InfoForm;
  TCSVForm* CSVForm;

  QLineEdit* StellenDateiEdit;
  QLineEdit* FotodateiEdit;
  QLineEdit* FotoVerzEdit;
  QLineEdit* FunddatenEdit;
  QLineEdit* FundfotoListeEdit;
  QLineEdit* FundFotoVerzEdit;
  QLineEdit* ZblListeEdit;
  QLineEdit* ZblVerzEdit;
  QLineEdit* StelkartListeEdit;
  QLineEdit* StkrtVerzEdit;

  QPushButton* StellendateiWahl;
  QPushButton* FotodateiWahl;
  QPushButton* FotoverzWahl;
  QPushButton* FunddatWahl;
  QPushButton* FundfotodateiWahl;
  QPushButton* FundFotoverzWahl;
  QPushButton* ZblListeWahl;
  QPushButton* ZblverzWahl;
  QPushButton* StelkartListeWahl;
  QPushButton* StkrtverzWahl;

  RadioGruppe* ListenWahl;
  QPushButton* CSVSchalter;
  /// "Ablieferung öffnen …": fills the ten rows from a delivery folder or zip file.
  QPushButton* AblieferungSchalter;
  ProtokollAnzeige* PruefErgebnis;
  QPushButton* SpeichernSchalter;
  QPushButton* InfoSchalter;
  QPushButton* LeerenSchalter;
  QPushButton* AbbruchSchalter;
  QPushButton* PruefenSchalter;

  /// Which file the running check is at; after a stopped check "Prüfung abgebrochen".
  QLabel* FortschrittsAnzeige;
  /// Files done of files named.
  QLabel* FortschrittsDateien;
  /// Bytes of the current file, or entries of its directory.
  QProgressBar* FortschrittsBalken;
  /// After a check: the encoding and line-end hints of its files (all of them in its hint).
  QLabel* HinweisZeile;

  /// Per group of the shown protocol its file and number of findings; a click jumps there.
  QListWidget* BefundUebersicht;
  Suchleiste* Suche;
  BefundDetails* Details;

 public slots:
  void PruefenSchalterClick();
  void SpeichernSchalterClick();
  void LeerenSchalterClick();
  /// Stops a running check; when none runs, closes the window.
  void AbbruchSchalterClick();
  void InfoSchalterClick();
  void CSVSchalterClick();
  void AblieferungSchalterClick();

  void StellendateiWahlClick();
  void FotodateiWahlClick();
  void FotoverzWahlClick();
  void FunddatWahlClick();
  void FundfotodateiWahlClick();
  void FundFotoverzWahlClick();
  void ZblListeWahlClick();
  void ZblverzWahlClick();
  void StelkartListeWahlClick();
  void StkrtverzWahlClick();

 signals:
  /// A check run has ended and its effects (protocol, message or error box) are done.
  void PruefungBeendet();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void dragEnterEvent(QDragEnterEvent* ereignis) override;
  void dragMoveEvent(QDragMoveEvent* ereignis) override;
  void dropEvent(QDropEvent* ereignis) override;

 private:
  class Beobachter;
  struct Stand;

  /// A command button below the rows: bold caption, hint.
  QPushButton* Schalter(const QString& name, const QString& text, const QString& hinweis);
  /// Places every control for the window's size: the design's layout at its minimum size;
  /// extra width widens the edit fields, extra height goes to the protocol.
  void Anordnen();
  void WaehleDatei(QLineEdit* edit, const QString& titel, const QString& filter);
  void WaehleVerzeichnis(QLineEdit* edit, const QString& titel, const QString& filter,
                         const QString& endung);
  /// The name under which the selection dialog of the row of edit keeps its last folder.
  [[nodiscard]] QString DialogName(const QLineEdit* edit) const;
  void SperreEingaben(bool sperren);
  void ZeigeFortschritt(const QString& text);
  void ZeigeStand(int einheit, quint64 erledigt, quint64 gesamt);
  /// The body of the run's thread: runs the check and hands the result to LaufBeendet.
  void FuehreAus(const run::PruefAuftragRec& auftrag, const run::Laufeinstellungen& einstellungen);
  /// Back on the window's thread: shows the protocol, the stop or the error box.
  void LaufBeendet(const std::shared_ptr<run::Pruefergebnis>& ergebnis);
  /// Shows a protocol with its outline; stand describes the check it came from.
  void ZeigeProtokoll(std::shared_ptr<Stand> stand);
  void FuelleUebersicht();
  void ZeigeHinweise();
  void SucheImProtokoll(bool vorwaerts, bool neu);
  /// The row (0 to 9) whose label, edit field or button lies under a point of the window; -1.
  int ZeileBei(const QPoint& punkt) const;
  /// The path a drop on row z puts into its field; empty when the drop does not fit the row.
  QString AblagePfad(const QMimeData* daten, int zeile) const;
  /// Whether dropped data at a point of the window fill a row; with ablegen they do.
  bool NimmAb(const QMimeData* daten, const QPoint& punkt, bool ablegen);
  /// The delivery (a folder, or a zip file) that data dropped outside the rows (row z is -1)
  /// name; empty when they name none.
  QString AblieferungsPfad(const QMimeData* daten, int zeile) const;
  void RestauriereEinstellungen();

  PruefFunktion mPruefe;
  std::unique_ptr<DateiDialoge> mDialoge;
  Einstellungen mEinstellungen;
  csv::CSVParamRec mCSVParameter;
  /// The name the save dialog opens with: "*.txt", then the name chosen last.
  QString mSpeicherName;
  std::thread mLauf;
  std::atomic<bool> mAbbruch = false;
  /// The run under way counts its files: named, and begun so far.
  int mDateienGenannt = 0;
  int mDateienBegonnen = 0;
  /// The latest position the run reported, and whether an update of the bar waits in the queue.
  std::atomic<int> mStandEinheit = 0;
  std::atomic<std::uint64_t> mStandErledigt = 0;
  std::atomic<std::uint64_t> mStandGesamt = 0;
  std::atomic<bool> mStandUnterwegs = false;
  QPointer<QWidget> mFokusVorLauf;
  QList<QWidget*> mEingaben;
  QList<QWidget*> mTafeln;
  QList<QLabel*> mZeilenLabels;
  QLabel* mErgebnisLabel;
  /// The check whose protocol is shown, and the one shown when the running check began (it
  /// comes back when that check is stopped).
  std::shared_ptr<Stand> mStand;
  std::shared_ptr<Stand> mStandVorLauf;
  double mMassstab = 1.0;
  /// The delivery the rows were filled from last: an unpacked zip file's folder stays while its
  /// files may stand in the rows.
  std::shared_ptr<const delivery::Ablieferung> mAblieferung;
};

}  // namespace vk::gui
