/*
 * Runs the main window: ten input rows, the settings of a check, the check on its own thread and
 * the display of its protocol. PruefenSchalterClick copies the rows into a request and starts
 * FuehreAus on mLauf. That thread reaches the widgets only through queued calls: Beobachter
 * reports progress, and a last call hands over a Stand and leads to LaufBeendet and
 * ZeigeProtokoll. Inputs stay locked meanwhile. An enabled SpeichernSchalter doubles as the mark
 * that a result is shown; mStandVorLauf keeps that result in case the new check is stopped.
 */
#include "velaskant_haupt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "ablieferung_laden.h"
#include "anwendung.h"
#include "delivery/zip.h"
#include "pfadwahl.h"
#include "platform/dateisystem.h"
#include "protocol/speichern.h"
#include "protokoll_anzeige.h"
#include "radio_gruppe.h"
#include "suchleiste.h"
#include "terms/begriffslisten.h"
#include "velaskant_csvparams.h"
#include "velaskant_info.h"

#ifndef VK_DATENVERZEICHNIS
#error "VK_DATENVERZEICHNIS must name the installed directory of the term lists"
#endif

namespace vk::gui {

namespace {

// Positions of the two items in ListenWahl; the item list in the constructor must keep this order.
constexpr int kListeRichtlinien2011 = 0;
constexpr int kListeZOR = 1;

// Lengths here and in Anordnen are design units, turned into pixels there by the window's scale.
constexpr int kZeilenHoehe = 24;
constexpr int kEditBreite = 553;

/// The design's client area, which is also the smallest the window may get.
constexpr int kBreite = 842;
constexpr int kHoehe = 647;

/// Rows 3, 6, 8 and 10 name directories; the others files.
constexpr bool IstVerzeichniszeile(int zeile) {
  // Indices count from 0, so row 3 is index 2. AblagePfad decides by this whether a dropped file
  // fills the row itself or names its folder, so the indices must follow the order of kZeilen.
  return zeile == 2 || zeile == 5 || zeile == 7 || zeile == 9;
}

/// One input row: label, edit field and selection button.
struct EingabeZeile {
  // Widgets and slots are given as member pointers, since the table exists before any window does;
  // the code applies them with this->*.
  const char* Label;
  QLineEdit* TPruefHauptForm::*Edit;
  const char* EditName;
  QPushButton* TPruefHauptForm::*Knopf;
  const char* KnopfName;
  const char* Beschriftung;
  const char* Hinweis;
  void (TPruefHauptForm::*Klick)();
};

// The order is part of the contract: the first four rows go on the upper panel,
// IstVerzeichniszeile counts by it, and UebernimmAblieferung fills the rows by index. EditName is
// also the key under which a row's text is remembered, and KnopfName the key of its last folder,
// so renaming either loses the stored value.
const EingabeZeile kZeilen[] = {
    {"Stellen&katalog:", &TPruefHauptForm::StellenDateiEdit, "StellenDateiEdit",
     &TPruefHauptForm::StellendateiWahl, "StellendateiWahl", "&Auswahl",
     "Öffnen-Dialog zur Auswahl der csv-Datei mit dem Stellenkatalog",
     &TPruefHauptForm::StellendateiWahlClick},
    {"&Fotoliste (Stellen):", &TPruefHauptForm::FotodateiEdit, "FotodateiEdit",
     &TPruefHauptForm::FotodateiWahl, "FotodateiWahl", "Aus&wahl",
     "Auswahl der Fotoliste (csv-Datei) für Fotos auf der Grabung/im Gelände",
     &TPruefHauptForm::FotodateiWahlClick},
    {"Foto-&Verzeichnis:", &TPruefHauptForm::FotoVerzEdit, "FotoVerzEdit",
     &TPruefHauptForm::FotoverzWahl, "FotoverzWahl", "Auswah&l",
     "Verzeichnis mit Fotos zur Fotoliste auswählen (beliebiges Foto im Verzeichnis wählen)",
     &TPruefHauptForm::FotoverzWahlClick},
    {"F&und-/Probedaten:", &TPruefHauptForm::FunddatenEdit, "FunddatenEdit",
     &TPruefHauptForm::FunddatWahl, "FunddatWahl", "Auswah&l",
     "Auswahl der csv-Datei mit der Fundliste bzw. den Einzelfunddaten",
     &TPruefHauptForm::FunddatWahlClick},
    {"&Liste der Fundabbildungen:", &TPruefHauptForm::FundfotoListeEdit, "FundfotoListeEdit",
     &TPruefHauptForm::FundfotodateiWahl, "FundfotodateiWahl", "Aus&wahl",
     "Auswahl der Liste (csv-Datei) für Fundabbildungen", &TPruefHauptForm::FundfotodateiWahlClick},
    {"F&undabbildung-Verzeichnis:", &TPruefHauptForm::FundFotoVerzEdit, "FundFotoVerzEdit",
     &TPruefHauptForm::FundFotoverzWahl, "FundFotoverzWahl", "Auswah&l",
     "Verzeichnis mit Fotos zur Fundfotoliste auswählen (beliebiges Foto im Verzeichnis wählen)",
     &TPruefHauptForm::FundFotoverzWahlClick},
    {"&Liste der Zeichenblätter:", &TPruefHauptForm::ZblListeEdit, "ZblListeEdit",
     &TPruefHauptForm::ZblListeWahl, "ZblListeWahl", "Aus&wahl",
     "Auswahl der Liste (csv-Datei) der Zeichenblätter", &TPruefHauptForm::ZblListeWahlClick},
    {"&Zeichenblatt-Verzeichnis:", &TPruefHauptForm::ZblVerzEdit, "ZblVerzEdit",
     &TPruefHauptForm::ZblverzWahl, "ZblverzWahl", "Auswah&l",
     "Verzeichnis mit den digitalen Zeichenblättern (beliebige Datei im Verzeichnis wählen)",
     &TPruefHauptForm::ZblverzWahlClick},
    {"&Liste der Stellenkarten:", &TPruefHauptForm::StelkartListeEdit, "StelkartListeEdit",
     &TPruefHauptForm::StelkartListeWahl, "StelkartListeWahl", "Aus&wahl",
     "Auswahl der Liste (csv-Datei) der digitalen Stellenkarten",
     &TPruefHauptForm::StelkartListeWahlClick},
    {"&Stellenkarten-Verzeichnis:", &TPruefHauptForm::StkrtVerzEdit, "StkrtVerzEdit",
     &TPruefHauptForm::StkrtverzWahl, "StkrtverzWahl", "Auswah&l",
     "Verzeichnis mit den digitalen Stellenkarten (beliebige Datei im Verzeichnis wählen)",
     &TPruefHauptForm::StkrtverzWahlClick},
};

// Description and pattern alternate, separated by "|"; the strings pass through QtFilter before a
// dialog gets them.
const QString kCsvFilter = QStringLiteral("CSV (Trennzeichen-getrennt) (*.csv)|*.csv");
const QString kCsvMifFilter =
    QStringLiteral("CSV (Trennzeichen-getrennt) (*.csv)|*.csv|MapInfo Interchange (*.mif)|*.mif");

/// The label text without its access-key marks and final colon: the accessible name of a row.
QString Klartext(const char* beschriftung) {
  QString text = QString::fromUtf8(beschriftung);
  // Removes an "&" unless another one follows, so "Stellen&katalog:" ends up as "Stellenkatalog"
  // and a doubled "&&" leaves a single "&".
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

const QString kAbbruchHinweis = QStringLiteral("Programm verlassen");
const QString kAbbruchHinweisLauf = QStringLiteral("Laufende Prüfung abbrechen");

}  // namespace

/// What the window keeps of the check whose protocol it shows.
struct TPruefHauptForm::Stand : Pruefstand {
  /// The protocol's lines while they are not shown (kept aside during a later check).
  Protokollzeilen Zeilen;
  /// The delivery its inputs came from: an unpacked zip file's files stay to be opened.
  std::shared_ptr<const delivery::Ablieferung> Ablieferung;
};

/// Tells the window, from the thread of the run, which file the check has reached and how far
/// it is in it. The position is handed over through the window's atomics; at most one update
/// waits in the window's queue at a time, so a fast run does not flood it.
class TPruefHauptForm::Beobachter : public run::PruefBeobachter {
 public:
  // The plain pointer holds for the whole run, because the window's destructor waits for the
  // thread.
  explicit Beobachter(TPruefHauptForm* fenster) : mFenster(fenster) {}

