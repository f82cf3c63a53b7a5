// The main window: the ten inputs of a check, the term-list set, the CSV parameters, the check
// run with its result display, saving the protocol, clearing and the Info dialog.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "csv/csv_parameter.h"
#include "dateidialoge.h"
#include "run/pruefung.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vk::gui {

class ProtokollAnzeige;
class RadioGruppe;
class TCSVForm;
class TInfoForm;

class TPruefHauptForm : public QWidget {
  Q_OBJECT

 public:
  /// The check run the window calls (vk::run::PruefeDokumentation in the program).
  using PruefFunktion = std::function<run::Pruefergebnis(
      const run::PruefAuftragRec&, const run::Laufeinstellungen&, run::PruefBeobachter*)>;

  /// Creates the window, then the Info dialog and the dialog "CSV - Parameter". Without
  /// dialoge the window uses Qt's file dialogs.
  explicit TPruefHauptForm(PruefFunktion pruefe, std::unique_ptr<DateiDialoge> dialoge = nullptr,
                           QWidget* eltern = nullptr);
  ~TPruefHauptForm() override;
  TPruefHauptForm(const TPruefHauptForm&) = delete;
  TPruefHauptForm& operator=(const TPruefHauptForm&) = delete;

  /// Lets the user name a directory by picking any file in it; empty when the user cancels.
  QString VerzWahl(const QString& titel, const QString& filter, const QString& endung);

  /// Discards the shown protocol, empties the display and disables "Speichern".
  void LoescheErgebnis();

  /// The active CSV parameters.
  [[nodiscard]] const csv::CSVParamRec& CSVParameter() const { return mCSVParameter; }

  /// A check run is under way.
  [[nodiscard]] bool PrueftGerade() const { return mLauf.joinable(); }

  /// The directory of the term lists: beside the program file when the list the set begins with
  /// is there, otherwise the installed data directory.
  static std::string BegriffslistenVerzeichnis(bool zorBegriffe);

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
  ProtokollAnzeige* PruefErgebnis;
  QPushButton* SpeichernSchalter;
  QPushButton* InfoSchalter;
  QPushButton* LeerenSchalter;
  QPushButton* AbbruchSchalter;
  QPushButton* PruefenSchalter;

  /// Which file the running check is at.
  QLabel* FortschrittsAnzeige;
  QProgressBar* FortschrittsBalken;

 public slots:
  void PruefenSchalterClick();
  void SpeichernSchalterClick();
  void LeerenSchalterClick();
  void AbbruchSchalterClick();
  void InfoSchalterClick();
  void CSVSchalterClick();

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
  /// A check run has ended and its effects (protocol or error box) are done.
  void PruefungBeendet();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  class Beobachter;

  /// A command button below the rows: bold caption, hint.
  QPushButton* Schalter(const QString& name, const QString& text, const QString& hinweis);
  void WaehleDatei(QLineEdit* edit, const QString& titel, const QString& filter);
  void WaehleVerzeichnis(QLineEdit* edit, const QString& titel, const QString& filter,
                         const QString& endung);
  void SperreEingaben(bool sperren);
  void ZeigeFortschritt(const QString& text);
  /// The body of the run's thread: runs the check and hands the result to LaufBeendet.
  void FuehreAus(const run::PruefAuftragRec& auftrag, const run::Laufeinstellungen& einstellungen);
  /// Back on the window's thread: shows the protocol or the error box.
  void LaufBeendet(const std::shared_ptr<run::Pruefergebnis>& ergebnis);

  PruefFunktion mPruefe;
  std::unique_ptr<DateiDialoge> mDialoge;
  csv::CSVParamRec mCSVParameter;
  /// The name the save dialog opens with: "*.txt", then the name chosen last.
  QString mSpeicherName;
  std::thread mLauf;
  QPointer<QWidget> mFokusVorLauf;
  QList<QWidget*> mEingaben;
};

}  // namespace vk::gui
