/*
 * Edits a CSV parameter record in a modal dialog. BearbeiteCSVParameter translates the record into
 * radio choices and one-character edits, runs the dialog and, after "OK", translates the choices
 * back; the record is untouched otherwise. While it presets the groups, their signal Gewaehlt runs
 * the two click slots, which move the focus or empty an edit, so the edits get their text only
 * after the choice is set. The dialog object lives on between openings and keeps its last state
 * until the next preset.
 */
#include "velaskant_csvparams.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include "anwendung.h"
#include "radio_gruppe.h"
#include "text/ansi.h"

namespace vk::gui {

namespace {

// These values are positions in the item lists handed to the three groups below; reordering a list
// means changing them too.
constexpr int kSemikolon = 0;
constexpr int kTabstopp = 1;
constexpr int kAnfuehrungszeichen = 0;
constexpr int kKeine = 1;
constexpr int kAndere = 2;
constexpr int kTextfelder = 0;
constexpr int kAlleFelder = 1;

/// Admits only characters that have a Windows-1252 byte, so that the edit's character is the
/// one byte the core splits with.
class AnsiZeichen : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& eingabe, int& /*position*/) const override {
    // Empty input passes because the loop does not run, so the character can be deleted again. A
    // surrogate is only half a character and is refused before the byte lookup.
    for (const QChar zeichen : eingabe) {
      if (zeichen.isSurrogate() || text::AnsiByte(zeichen.unicode()) < 0) return Invalid;
    }
    return Acceptable;
  }
};

QLineEdit* ZeichenEdit(const QString& name, QWidget* eltern) {
  auto* edit = new QLineEdit(eltern);
  edit->setObjectName(name);
  edit->setMaxLength(1);
  edit->setFixedWidth(17);
  // The edit is the validator's parent and deletes it.
  edit->setValidator(new AnsiZeichen(edit));
  return edit;
}

}  // namespace

TCSVForm::TCSVForm(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("CSVForm"));
  setWindowTitle(QStringLiteral("CSV - Parameter"));
  // CustomizeWindowHint switches off the default title bar elements, so just the ones named here
  // appear.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // MS Sans Serif at 8 points is 11 pixels high at 96 dots per inch.
  setFont(Fensterschrift(11));
  setFixedSize(383, 260);

  FieldSeparation = new RadioGruppe(
      QStringLiteral("Trennzeichen zwischen den Feldern"),
      {QStringLiteral("Semikolon"), QStringLiteral("Tabstopp"), QStringLiteral("Andere:")}, 3,
      this);
  FieldSeparation->setObjectName(QStringLiteral("FieldSeparation"));
  FieldSeparation->setGeometry(8, 8, 353, 49);
  AnderesTrennzeichen = ZeichenEdit(QStringLiteral("AnderesTrennzeichen"), this);
  // Puts the edit beside "Andere:" in the group's own layout, which also makes the group its
  // parent instead of the dialog.
  FieldSeparation->SetzeZusatz(AnderesTrennzeichen);

  FieldDelimiter = new RadioGruppe(
      QStringLiteral("Feld-Begrenzung durch"),
      {QStringLiteral("Anführungszeichen"), QStringLiteral("Keine"), QStringLiteral("Andere:")}, 3,
      this);
  FieldDelimiter->setObjectName(QStringLiteral("FieldDelimiter"));
  FieldDelimiter->setGeometry(8, 64, 353, 49);
  AndereFeldbegrenzung = ZeichenEdit(QStringLiteral("AndereFeldbegrenzung"), this);
  FieldDelimiter->SetzeZusatz(AndereFeldbegrenzung);

  DelimitFieldSelection =
      new RadioGruppe(QStringLiteral("Feld-Begrenzung für"),
                      {QStringLiteral("Textfelder"), QStringLiteral("alle Felder")}, 2, this);
  DelimitFieldSelection->setObjectName(QStringLiteral("DelimitFieldSelection"));
  DelimitFieldSelection->setGeometry(8, 120, 217, 49);

  FirstRowFieldnames = new QGroupBox(QStringLiteral(" Feldnamen"), this);
  FirstRowFieldnames->setObjectName(QStringLiteral("FirstRowFieldnames"));
  FirstRowFieldnames->setGeometry(8, 176, 217, 49);
  FieldNamesFirstCheck =
      new QCheckBox(QStringLiteral("in der ersten Zeile der Tabelle"), FirstRowFieldnames);
  FieldNamesFirstCheck->setObjectName(QStringLiteral("FieldNamesFirstCheck"));
  FieldNamesFirstCheck->setGeometry(10, 20, 200, 20);

  QFont fett = font();
  fett.setBold(true);
  OKSchalter = new QPushButton(QStringLiteral("&OK"), this);
  OKSchalter->setObjectName(QStringLiteral("OKSchalter"));
  OKSchalter->setFont(fett);
  OKSchalter->setGeometry(256, 134, 97, 27);
  AbbruchSchalter = new QPushButton(QStringLiteral("&Abbruch"), this);
  AbbruchSchalter->setObjectName(QStringLiteral("AbbruchSchalter"));
  AbbruchSchalter->setFont(fett);
  AbbruchSchalter->setGeometry(256, 186, 97, 27);

  // The initial state; every opening presets it from the record.
  FieldSeparation->SetzeIndex(kSemikolon);
  FieldDelimiter->SetzeIndex(kAnfuehrungszeichen);
  DelimitFieldSelection->SetzeIndex(kTextfelder);
  FieldNamesFirstCheck->setChecked(true);

  // The order of the Tab key, chained pair by pair below. The edit for the other delimiter stands
  // at the end, after "Abbruch", and not beside its radio button.
  QWidget* reihe[] = {FieldSeparation->Knopf(0),
                      FieldSeparation->Knopf(1),
                      FieldSeparation->Knopf(2),
                      AnderesTrennzeichen,
                      FieldDelimiter->Knopf(0),
                      FieldDelimiter->Knopf(1),
                      FieldDelimiter->Knopf(2),
                      DelimitFieldSelection->Knopf(0),
                      DelimitFieldSelection->Knopf(1),
                      FieldNamesFirstCheck,
                      OKSchalter,
                      AbbruchSchalter,
                      AndereFeldbegrenzung};
  for (std::size_t i = 1; i < std::size(reihe); ++i) setTabOrder(reihe[i - 1], reihe[i]);

  // Connected after the initial choices are set, so those do not run the slots.
  connect(FieldSeparation, &RadioGruppe::Gewaehlt, this, &TCSVForm::FieldSeparationClick);
  connect(FieldDelimiter, &RadioGruppe::Gewaehlt, this, &TCSVForm::FieldDelimiterClick);
  connect(OKSchalter, &QPushButton::clicked, this, &QDialog::accept);
  // Escape and the close box end the dialog like "Abbruch" (QDialog rejects on both).
  connect(AbbruchSchalter, &QPushButton::clicked, this, &QDialog::reject);

  AnderesTrennzeichen->setAccessibleName(QStringLiteral("Anderes Trennzeichen"));
  AndereFeldbegrenzung->setAccessibleName(QStringLiteral("Andere Feld-Begrenzung"));
  // Called last, once all children have their place: the geometry above is in unscaled design
  // pixels.
  SkaliereFenster(this);
}