  void DateiBeginnt(std::string_view beschreibung, std::string_view pfad) override {
    // The text is built here, on the run's thread, because the queued call runs later and the two
    // views need not be valid by then.
    const QString text =
        QStringLiteral("Prüfe ") +
        QString::fromUtf8(beschreibung.data(), static_cast<qsizetype>(beschreibung.size())) +
        QStringLiteral(": ") + PfadText(pfad);
    TPruefHauptForm* fenster = mFenster;
    QMetaObject::invokeMethod(
        fenster,
        [fenster, text] {
          // Counted inside the queued call, so that only the window's thread touches the counter.
          // The position is reset as well: the bar shows plain activity until the new file reports
          // how far it is.
          ++fenster->mDateienBegonnen;
          fenster->ZeigeFortschritt(text);
          fenster->ZeigeStand(-1, 0, 0);
        },
        Qt::QueuedConnection);
  }

  void Stand(FortschrittsEinheit einheit, std::uint64_t erledigt, std::uint64_t gesamt,
             std::uint64_t /*posten*/) override {
    TPruefHauptForm* fenster = mFenster;
    // The three values are stored one by one, so the window may briefly read a mixture of two
    // reports. ZeigeStand limits erledigt to gesamt, which keeps the bar within its range even
    // then.
    fenster->mStandEinheit.store(static_cast<int>(einheit), std::memory_order_relaxed);
    fenster->mStandErledigt.store(erledigt, std::memory_order_relaxed);
    fenster->mStandGesamt.store(gesamt, std::memory_order_relaxed);
    // If an update is already waiting, nothing more is queued: it reads the atomics only when it
    // runs and so picks up the values just stored.
    if (fenster->mStandUnterwegs.exchange(true)) return;
    QMetaObject::invokeMethod(
        fenster,
        [fenster] {
          // Cleared before the values are read. A report arriving after this point queues its own
          // update; if the flag were cleared last, such a report could be stored and never shown.
          fenster->mStandUnterwegs.store(false);
          fenster->ZeigeStand(fenster->mStandEinheit.load(std::memory_order_relaxed),
                              fenster->mStandErledigt.load(std::memory_order_relaxed),
                              fenster->mStandGesamt.load(std::memory_order_relaxed));
        },
        Qt::QueuedConnection);
  }