// Runs for a click and also when BearbeiteCSVParameter changes the choice. Emptying the edit keeps
// a character from standing beside an item that does not use it.
void TCSVForm::FieldSeparationClick() {
  if (FieldSeparation->Index() == kAndere) {
    AnderesTrennzeichen->setFocus();
  } else {
    AnderesTrennzeichen->clear();
  }
}

void TCSVForm::FieldDelimiterClick() {
  if (FieldDelimiter->Index() == kAndere) {
    AndereFeldbegrenzung->setFocus();
  } else {
    AndereFeldbegrenzung->clear();
  }
}

void TCSVForm::BearbeiteCSVParameter(csv::CSVParamRec& parameter) {
  FieldNamesFirstCheck->setChecked(parameter.FeldnamenInErsterZeile);

  // Anything but the two named separators, an empty one included, is shown as "Andere:".
  if (parameter.Trennzeichen == ";") {
    FieldSeparation->SetzeIndex(kSemikolon);
  } else if (parameter.Trennzeichen == "\t") {
    FieldSeparation->SetzeIndex(kTabstopp);
  } else {
    FieldSeparation->SetzeIndex(kAndere);
  }
  // Set in every case, because the slot runs only when the choice changes: after a cancelled
  // dialog "Andere:" may still be chosen with a character that is not in the record.
  AnderesTrennzeichen->setText(FieldSeparation->Index() == kAndere ? AusAnsi(parameter.Trennzeichen)
                                                                   : QString());

  if (parameter.Feldbegrenzung == "\"") {
    // Unlike the separator, an empty delimiter has its own item, "Keine", and so never reaches
    // "Andere:".
    FieldDelimiter->SetzeIndex(kAnfuehrungszeichen);
  } else if (parameter.Feldbegrenzung.empty()) {
    FieldDelimiter->SetzeIndex(kKeine);
  } else {
    FieldDelimiter->SetzeIndex(kAndere);
  }
  AndereFeldbegrenzung->setText(
      FieldDelimiter->Index() == kAndere ? AusAnsi(parameter.Feldbegrenzung) : QString());

  // The two conditions are joined before the choice is made. A quotation mark with an empty
  // BegrenzungAlleFelder gives "Textfelder"; without a delimiter the preset is "alle Felder", and
  // confirming that unchanged writes back an empty value again.
  DelimitFieldSelection->SetzeIndex(
      !parameter.BegrenzungAlleFelder.empty() || parameter.Feldbegrenzung.empty() ? kAlleFelder
                                                                                  : kTextfelder);

  if (exec() != QDialog::Accepted) return;

  switch (FieldSeparation->Index()) {
    case kSemikolon:
      parameter.Trennzeichen = ";";
      break;
    case kTabstopp:
      parameter.Trennzeichen = "\t";
      break;
    // Takes the edit's character as it is. A semicolon typed under "Andere:" is stored like the
    // named item, so the next opening shows "Semikolon".
    default:
      parameter.Trennzeichen = NachAnsi(AnderesTrennzeichen->text());
      break;
  }
  switch (FieldDelimiter->Index()) {
    case kAnfuehrungszeichen:
      parameter.Feldbegrenzung = "\"";
      break;
    case kKeine:
      parameter.Feldbegrenzung.clear();
      break;
    default:
      parameter.Feldbegrenzung = NachAnsi(AndereFeldbegrenzung->text());
      break;
  }
  // Must follow the switch above, since it copies the delimiter just chosen. The field holds the
  // delimiter itself rather than a flag; empty stands for text fields only, or for no delimiter at
  // all.
  parameter.BegrenzungAlleFelder =
      DelimitFieldSelection->Index() == kAlleFelder ? parameter.Feldbegrenzung : std::string();
  parameter.FeldnamenInErsterZeile = FieldNamesFirstCheck->isChecked();
}

}  // namespace vk::gui