 private:
  TPruefHauptForm* mFenster;
};

// Without dialoge the window uses the Qt dialogs. The body goes from widgets through tab order and
// connections to layout, and restores the settings near the end, when the widgets they are written
// to exist.
TPruefHauptForm::TPruefHauptForm(PruefFunktion pruefe, std::unique_ptr<DateiDialoge> dialoge,
                                 std::unique_ptr<QSettings> speicher, QWidget* eltern)
    : QWidget(eltern),
      mPruefe(std::move(pruefe)),
      mDialoge(dialoge ? std::move(dialoge) : std::make_unique<QtDateiDialoge>()),
      mEinstellungen(std::move(speicher)),
      mSpeicherName(QStringLiteral("*.txt")),
      mMassstab(Massstab()) {
  setObjectName(QStringLiteral("PruefHauptForm"));
  setWindowTitle(QStringLiteral("QEM-Prüfprogramm für digitale Grabungs- und Prospektionsdaten"));
  setWindowIconText(Anwendungstitel());
  setWindowFlags(Qt::Window);
  setFont(Fensterschrift(13));
  setAcceptDrops(true);

  // The ten rows: the first four on one raised panel, the other six on a second one.
  for (int t = 0; t < 2; ++t) {
    auto* tafel = new QFrame(this);
    tafel->setObjectName(t == 0 ? QStringLiteral("DateiTafel") : QStringLiteral("ListenTafel"));
    tafel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    mTafeln.append(tafel);
    // Disabling a panel disables its children too, so these two entries lock all ten rows during a
    // check.
    mEingaben.append(tafel);
  }

  QList<QWidget*> tabReihe;
  for (int z = 0; z < 10; ++z) {
    const EingabeZeile& zeile = kZeilen[z];
    QWidget* tafel = z < 4 ? mTafeln[0] : mTafeln[1];
    const QString klartext = Klartext(zeile.Label);

    auto* edit = new QLineEdit(tafel);
    edit->setObjectName(QString::fromLatin1(zeile.EditName));
    edit->setAccessibleName(klartext);
    // Drag events over a row go to its edit first and not to the window; the filter catches them
    // there.
    edit->installEventFilter(this);
    // Stores the edit in the member that the row names, which lets later code use either the table
    // or the plain name.
    this->*zeile.Edit = edit;

    auto* label = new QLabel(QString::fromUtf8(zeile.Label), tafel);
    // The label's name is derived from the edit's: "FotodateiEdit" gives "FotodateiLabel".
    label->setObjectName(QString::fromLatin1(zeile.EditName)
                             .replace(QStringLiteral("Edit"), QStringLiteral("Label")));
    // The access key in the label's text moves the focus to its buddy, the edit.
    label->setBuddy(edit);
    mZeilenLabels.append(label);

    auto* knopf = new QPushButton(QString::fromUtf8(zeile.Beschriftung), tafel);
    knopf->setObjectName(QString::fromLatin1(zeile.KnopfName));
    knopf->setToolTip(QString::fromUtf8(zeile.Hinweis));
    knopf->setAccessibleName(QStringLiteral("Auswahl: ") + klartext);
    knopf->setAccessibleDescription(QString::fromUtf8(zeile.Hinweis));
    this->*zeile.Knopf = knopf;
    connect(knopf, &QPushButton::clicked, this, zeile.Klick);

    tabReihe << edit << knopf;
  }

  ListenWahl = new RadioGruppe(QStringLiteral("Begriffslisten"),
                               {QStringLiteral("Richtlinien 2011"), QStringLiteral("ZOR-Begriffe")},
                               2, this);
  ListenWahl->setObjectName(QStringLiteral("ListenWahl"));
  ListenWahl->setAccessibleName(QStringLiteral("Begriffslisten"));
  // The default for a start without stored settings. The connection that stores a choice is made
  // only at the end of the constructor, so this does not count as one.
  ListenWahl->SetzeIndex(kListeZOR);
  mEingaben.append(ListenWahl);
  tabReihe << ListenWahl->Knopf(0) << ListenWahl->Knopf(1);

  CSVSchalter = Schalter(QStringLiteral("CSVSchalter"), QStringLiteral("&CSV-Einstellungen"),
                         QStringLiteral("Trenner, Texterkennungszeichen etc., Voreinstellung: "
                                        "Excel-Export"));
  mEingaben.append(CSVSchalter);
  AblieferungSchalter = Schalter(
      QStringLiteral("AblieferungSchalter"), QStringLiteral("Abliefe&rung öffnen …"),
      QStringLiteral("Ordner oder Zip-Datei einer Ablieferung wählen: füllt alle zehn Zeilen; "
                     "geprüft wird erst mit „Prüfen“"));
  AblieferungSchalter->setAccessibleName(QStringLiteral("Ablieferung öffnen"));
  connect(AblieferungSchalter, &QPushButton::clicked, this,
          &TPruefHauptForm::AblieferungSchalterClick);
  mEingaben.append(AblieferungSchalter);

  mErgebnisLabel = new QLabel(QStringLiteral("Ergebnis der Prüfung:"), this);
  mErgebnisLabel->setObjectName(QStringLiteral("ErgebnisLabel"));
  mErgebnisLabel->setFont(Fensterschrift(13, true));

  FortschrittsAnzeige = new QLabel(this);
  FortschrittsAnzeige->setObjectName(QStringLiteral("FortschrittsAnzeige"));
  // Paths are shown here and may hold characters that look like markup; without this setting the
  // label would decide by the text whether to render it as such.
  FortschrittsAnzeige->setTextFormat(Qt::PlainText);
  HinweisZeile = new QLabel(this);
  HinweisZeile->setObjectName(QStringLiteral("HinweisZeile"));
  HinweisZeile->setTextFormat(Qt::PlainText);
  HinweisZeile->setAccessibleName(QStringLiteral("Hinweise zur Kodierung der Dateien"));
  HinweisZeile->hide();
  FortschrittsDateien = new QLabel(this);
  FortschrittsDateien->setObjectName(QStringLiteral("FortschrittsDateien"));
  FortschrittsDateien->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FortschrittsBalken = new QProgressBar(this);
  FortschrittsBalken->setObjectName(QStringLiteral("FortschrittsBalken"));
  FortschrittsBalken->setAccessibleName(QStringLiteral("Fortschritt der Prüfung"));
  // A range from 0 to 0 makes the bar show activity without a position.
  FortschrittsBalken->setRange(0, 0);
  FortschrittsBalken->setTextVisible(false);
  FortschrittsBalken->hide();

  BefundUebersicht = new QListWidget(this);
  BefundUebersicht->setObjectName(QStringLiteral("BefundUebersicht"));
  BefundUebersicht->setAccessibleName(QStringLiteral("Befunde je Datei"));
  BefundUebersicht->setToolTip(QStringLiteral("Befunde je Datei: ein Klick springt zur Gruppe"));
  BefundUebersicht->hide();

  PruefErgebnis = new ProtokollAnzeige(this);
  PruefErgebnis->setObjectName(QStringLiteral("PruefErgebnis"));
  PruefErgebnis->setAccessibleName(QStringLiteral("Ergebnis der Prüfung"));
  PruefErgebnis->setAccessibleDescription(
      QStringLiteral("Doppelklick oder Eingabetaste auf einer Meldung zeigt ihre Einzelheiten"));

  Suche = new Suchleiste(this);
  Suche->hide();
  Details = new BefundDetails(this);
  Details->hide();

  SpeichernSchalter = Schalter(QStringLiteral("SpeichernSchalter"), QStringLiteral("&Speichern"),
                               QStringLiteral("Ergebnis der Überprüfung als txt-Datei speichern"));
  InfoSchalter = Schalter(QStringLiteral("InfoSchalter"), QStringLiteral("&Info"), {});
  LeerenSchalter = Schalter(QStringLiteral("LeerenSchalter"), QStringLiteral("Le&eren"),
                            QStringLiteral("Angaben zu Dateien und Verzeichnissen löschen"));
  AbbruchSchalter =
      Schalter(QStringLiteral("AbbruchSchalter"), QStringLiteral("Ab&bruch"), kAbbruchHinweis);
  PruefenSchalter = Schalter(QStringLiteral("PruefenSchalter"), QStringLiteral("&Prüfen"),
                             QStringLiteral("Prüfung der angegebenen Dateien starten"));
  // No result is shown yet; ZeigeProtokoll enables the button and LoescheErgebnis disables it
  // again.
  SpeichernSchalter->setEnabled(false);
  // AbbruchSchalter is left out of the locked inputs on purpose: it has to stay usable, since it
  // is what stops a running check.
  mEingaben << LeerenSchalter << PruefenSchalter;

  tabReihe << CSVSchalter << AblieferungSchalter << BefundUebersicht << PruefErgebnis
           << Suche->SuchEdit << Suche->ZurueckSchalter << Suche->WeiterSchalter
           << Suche->SchliessenSchalter << Details->FelderTabelle << Details->DateiOeffnen
           << Details->OrdnerOeffnen << Details->SchliessenSchalter << SpeichernSchalter
           << InfoSchalter << AbbruchSchalter << PruefenSchalter << LeerenSchalter;
  // Chains the widgets pair by pair. The list has to be complete by now, including the inner
  // widgets of the search bar and the details.
  for (qsizetype i = 1; i < tabReihe.size(); ++i) setTabOrder(tabReihe[i - 1], tabReihe[i]);

  connect(PruefenSchalter, &QPushButton::clicked, this, &TPruefHauptForm::PruefenSchalterClick);
  connect(SpeichernSchalter, &QPushButton::clicked, this, &TPruefHauptForm::SpeichernSchalterClick);
  connect(LeerenSchalter, &QPushButton::clicked, this, &TPruefHauptForm::LeerenSchalterClick);
  connect(AbbruchSchalter, &QPushButton::clicked, this, &TPruefHauptForm::AbbruchSchalterClick);
  connect(InfoSchalter, &QPushButton::clicked, this, &TPruefHauptForm::InfoSchalterClick);
  connect(CSVSchalter, &QPushButton::clicked, this, &TPruefHauptForm::CSVSchalterClick);

  // Beside the protocol: the jump to a group, the details of a finding, the search.
  const auto springe = [this](QListWidgetItem* eintrag) {
    if (eintrag == nullptr) return;
    // FuelleUebersicht stored the line of the group's header with the item; it doubles as the row
    // in the protocol's model.
    const QModelIndex index = PruefErgebnis->model()->index(eintrag->data(Qt::UserRole).toInt(), 0);
    PruefErgebnis->setCurrentIndex(index);
    PruefErgebnis->scrollTo(index, QAbstractItemView::PositionAtTop);
  };
  connect(BefundUebersicht, &QListWidget::itemClicked, this, springe);
  connect(BefundUebersicht, &QListWidget::itemActivated, this, springe);
  connect(PruefErgebnis, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { OeffneDetails(index.row()); });
  // The details are hidden by now, so Anordnen gives their room back to the protocol. The focus is
  // set explicitly, because it would otherwise be lost with the closed part.
  connect(Details, &BefundDetails::Geschlossen, this, [this] {
    Anordnen();
    PruefErgebnis->setFocus();
  });
  connect(Suche, &Suchleiste::Suche, this, &TPruefHauptForm::SucheImProtokoll);
  connect(Suche, &Suchleiste::Geschlossen, this, [this] {
    Anordnen();
    PruefErgebnis->setFocus();
  });
  auto* suchen = new QAction(this);
  suchen->setShortcut(QKeySequence::Find);
  connect(suchen, &QAction::triggered, this, [this] {
    // Opened before the layout: Anordnen reserves room for the bar only when it is not hidden.
    Suche->Oeffne();
    Anordnen();
  });
  auto* weiter = new QAction(this);
  weiter->setShortcut(QKeySequence::FindNext);
  // Works with the bar closed too, since SucheImProtokoll opens it first.
  connect(weiter, &QAction::triggered, this, [this] { SucheImProtokoll(true, false); });
  auto* zurueck = new QAction(this);
  zurueck->setShortcut(QKeySequence::FindPrevious);
  connect(zurueck, &QAction::triggered, this, [this] { SucheImProtokoll(false, false); });
  // Without being added to the window the actions would exist, but their shortcuts would not
  // respond.
  addActions({suchen, weiter, zurueck});

  // FormCreate: the CSV parameters begin with their defaults.
  csv::CSVParameterVorbelegen(mCSVParameter);

  InfoForm = new TInfoForm(this);
  CSVForm = new TCSVForm(this);

  setMinimumSize(Skaliert(kBreite, mMassstab), Skaliert(kHoehe, mMassstab));
  resize(minimumSize());
  // Called directly, because a window not yet shown may get its resize event only later, and the
  // widgets need their places before that.
  Anordnen();
  if (QScreen* bildschirm = screen()) {
    move(bildschirm->availableGeometry().center() - rect().center());
  }
  // After centring, so that a stored window geometry replaces the centred position.
  RestauriereEinstellungen();
  // Connected after the restoring, so that setting the stored choice does not write it back as a
  // new one.
  connect(ListenWahl, &RadioGruppe::Gewaehlt, this,
          [this](int index) { mEinstellungen.SetzeZORBegriffe(index == kListeZOR); });
  StellenDateiEdit->setFocus();
}

// The stop is requested first, so that the wait is for a run that has been told to end. The join
// is required: the thread uses this window and its atomics, and destroying a thread object that is
// still joinable ends the program.
TPruefHauptForm::~TPruefHauptForm() {
  mAbbruch.store(true);
  if (mLauf.joinable()) mLauf.join();
}

void TPruefHauptForm::RestauriereEinstellungen() {
  // Without active settings the window keeps the defaults set in the constructor.
  if (!mEinstellungen.Aktiv()) return;
  const QByteArray geometrie = mEinstellungen.Fenster();
  // On a first start nothing is stored and the window stays centred at its smallest size.
  if (!geometrie.isEmpty()) restoreGeometry(geometrie);
  ListenWahl->SetzeIndex(mEinstellungen.ZORBegriffe() ? kListeZOR : kListeRichtlinien2011);
  mCSVParameter = mEinstellungen.CSVParameter();
  for (const EingabeZeile& zeile : kZeilen) {
    (this->*zeile.Edit)->setText(mEinstellungen.Eingabe(QString::fromLatin1(zeile.EditName)));
  }
}

QList<QLineEdit*> TPruefHauptForm::Eingabefelder() const {
  QList<QLineEdit*> felder;
  for (const EingabeZeile& zeile : kZeilen) felder.append(this->*zeile.Edit);
  return felder;
}

// Makes one of the window's bold buttons. It neither connects nor places it, and it does not add
// it to the inputs locked during a check; the caller does that. Without a hint the button has no
// tooltip.
QPushButton* TPruefHauptForm::Schalter(const QString& name, const QString& text,
                                       const QString& hinweis) {
  auto* knopf = new QPushButton(text, this);
  knopf->setObjectName(name);
  knopf->setFont(Fensterschrift(13, true));
  if (!hinweis.isEmpty()) {
    knopf->setToolTip(hinweis);
    knopf->setAccessibleDescription(hinweis);
  }
  return knopf;
}

// Places every widget anew from the window's size and from what is hidden at the moment. It must
// therefore run after each resize and after anything in the result area is shown or hidden. Widths
// grow by mehrBreite and the result area by mehrHoehe; row heights stay fixed.
void TPruefHauptForm::Anordnen() {
  const double s = mMassstab;
  const auto L = [s](int laenge) { return Skaliert(laenge, s); };
  // Extra room beyond the design's size.
  const int mehrBreite = std::max(0, width() - L(kBreite));
  const int mehrHoehe = std::max(0, height() - L(kHoehe));

  // In design units the upper panel is 4 * 24 + 8 = 104 high and ends at 110. The lower one starts
  // at 6 + 96 + 12 = 114, is 152 high and ends at 266, where the choice of the term lists begins.
  mTafeln[0]->setGeometry(L(4), L(6), L(834) + mehrBreite, L(4 * kZeilenHoehe + 8));
  mTafeln[1]->setGeometry(L(4), L(6 + 4 * kZeilenHoehe + 12), L(834) + mehrBreite,
                          L(6 * kZeilenHoehe + 8));
  for (int z = 0; z < 10; ++z) {
    const EingabeZeile& zeile = kZeilen[z];
    // Relative to the row's own panel, so the count starts again at the second one: row index 5 is
    // its second row and lies at 4 + 1 * 24 = 28.
    const int y = L(4 + (z < 4 ? z : z - 4) * kZeilenHoehe);
    (this->*zeile.Edit)->setGeometry(L(198), y + L(1), L(kEditBreite) + mehrBreite, L(21));
    // The label reaches to just before its field: a system font a little wider than the
    // design's still shows it whole.
    mZeilenLabels[z]->setGeometry(L(8), y + L(1), L(189), L(21));
    (this->*zeile.Knopf)->setGeometry(L(757) + mehrBreite, y, L(70), L(23));
  }

  ListenWahl->setGeometry(L(10), L(266), L(300), L(52));
  CSVSchalter->setGeometry(L(326), L(284), L(160), L(27));
  AblieferungSchalter->setGeometry(L(496), L(284), L(190), L(27));

  mErgebnisLabel->setGeometry(L(14), L(324), L(190), L(18));
  FortschrittsAnzeige->setGeometry(L(208), L(324), L(396) + mehrBreite, L(18));
  // Begins at the same place as the progress text. Only one of the two may show something at a
  // time, which ZeigeHinweise and LaufBeendet see to.
  HinweisZeile->setGeometry(L(208), L(324), L(619) + mehrBreite, L(18));
  FortschrittsDateien->setGeometry(L(608) + mehrBreite, L(324), L(86), L(18));
  FortschrittsBalken->setGeometry(L(700) + mehrBreite, L(326), L(127), L(14));

  // The result area: the findings per file at the left, the protocol, the details at the right,
  // the search bar below.
  QRect bereich(L(14), L(344), L(813) + mehrBreite, L(258) + mehrHoehe);
  // isHidden rather than isVisible: before the window itself is shown, none of its children is
  // visible, but only those hidden on purpose count as hidden.
  if (!Suche->isHidden()) {
    const int hoehe = Suche->sizeHint().height();
    // The bottom of a QRect is its last line, not the one after it, hence the + 1. An area from
    // 344 to 601 with a bar 30 high puts the bar at 572, and the area then ends at 571.
    Suche->setGeometry(bereich.left(), bereich.bottom() + 1 - hoehe, bereich.width(), hoehe);
    bereich.setBottom(bereich.bottom() - hoehe);
  }
  const int abstand = L(4);
  const int mindestens = L(200);
  if (!BefundUebersicht->isHidden()) {
    // At most a quarter of the width. At the design's size that is min(190, 813 / 4 = 203) = 190,
    // and the protocol then starts at 14 + 190 + 4 = 208 with 619 left.
    const int breite = std::min(L(190), bereich.width() / 4);
    BefundUebersicht->setGeometry(bereich.left(), bereich.top(), breite, bereich.height());
    bereich.setLeft(bereich.left() + breite + abstand);
  }
  if (!Details->isHidden()) {
    // Two fifths of the width but at least 320, less if the protocol would fall below 200, yet
    // never under half. With 619 this gives max(min(320, 415), 309) = 320 and leaves 295 for the
    // protocol; with 813, when no overview is shown, half wins with 406.
    const int breite = std::max(
        std::min(std::max(L(320), bereich.width() * 2 / 5), bereich.width() - mindestens - abstand),
        bereich.width() / 2);
    Details->setGeometry(bereich.right() + 1 - breite, bereich.top(), breite, bereich.height());
    bereich.setRight(bereich.right() - breite - abstand);
  }
  PruefErgebnis->setGeometry(bereich);

  QPushButton* untereReihe[] = {SpeichernSchalter, InfoSchalter, LeerenSchalter, AbbruchSchalter,
                                PruefenSchalter};
  for (int i = 0; i < 5; ++i) {
    // The buttons lie 178 apart, from 14 to 726. Extra width is spread over the four gaps, so the
    // first button stays in place and the last moves by all of mehrBreite.
    untereReihe[i]->setGeometry(L(14 + i * 178) + i * mehrBreite / 4, L(610) + mehrHoehe, L(100),
                                L(28));
  }
}

void TPruefHauptForm::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  Anordnen();
}

std::string TPruefHauptForm::BegriffslistenVerzeichnis(bool zorBegriffe) {
  const std::string programm = platform::ProgrammVerzeichnis();
  const std::string_view probe =
      zorBegriffe ? terms::kDateiZORDatierungen : terms::kDateiDatierungen;
  // The presence of this one file decides for the whole directory. It is appended without a
  // separator, so the program directory has to end with one.
  if (!programm.empty() && platform::DateiExistiert(programm + std::string(probe))) {
    return programm;
  }
  return VK_DATENVERZEICHNIS;
}

// Clears everything that belongs to the shown result, but not the inputs or the opened delivery.
// mStand goes before ZeigeHinweise, which then finds no hints and hides their line; Anordnen comes
// last, once the hidden parts no longer claim room.
void TPruefHauptForm::LoescheErgebnis() {
  PruefErgebnis->Leere();
  SpeichernSchalter->setEnabled(false);
  mStand.reset();
  ZeigeHinweise();
  BefundUebersicht->clear();
  BefundUebersicht->hide();
  Details->hide();
  Anordnen();
}

// The name of the row's button serves as the key for the folder last used in its dialog, so each
// row remembers its own. An edit outside the table gives an empty name.
QString TPruefHauptForm::DialogName(const QLineEdit* edit) const {
  for (const EingabeZeile& zeile : kZeilen) {
    if (this->*zeile.Edit == edit) return QString::fromLatin1(zeile.KnopfName);
  }
  return {};
}

void TPruefHauptForm::WaehleDatei(QLineEdit* edit, const QString& titel, const QString& filter) {
  const QString dialog = DialogName(edit);
  DialogAngaben angaben{titel, QtFilter(filter), QStringLiteral("csv"), QStringLiteral("*.csv")};
  angaben.Verzeichnis = mEinstellungen.Ordner(dialog);
  const QString pfad = mDialoge->Oeffnen(this, angaben);
  // A cancelled dialog changes nothing: the row, the remembered folder and the shown result all
  // stay.
  if (pfad.isEmpty()) return;
  mEinstellungen.SetzeOrdner(dialog, QFileInfo(pfad).absolutePath());
  edit->setText(QDir::toNativeSeparators(pfad));
  // The result belongs to the inputs it was made from, so a new pick removes it, even if it is the
  // same file again.
  if (SpeichernSchalter->isEnabled()) LoescheErgebnis();
}

// The dialog picks a file, and the folder is derived from it. An empty return means cancelled; in
// that case neither the remembered folder nor the shown result has been touched.
QString TPruefHauptForm::VerzWahl(const QString& titel, const QString& filter,
                                  const QString& endung, const QString& dialog) {
  DialogAngaben angaben{titel, QtFilter(filter), endung, QStringLiteral("*.") + endung};
  if (!dialog.isEmpty()) angaben.Verzeichnis = mEinstellungen.Ordner(dialog);
  const QString pfad = mDialoge->Oeffnen(this, angaben);
  if (pfad.isEmpty()) return {};
  if (!dialog.isEmpty()) mEinstellungen.SetzeOrdner(dialog, QFileInfo(pfad).absolutePath());
  if (SpeichernSchalter->isEnabled()) LoescheErgebnis();
  // Turned into the native byte form for the platform calls and back into text for the edit.
  // Whether the pick is itself a directory is passed along, because a chosen folder must not be
  // reduced like a chosen file.
  const std::string nativ = NativerPfad(QDir::toNativeSeparators(pfad));
  return PfadText(VerzeichnisDerWahl(nativ, platform::VerzeichnisExistiert(nativ)));
}

void TPruefHauptForm::WaehleVerzeichnis(QLineEdit* edit, const QString& titel,
                                        const QString& filter, const QString& endung) {
  const QString verzeichnis = VerzWahl(titel, filter, endung, DialogName(edit));
  // Empty only after a cancelled dialog, which must not wipe the row.
  if (!verzeichnis.isEmpty()) edit->setText(verzeichnis);
}
void TPruefHauptForm::StellendateiWahlClick() {
  WaehleDatei(StellenDateiEdit, QStringLiteral("Stellenkatalog im csv- oder mif-Format"),
              kCsvMifFilter);
}

void TPruefHauptForm::FotodateiWahlClick() {
  WaehleDatei(FotodateiEdit, QStringLiteral("Fotoliste im csv-Format"), kCsvFilter);
}

void TPruefHauptForm::FunddatWahlClick() {
  WaehleDatei(
      FunddatenEdit,
      QStringLiteral("Auswahl einer Datei mit Daten zu Funden/Proben im csv- oder mif-Format"),
      kCsvMifFilter);
}

void TPruefHauptForm::FundfotodateiWahlClick() {
  WaehleDatei(FundfotoListeEdit, QStringLiteral("Liste der Fundabbildungen, im csv-Format"),
              kCsvFilter);
}

void TPruefHauptForm::ZblListeWahlClick() {
  WaehleDatei(ZblListeEdit, QStringLiteral("Zeichenblattliste im csv-Format"), kCsvFilter);
}

void TPruefHauptForm::StelkartListeWahlClick() {
  WaehleDatei(StelkartListeEdit, QStringLiteral("Liste der digitalen Stellenkarten im csv-Format"),
              kCsvFilter);
}

void TPruefHauptForm::FotoverzWahlClick() {
  // The last argument is the default ending and also makes the dialog's first name pattern, here
  // "*.jpg".
  WaehleVerzeichnis(FotoVerzEdit, QStringLiteral("Auswahl eines Fotos im jpg- oder tif-Format"),
                    QStringLiteral("Fotodatei (*.jpg)|*.jpg|Fotodatei (*.tif)|*.tif|"
                                   "Fotodatei (*.tiff)|*.tiff"),
                    QStringLiteral("jpg"));
}

void TPruefHauptForm::FundFotoverzWahlClick() {
  WaehleVerzeichnis(FundFotoVerzEdit,
                    QStringLiteral("Auswahl eines Fundfotos im jpg- oder tif-Format"),
                    QStringLiteral("Datei mit Fundfoto (*.jpg)|*.jpg|Datei mit Fundfoto "
                                   "(*.tif)|*.tif|Datei mit Fundfoto (*.tiff)|*.tiff"),
                    QStringLiteral("jpg"));
}

void TPruefHauptForm::ZblverzWahlClick() {
  WaehleVerzeichnis(
      ZblVerzEdit, QStringLiteral("Auswahl einer Zeichenblatt-Datei im jpg- oder tif-Format"),
      QStringLiteral("Datei mit Zeichenblatt (*.tif)|*.tif|Datei mit Zeichenblatt (*.tiff)|*.tiff|"
                     "Datei mit Zeichenblatt (*.jpg)|*.jpg|Datei mit Zeichenblatt (*.pdf)|*.pdf"),
      QStringLiteral("tif"));
}

void TPruefHauptForm::StkrtverzWahlClick() {
  WaehleVerzeichnis(
      StkrtVerzEdit,
      QStringLiteral("Auswahl einer Stellenkarten-Datei im jpg-, tif- oder pdf-Format"),
      QStringLiteral("Stellenkarte, digital (*.pdf)|*.pdf |Stellenkartenblatt, gescannt "
                     "(*.tif)|*.tif |Stellenkartenblatt, gescannt (*.tiff)|*.tiff | "
                     "Stellenkartenblatt, gescannt (*.jpg)|*.jpg"),
      QStringLiteral("pdf"));
}

// Empties the rows and lets go of the delivery; the CSV parameters and the choice of term lists
// stay. The remembered inputs are not changed here, since they are written only when a check
// starts.
void TPruefHauptForm::LeerenSchalterClick() {
  for (const EingabeZeile& zeile : kZeilen) (this->*zeile.Edit)->clear();
  mAblieferung.reset();
  LoescheErgebnis();
  StellendateiWahl->setFocus();
}

void TPruefHauptForm::AbbruchSchalterClick() {
  if (PrueftGerade()) {
    // Only asks for the stop. The window stays locked until the run has returned and LaufBeendet
    // is called; without a running check the same button closes the window.
    mAbbruch.store(true);
    return;
  }
  close();
}

void TPruefHauptForm::InfoSchalterClick() { InfoForm->exec(); }

void TPruefHauptForm::CSVSchalterClick() {
  const csv::CSVParamRec vorher = mCSVParameter;
  CSVForm->BearbeiteCSVParameter(mCSVParameter);
  // Stored only when something changed. A shown result stays: its Stand holds its own copy of the
  // parameters it was checked with.
  if (!(mCSVParameter == vorher)) mEinstellungen.SetzeCSVParameter(mCSVParameter);
}

void TPruefHauptForm::AblieferungSchalterClick() {
  // A zip file is the delivery; any other file names the folder it lies in, as a pick in the
  // directory rows does.
  const QString dialog = QStringLiteral("AblieferungSchalter");
  DialogAngaben angaben{QStringLiteral("Ablieferung: Zip-Datei oder beliebige Datei im Ordner"),
                        QtFilter(QStringLiteral("Zip-Datei (*.zip)|*.zip|Datei im Ordner der "
                                                "Ablieferung (*.*)|*.*")),
                        QString(), QString()};
  angaben.Verzeichnis = mEinstellungen.Ordner(dialog);
  const QString gewaehlt = mDialoge->Oeffnen(this, angaben);
  if (gewaehlt.isEmpty()) return;
  const QFileInfo info(gewaehlt);
  mEinstellungen.SetzeOrdner(dialog, info.absolutePath());
  // isFile matters here: a folder whose name ends in ".zip" is treated as a folder.
  const bool zip =
      info.isFile() && info.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0;
  // A zip file or a folder is taken as it is; any other file is replaced by the folder it lies in.
  UebernimmAblieferung(QDir::toNativeSeparators(zip || info.isDir() ? info.absoluteFilePath()
                                                                    : info.absolutePath()));
}

void TPruefHauptForm::UebernimmAblieferung(const QString& pfad) {
  // A dropped delivery arrives through a queued call, so a check may have started since the drop
  // was accepted.
  if (PrueftGerade()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Ablieferungsstand stand = LadeAblieferung(pfad, mCSVParameter);
  QApplication::restoreOverrideCursor();
  // No delivery object means it could not be opened. Rows, parameters and the shown result are
  // still untouched at this point.
  if (!stand.Ablieferung) {
    ZeigeFehler(this, stand.Fehler);
    return;
  }
  // A delivery can open without filling the rows; then only its report is shown and the earlier
  // delivery stays in use.
  if (stand.Fuellt) {
    // Zeilen is matched with kZeilen by index, so it must have the same order and no more than ten
    // entries.
    for (std::size_t z = 0; z < stand.Zeilen.size(); ++z) {
      (this->*kZeilen[z].Edit)->setText(stand.Zeilen[z]);
    }
    // Kept by the window, because PruefenSchalterClick needs it to find the real paths behind the
    // rows.
    mAblieferung = std::move(stand.Ablieferung);
    if (!(stand.Parameter == mCSVParameter)) {
      mCSVParameter = stand.Parameter;
      mEinstellungen.SetzeCSVParameter(mCSVParameter);
    }
    if (SpeichernSchalter->isEnabled()) LoescheErgebnis();
  }

  QMessageBox box(QMessageBox::Information, QStringLiteral("Ablieferung"),
                  stand.Bericht.join(QLatin1Char('\n')), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("AblieferungsBericht"));
  // Paths may contain "<"; they are never markup.
  box.setTextFormat(Qt::PlainText);
  // Wide enough that a row's path and reason mostly keep to one line.
  box.setStyleSheet(
      QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(Skaliert(680, mMassstab)));
  box.exec();
}

void TPruefHauptForm::SpeichernSchalterClick() {
  DialogAngaben angaben{QStringLiteral("Prüfergebnis speichern"),
                        QtFilter(QStringLiteral("ANSI Text-Datei (*.txt)|*.txt")),
                        QStringLiteral("txt"), mSpeicherName};
  // The name chosen last carries its folder; before that, the folder saved to last time.
  if (mSpeicherName == QStringLiteral("*.txt")) {
    angaben.Verzeichnis = mEinstellungen.Ordner(QStringLiteral("SpeichernSchalter"));
  }
  const QString gewaehlt = mDialoge->Speichern(this, angaben);
  if (gewaehlt.isEmpty()) return;
  // Remembered before the writing, so the next dialog offers this name even if saving fails.
  mSpeicherName = QDir::toNativeSeparators(gewaehlt);
  mEinstellungen.SetzeOrdner(QStringLiteral("SpeichernSchalter"),
                             QFileInfo(gewaehlt).absolutePath());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The lines are taken from the display, because ZeigeProtokoll moved them there and left those
    // in mStand empty.
    protocol::SpeichereProtokoll(NativerPfad(mSpeicherName), PruefErgebnis->Zeilen());
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& fehler) {
    // The waiting cursor goes before the message box appears, since the user has to answer that.
    QApplication::restoreOverrideCursor();
    ZeigeFehler(this, AusAnsi(fehler.what()));
  }
}

void TPruefHauptForm::PruefenSchalterClick() {
  if (PrueftGerade()) return;
  // The shown result goes; it comes back only when this check is stopped.
  mStandVorLauf.reset();
  // Saves the shown result before LoescheErgebnis empties the display. Both pointers then share
  // one Stand, so the reset of mStand leaves it alive, and taking the lines back makes it complete
  // enough to be shown again.
  if (SpeichernSchalter->isEnabled() && mStand) {
    mStandVorLauf = mStand;
    mStandVorLauf->Zeilen = PruefErgebnis->NimmZeilen();
  }
  if (SpeichernSchalter->isEnabled()) LoescheErgebnis();

  // Rows that name files of a zip file (remembered from an earlier start, say) unpack it again.
  if (!mAblieferung || !mAblieferung->AusZip()) {
    // Only the first row that names a zip file is tried, whether or not it opens. An opened one
    // replaces mAblieferung, on which the paths below depend.
    for (const EingabeZeile& zeile : kZeilen) {
      const QString zip = ZipDateiIn((this->*zeile.Edit)->text());
      if (zip.isEmpty()) continue;
      std::string meldung;
      std::shared_ptr<const delivery::Ablieferung> wieder =
          delivery::OeffneAblieferung(NativerPfad(zip), meldung);
      if (wieder) mAblieferung = std::move(wieder);
      break;
    }
  }
  // Rows that name files of an unpacked zip file read them in its scratch folder.
  const delivery::Ablieferung* ablieferung = mAblieferung.get();
  // The plain pointer is enough, because the function is used only here, while mAblieferung is not
  // changed.
  const auto pfad = [ablieferung](const QLineEdit* edit) {
    return PruefPfad(ablieferung, edit->text());
  };
  run::PruefAuftragRec auftrag;
  auftrag.StellenDatei = pfad(StellenDateiEdit);
  auftrag.Fotodatei = pfad(FotodateiEdit);
  auftrag.FotoVerz = pfad(FotoVerzEdit);
  auftrag.Funddaten = pfad(FunddatenEdit);
  auftrag.FundfotoListe = pfad(FundfotoListeEdit);
  auftrag.FundFotoVerz = pfad(FundFotoVerzEdit);
  auftrag.ZblListe = pfad(ZblListeEdit);
  auftrag.ZblVerz = pfad(ZblVerzEdit);
  auftrag.StelkartListe = pfad(StelkartListeEdit);
  auftrag.StkrtVerz = pfad(StkrtVerzEdit);
  auftrag.ZORBegriffe = ListenWahl->Index() == kListeZOR;
  // Remembers the rows as they are shown, not the paths worked out above, which may lead into a
  // scratch folder that a later start does not have.
  for (const EingabeZeile& zeile : kZeilen) {
    mEinstellungen.SetzeEingabe(QString::fromLatin1(zeile.EditName), (this->*zeile.Edit)->text());
  }

  run::Laufeinstellungen einstellungen;
  einstellungen.CSVParameter = mCSVParameter;
  einstellungen.BegriffslistenVerzeichnis = BegriffslistenVerzeichnis(auftrag.ZORBegriffe);
  // The run watches the window's own flag, so a later click on "Abbruch" reaches it. The flag is
  // cleared before the thread starts; a stop left over from before would otherwise end the new
  // check at once.
  einstellungen.Abbruch = &mAbbruch;
  mAbbruch.store(false);
  if (ablieferung != nullptr && ablieferung->AusZip()) {
    // The protocol names the zip file's files by the zip file, as the rows do.
    einstellungen.AnzeigeNativ = ablieferung->Wurzel();
    einstellungen.AnzeigeText = ablieferung->Anzeige();
  }

  mDateienGenannt = 0;
  // Only the six list files count for "Datei 1 von 6"; the four directories do not.
  for (const std::string* datei :
       {&auftrag.StellenDatei, &auftrag.Fotodatei, &auftrag.Funddaten, &auftrag.FundfotoListe,
        &auftrag.ZblListe, &auftrag.StelkartListe}) {
    if (!datei->empty()) ++mDateienGenannt;
  }
  mDateienBegonnen = 0;

  // Locks the inputs until LaufBeendet. The run has its own copies, but LaufBeendet relies on rows
  // and delivery still matching them.
  SperreEingaben(true);
  AbbruchSchalter->setToolTip(kAbbruchHinweisLauf);
  // Override cursors are stacked; LaufBeendet takes this one off again on each of its paths.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  HinweisZeile->hide();
  ZeigeFortschritt(QStringLiteral("Prüfung läuft"));
  FortschrittsBalken->setRange(0, 0);
  FortschrittsBalken->show();

  // The run works on copies of the request and the settings; it reports back through queued
  // calls, and the window waits for the thread before it goes.
  mLauf =
      std::thread(&TPruefHauptForm::FuehreAus, this, std::move(auftrag), std::move(einstellungen));
}

// Runs on the thread mLauf and must not touch a widget. What it makes is held in shared pointers,
// so that the queued call at the end can keep it alive after this method has returned.
void TPruefHauptForm::FuehreAus(const run::PruefAuftragRec& auftrag,
                                const run::Laufeinstellungen& einstellungen) {
  auto ergebnis = std::make_shared<run::Pruefergebnis>();
  Beobachter beobachter(this);
  try {
    *ergebnis = mPruefe(auftrag, einstellungen, &beobachter);
  } catch (const std::exception& fehler) {
    // An exception is turned into an ordinary stopped result with a message, so LaufBeendet
    // handles it like any other ending.
    ergebnis->Ausgang = run::Ausgang::abgebrochen;
    ergebnis->Meldung = fehler.what();
  } catch (...) {
    // Nothing may escape the thread: that would end the program.
    ergebnis->Ausgang = run::Ausgang::abgebrochen;
    ergebnis->Meldung =
        NachAnsi(QStringLiteral("Die Prüfung ist mit einem unerwarteten Fehler abgebrochen."));
  }
  auto stand = std::make_shared<Stand>();
  // In the order of the rows in kZeilen.
  stand->Eingaben = {auftrag.StellenDatei, auftrag.Fotodatei,     auftrag.FotoVerz,
                     auftrag.Funddaten,    auftrag.FundfotoListe, auftrag.FundFotoVerz,
                     auftrag.ZblListe,     auftrag.ZblVerz,       auftrag.StelkartListe,
                     auftrag.StkrtVerz};
  stand->CSVParameter = einstellungen.CSVParameter;
  stand->AnzeigeNativ = einstellungen.AnzeigeNativ;
  stand->AnzeigeText = einstellungen.AnzeigeText;
  // Without a protocol to show, these parts stay in the result and the Stand is discarded with the
  // queued call.
  if (ergebnis->ProtokollAnzeigen()) {
    stand->Befunde = std::move(ergebnis->Befunde);
    stand->Gruppen = std::move(ergebnis->Gruppen);
    stand->Schritte = std::move(ergebnis->Schritte);
    stand->Begriffe = std::move(ergebnis->Begriffe);
    stand->Zeilen = std::move(ergebnis->Protokoll);
  }
  QMetaObject::invokeMethod(
      this,
      [this, ergebnis, stand] {
        // Runs on the window's thread, where mAblieferung may be read. The new Stand takes the
        // place of the kept one, so LaufBeendet finds the right result in mStandVorLauf; if there
        // is no protocol, the earlier one stays there.
        if (ergebnis->ProtokollAnzeigen()) {
          // The inputs cannot change while the check runs: the delivery is still the same.
          stand->Ablieferung = mAblieferung;
          mStandVorLauf = stand;
        }
        LaufBeendet(ergebnis);
      },
      Qt::QueuedConnection);
}

void TPruefHauptForm::LaufBeendet(const std::shared_ptr<run::Pruefergebnis>& ergebnis) {
  // The thread has queued this call as its last act, so the wait is short. It is needed, because
  // starting the next check assigns to mLauf, and that must not still hold a joinable thread.
  if (mLauf.joinable()) mLauf.join();
  FortschrittsBalken->hide();
  FortschrittsDateien->clear();
  FortschrittsAnzeige->clear();
  FortschrittsAnzeige->setToolTip({});
  AbbruchSchalter->setToolTip(kAbbruchHinweis);
  SperreEingaben(false);
  // Both conditions count: a click on "Abbruch" that comes too late leaves a completed check, and
  // a run that ended by an error without a click is no stop by the user.
  const bool gestoppt = mAbbruch.load() && ergebnis->Ausgang == run::Ausgang::abgebrochen;
  // Holds the new result after a completed check, otherwise the earlier one or nothing. Moving it
  // out leaves the member empty for the next run.
  std::shared_ptr<Stand> zeigen = std::move(mStandVorLauf);
  if (ergebnis->ProtokollAnzeigen() || (gestoppt && zeigen)) {
    // A completed check, or the one before a stopped check, untouched.
    ZeigeProtokoll(std::move(zeigen));
    QApplication::restoreOverrideCursor();
  } else {
    QApplication::restoreOverrideCursor();
    // A stop the user asked for is no error; its message goes into the progress line below instead
    // of a box.
    if (!gestoppt) ZeigeFehler(this, AusAnsi(ergebnis->Meldung));
  }
  // Comes after ZeigeProtokoll, which may just have shown the hints in the same place; the message
  // about the stop takes precedence.
  if (gestoppt) {
    const QString meldung = AusAnsi(ergebnis->Meldung);
    FortschrittsAnzeige->setText(meldung);
    FortschrittsAnzeige->setToolTip(meldung);
    HinweisZeile->hide();
  }
  // Reset once the outcome has been judged by it. The signal is last, so that a receiver finds the
  // window ready for another check.
  mAbbruch.store(false);
  emit PruefungBeendet();
}

// Makes a Stand the shown one, for a fresh result as well as for one put back after a stop. It
// must hold its lines when it comes in; afterwards they are in the display, and the Stand keeps
// only what describes them.
void TPruefHauptForm::ZeigeProtokoll(std::shared_ptr<Stand> stand) {
  const Protokollzeilen& zeilen = stand->Zeilen;
  // Before the lines are moved away, because the outline reads the group headers from them.
  stand->Gliederung =
      GliedereProtokoll([&zeilen](std::size_t i) { return std::string_view(zeilen[i]); },
                        stand->Gruppen, stand->Schritte, stand->Befunde.size());
  PruefErgebnis->Zeige(std::move(stand->Zeilen));
  // A container that has been moved from has no guaranteed content; clearing it makes the Stand's
  // copy definitely empty.
  stand->Zeilen.clear();
  // Set before the next calls, since overview and hints are both filled from mStand.
  mStand = std::move(stand);
  SpeichernSchalter->setEnabled(true);
  FuelleUebersicht();
  ZeigeHinweise();
  Anordnen();
}

void TPruefHauptForm::ZeigeHinweise() {
  // The encoding and line-end hints of the files the check read, once per check.
  QStringList hinweise;
  if (mStand) {
    // An empty protocol used only for its Pfadtext, so that files from a zip file are named here
    // as in the real protocol.
    protocol::Protokoll namen;
    namen.AnzeigeNativ = mStand->AnzeigeNativ;
    namen.AnzeigeText = mStand->AnzeigeText;
    for (const run::Pruefschritt& schritt : mStand->Schritte) {
      for (const GeleseneDatei& datei : schritt.Dateien) {
        if (datei.Hinweis.empty()) continue;
        hinweise << AusAnsi(namen.Pfadtext(datei.Pfad)) + QStringLiteral(": ") +
                        QString::fromStdString(datei.Hinweis.Text);
      }
    }
  }
  // Also the way old hints are cleared: LoescheErgebnis calls this without a Stand.
  if (hinweise.isEmpty()) {
    HinweisZeile->clear();
    HinweisZeile->setToolTip({});
    HinweisZeile->setAccessibleDescription({});
    HinweisZeile->hide();
    return;
  }
  // Only the first hint fits on the line. With three, it begins "3 Hinweise – " and the tooltip
  // holds them all.
  const QString erster =
      hinweise.size() == 1
          ? hinweise.front()
          : QStringLiteral("%1 Hinweise – ").arg(hinweise.size()) + hinweise.front();
  HinweisZeile->setText(HinweisZeile->fontMetrics().elidedText(
      QStringLiteral("Hinweis: ") + erster, Qt::ElideRight, HinweisZeile->width()));
  HinweisZeile->setToolTip(hinweise.join(QStringLiteral("\n\n")));
  HinweisZeile->setAccessibleDescription(hinweise.join(QStringLiteral("\n")));
  // Shown only if no progress or stop message occupies the same place.
  HinweisZeile->setVisible(FortschrittsAnzeige->text().isEmpty());
}

void TPruefHauptForm::FuelleUebersicht() {
  BefundUebersicht->clear();
  if (!mStand || mStand->Gliederung.Gruppen.empty()) {
    BefundUebersicht->hide();
    return;
  }
  for (const Protokollgruppe& gruppe : mStand->Gliederung.Gruppen) {
    const QString name = AusAnsi(gruppe.Name);
    // A closing slash or backslash is cut off first, because nothing would follow it as a name: a
    // directory ending in "Fotos/" is listed as "Fotos". The length test keeps a lone "/" whole,
    // and if the short name is still empty, the full one is used.
    const QString kurz = AusAnsi(
        platform::Dateiname(gruppe.Verzeichnis && gruppe.Name.size() > 1 &&
                                    (gruppe.Name.back() == '/' || gruppe.Name.back() == '\\')
                                ? std::string_view(gruppe.Name).substr(0, gruppe.Name.size() - 1)
                                : std::string_view(gruppe.Name)));
    const QString anzahl = gruppe.Anzahl == 1 ? QStringLiteral("1 Befund")
                                              : QStringLiteral("%1 Befunde").arg(gruppe.Anzahl);
    // Passing the list as parent also appends the item, so no separate call adds it.
    auto* eintrag = new QListWidgetItem(
        (kurz.isEmpty() ? name : kurz) + QStringLiteral(": ") + anzahl, BefundUebersicht);
    eintrag->setToolTip(name);
    // The jump target read by the click handler in the constructor.
    eintrag->setData(Qt::UserRole, static_cast<int>(gruppe.Kopfzeile));
  }
  BefundUebersicht->show();
}

// Opens the details for the entry a line belongs to and returns false if there is none: without a
// result, with a negative row or on a line outside every entry, such as a header.
bool TPruefHauptForm::OeffneDetails(int zeile) {
  if (!mStand || zeile < 0) return false;
  const auto befund = BefundZurZeile(mStand->Befunde, static_cast<std::size_t>(zeile));
  if (!befund) return false;
  // The lines are read from the display, since those in mStand are empty while they are shown.
  Details->Zeige(BeschreibeBefund(
      *mStand, [this](std::size_t i) { return PruefErgebnis->AnsiZeile(i); }, *befund));
  Anordnen();
  return true;
}

// Moves to the next or previous line with the text, measured from the current line. The line
// searched first is worked out here; SucheZeile then goes round once, so a text found only in the
// current line leads back to it.
void TPruefHauptForm::SucheImProtokoll(bool vorwaerts, bool neu) {
  if (Suche->isHidden()) {
    Suche->Oeffne();
    Anordnen();
  }
  const QString text = Suche->Text();
  const std::string ansi = NachAnsi(text);
  const std::size_t anzahl = PruefErgebnis->Anzahl();
  // A text with a character that Windows-1252 lacks is in no line.
  if (text.isEmpty() || AusAnsi(ansi) != text || anzahl == 0) {
    // An empty text clears the note, while a text that cannot be searched for sets it.
    Suche->ZeigeNichtGefunden(!text.isEmpty());
    return;
  }
  const int aktuell = PruefErgebnis->currentIndex().isValid() ? PruefErgebnis->currentIndex().row()
                                                              : (vorwaerts ? -1 : 0);
  std::size_t start = 0;
  if (neu) {
    // While typing, the current line is tested first, so the mark stays as long as the longer text
    // still matches.
    start = static_cast<std::size_t>(std::max(aktuell, 0));
  } else if (vorwaerts) {
    start = static_cast<std::size_t>(aktuell + 1) % anzahl;
  } else {
    start = aktuell <= 0 ? anzahl - 1 : static_cast<std::size_t>(aktuell - 1);
  }
  const auto treffer = SucheZeile(
      anzahl, [this](std::size_t i) { return PruefErgebnis->AnsiZeile(i); }, ansi, start,
      vorwaerts);
  Suche->ZeigeNichtGefunden(!treffer.has_value());
  if (!treffer) return;
  const QModelIndex index = PruefErgebnis->model()->index(static_cast<int>(*treffer), 0);
  PruefErgebnis->setCurrentIndex(index);
  PruefErgebnis->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TPruefHauptForm::SperreEingaben(bool sperren) {
  // Noted before anything is disabled, because a disabled widget loses the focus.
  if (sperren) mFokusVorLauf = QApplication::focusWidget();
  for (QWidget* eingabe : mEingaben) eingabe->setEnabled(!sperren);
  // Given back after the inputs are enabled again, since a disabled widget cannot take it, and
  // only if the widget belongs to this window.
  if (!sperren && mFokusVorLauf && isAncestorOf(mFokusVorLauf)) mFokusVorLauf->setFocus();
}

void TPruefHauptForm::ZeigeFortschritt(const QString& text) {
  // Shortened in the middle, so that both the kind of file at the start and the file name at the
  // end stay readable; the tooltip has the full text.
  FortschrittsAnzeige->setText(FortschrittsAnzeige->fontMetrics().elidedText(
      text, Qt::ElideMiddle, FortschrittsAnzeige->width()));
  FortschrittsAnzeige->setToolTip(text);
}

void TPruefHauptForm::ZeigeStand(int einheit, quint64 erledigt, quint64 gesamt) {
  // A queued update can arrive after the check has ended and must not change the cleared display.
  if (!PrueftGerade()) return;
  if (mDateienGenannt > 0) {
    // Shows at least 1, even if a position is displayed before a file has been counted.
    FortschrittsDateien->setText(
        QStringLiteral("Datei %1 von %2").arg(std::max(mDateienBegonnen, 1)).arg(mDateienGenannt));
  }
  // Also guards the division below against a total of zero.
  if (einheit < 0 || gesamt == 0) {
    FortschrittsBalken->setRange(0, 0);
    return;
  }
  // Thousandths instead of the raw numbers, because the bar takes int and byte counts can exceed
  // that. With 750 of 3000 the value is 750 * 1000 / 3000 = 250.
  FortschrittsBalken->setRange(0, 1000);
  FortschrittsBalken->setValue(
      static_cast<int>(std::min<quint64>(erledigt, gesamt) * 1000 / gesamt));
  FortschrittsBalken->setToolTip(
      einheit == static_cast<int>(FortschrittsEinheit::Bytes)
          ? QStringLiteral("%1 von %2 Bytes der Datei").arg(erledigt).arg(gesamt)
          : QStringLiteral("%1 von %2 Schritten im Verzeichnis").arg(erledigt).arg(gesamt));
}

void TPruefHauptForm::closeEvent(QCloseEvent* ereignis) {
  // The window stays until a running check has ended ("Abbruch" stops it).
  if (PrueftGerade()) {
    ereignis->ignore();
    return;
  }
  // Saved only when the window really closes, not on an attempt that was refused.
  mEinstellungen.SetzeFenster(saveGeometry());
  ereignis->accept();
}

int TPruefHauptForm::ZeileBei(const QPoint& punkt) const {
  for (int z = 0; z < 10; ++z) {
    const EingabeZeile& zeile = kZeilen[z];
    const QWidget* edit = this->*zeile.Edit;
    const QWidget* knopf = this->*zeile.Knopf;
    // The three widgets are children of a panel, so their corners are mapped to the window first.
    // The united rectangle includes the gaps between them, and a drop there still counts for the
    // row.
    const QRect reihe = QRect(mZeilenLabels[z]->mapTo(this, QPoint()), mZeilenLabels[z]->size())
                            .united(QRect(edit->mapTo(this, QPoint()), edit->size()))
                            .united(QRect(knopf->mapTo(this, QPoint()), knopf->size()));
    if (reihe.contains(punkt)) return z;
  }
  return -1;
}

// Gives the path a drop would put into this row, or an empty text if the drop does not fit.
// Outside the rows, during a check, and for several files or a remote address it is empty.
QString TPruefHauptForm::AblagePfad(const QMimeData* daten, int zeile) const {
  if (daten == nullptr || zeile < 0 || PrueftGerade() || !daten->hasUrls()) return {};
  const QList<QUrl> urls = daten->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const QFileInfo info(urls.front().toLocalFile());
  const QString pfad = QDir::toNativeSeparators(info.absoluteFilePath());
  if (IstVerzeichniszeile(zeile)) {
    // A folder names itself; a file names its folder, as a pick in the selection dialog does.
    if (info.isDir()) return pfad;
    if (info.isFile()) return QDir::toNativeSeparators(info.absolutePath());
    return {};
  }
  // A row for a file refuses a folder.
  return info.isFile() ? pfad : QString();
}

QString TPruefHauptForm::AblieferungsPfad(const QMimeData* daten, int zeile) const {
  // On a row a drop fills that row; elsewhere a folder or a zip file is a delivery.
  if (daten == nullptr || zeile >= 0 || PrueftGerade() || !daten->hasUrls()) return {};
  const QList<QUrl> urls = daten->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const QFileInfo info(urls.front().toLocalFile());
  const bool zip =
      info.isFile() && info.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0;
  return info.isDir() || zip ? QDir::toNativeSeparators(info.absoluteFilePath()) : QString();
}

// Serves both the hovering and the drop, so the pointer promises just what the drop then does.
// With ablegen false nothing is changed; the return value says whether the drop would be taken.
bool TPruefHauptForm::NimmAb(const QMimeData* daten, const QPoint& punkt, bool ablegen) {
  const int zeile = ZeileBei(punkt);
  if (const QString ablieferung = AblieferungsPfad(daten, zeile); !ablieferung.isEmpty()) {
    if (ablegen) {
      // Once the drop is over: the dialog must not keep the drag's source waiting.
      QMetaObject::invokeMethod(
          this, [this, ablieferung] { UebernimmAblieferung(ablieferung); }, Qt::QueuedConnection);
    }
    return true;
  }
  const QString pfad = AblagePfad(daten, zeile);
  if (pfad.isEmpty()) return false;
  if (ablegen) {
    (this->*kZeilen[zeile].Edit)->setText(pfad);
    // As after a pick in a dialog, the shown result no longer belongs to the inputs.
    if (SpeichernSchalter->isEnabled()) LoescheErgebnis();
  }
  return true;
}

bool TPruefHauptForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Files dragged onto an edit field fill that row; plain text goes into it as usual.
  const auto* edit = qobject_cast<QLineEdit*>(objekt);
  const QEvent::Type art = ereignis->type();
  // The parent tells the ten row edits from any other edit that might be filtered: only those lie
  // on one of the two panels.
  if (edit != nullptr && mTafeln.contains(edit->parentWidget()) &&
      (art == QEvent::DragEnter || art == QEvent::DragMove || art == QEvent::Drop)) {
    // The events for entering and moving derive from QDropEvent, so one cast serves all three
    // kinds.
    auto* ziehen = static_cast<QDropEvent*>(ereignis);
    if (ziehen->mimeData()->hasUrls()) {
      // The event's position is relative to the edit, while NimmAb expects window coordinates.
      const QPoint punkt = edit->mapTo(this, ziehen->position().toPoint());
      if (NimmAb(ziehen->mimeData(), punkt, art == QEvent::Drop)) {
        // Set to copy whatever the source proposes, so that a source offering a move does not take
        // its files for moved and delete them.
        ziehen->setDropAction(Qt::CopyAction);
        ziehen->accept();
      } else {
        ziehen->ignore();
      }
      // Also true after a refusal; the edit would otherwise handle the event itself and could
      // insert the address as text.
      return true;
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

// The enter event derives from the move event. It has to be accepted, or no move and drop events
// follow.
void TPruefHauptForm::dragEnterEvent(QDragEnterEvent* ereignis) { dragMoveEvent(ereignis); }

void TPruefHauptForm::dragMoveEvent(QDragMoveEvent* ereignis) {
  if (NimmAb(ereignis->mimeData(), ereignis->position().toPoint(), false)) {
    ereignis->setDropAction(Qt::CopyAction);
    ereignis->accept();
  } else {
    ereignis->ignore();
  }
}

void TPruefHauptForm::dropEvent(QDropEvent* ereignis) {
  // Tested again with the final position; the drop is accepted only if it was really used.
  if (NimmAb(ereignis->mimeData(), ereignis->position().toPoint(), true)) {
    ereignis->setDropAction(Qt::CopyAction);
    ereignis->accept();
  } else {
    ereignis->ignore();
  }
}

}  // namespace vk::gui
