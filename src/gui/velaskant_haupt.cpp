#include "velaskant_haupt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <exception>

#include "anwendung.h"
#include "pfadwahl.h"
#include "platform/dateisystem.h"
#include "protocol/speichern.h"
#include "protokoll_anzeige.h"
#include "radio_gruppe.h"
#include "terms/begriffslisten.h"
#include "velaskant_csvparams.h"
#include "velaskant_info.h"

#ifndef VK_DATENVERZEICHNIS
#error "VK_DATENVERZEICHNIS must name the installed directory of the term lists"
#endif

namespace vk::gui {

namespace {

constexpr int kListeRichtlinien2011 = 0;
constexpr int kListeZOR = 1;

constexpr int kZeilenHoehe = 24;
constexpr int kEditBreite = 553;

/// One input row: label, edit field and selection button.
struct EingabeZeile {
  const char* Label;
  QLineEdit* TPruefHauptForm::*Edit;
  const char* EditName;
  QPushButton* TPruefHauptForm::*Knopf;
  const char* KnopfName;
  const char* Beschriftung;
  const char* Hinweis;
  void (TPruefHauptForm::*Klick)();
};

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

const QString kCsvFilter = QStringLiteral("CSV (Trennzeichen-getrennt) (*.csv)|*.csv");
const QString kCsvMifFilter =
    QStringLiteral("CSV (Trennzeichen-getrennt) (*.csv)|*.csv|MapInfo Interchange (*.mif)|*.mif");

}  // namespace

/// Tells the window, from the thread of the run, which file the check has reached.
class TPruefHauptForm::Beobachter : public run::PruefBeobachter {
 public:
  explicit Beobachter(TPruefHauptForm* fenster) : mFenster(fenster) {}

  void DateiBeginnt(std::string_view beschreibung, std::string_view pfad) override {
    const QString text =
        QStringLiteral("Prüfe ") +
        QString::fromUtf8(beschreibung.data(), static_cast<qsizetype>(beschreibung.size())) +
        QStringLiteral(": ") + PfadText(pfad);
    TPruefHauptForm* fenster = mFenster;
    QMetaObject::invokeMethod(
        fenster, [fenster, text] { fenster->ZeigeFortschritt(text); }, Qt::QueuedConnection);
  }

 private:
  TPruefHauptForm* mFenster;
};

TPruefHauptForm::TPruefHauptForm(PruefFunktion pruefe, std::unique_ptr<DateiDialoge> dialoge,
                                 QWidget* eltern)
    : QWidget(eltern),
      mPruefe(std::move(pruefe)),
      mDialoge(dialoge ? std::move(dialoge) : std::make_unique<QtDateiDialoge>()),
      mSpeicherName(QStringLiteral("*.txt")) {
  setObjectName(QStringLiteral("PruefHauptForm"));
  setWindowTitle(QStringLiteral("QEM-Prüfprogramm für digitale Grabungs- und Prospektionsdaten"));
  setWindowIconText(Anwendungstitel());
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(Fensterschrift(13));
  setFixedSize(842, 647);

  // The ten rows: the first four on one raised panel, the other six on a second one.
  QFrame* tafeln[2];
  for (int t = 0; t < 2; ++t) {
    tafeln[t] = new QFrame(this);
    tafeln[t]->setObjectName(t == 0 ? QStringLiteral("DateiTafel") : QStringLiteral("ListenTafel"));
    tafeln[t]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    mEingaben.append(tafeln[t]);
  }
  tafeln[0]->setGeometry(4, 6, 834, 4 * kZeilenHoehe + 8);
  tafeln[1]->setGeometry(4, 6 + 4 * kZeilenHoehe + 12, 834, 6 * kZeilenHoehe + 8);

  QList<QWidget*> tabReihe;
  for (int z = 0; z < 10; ++z) {
    const EingabeZeile& zeile = kZeilen[z];
    QFrame* tafel = z < 4 ? tafeln[0] : tafeln[1];
    const int y = 4 + (z < 4 ? z : z - 4) * kZeilenHoehe;

    auto* edit = new QLineEdit(tafel);
    edit->setObjectName(QString::fromLatin1(zeile.EditName));
    edit->setGeometry(198, y + 1, kEditBreite, 21);
    this->*zeile.Edit = edit;

    auto* label = new QLabel(QString::fromUtf8(zeile.Label), tafel);
    label->setObjectName(QString::fromLatin1(zeile.EditName)
                             .replace(QStringLiteral("Edit"), QStringLiteral("Label")));
    label->setBuddy(edit);
    label->setGeometry(8, y + 1, 186, 21);

    auto* knopf = new QPushButton(QString::fromUtf8(zeile.Beschriftung), tafel);
    knopf->setObjectName(QString::fromLatin1(zeile.KnopfName));
    knopf->setToolTip(QString::fromUtf8(zeile.Hinweis));
    knopf->setGeometry(757, y, 70, 23);
    this->*zeile.Knopf = knopf;
    connect(knopf, &QPushButton::clicked, this, zeile.Klick);

    tabReihe << edit << knopf;
  }

  ListenWahl = new RadioGruppe(QStringLiteral("Begriffslisten"),
                               {QStringLiteral("Richtlinien 2011"), QStringLiteral("ZOR-Begriffe")},
                               2, this);
  ListenWahl->setObjectName(QStringLiteral("ListenWahl"));
  ListenWahl->setGeometry(10, 266, 300, 52);
  ListenWahl->SetzeIndex(kListeZOR);
  mEingaben.append(ListenWahl);
  tabReihe << ListenWahl->Knopf(0) << ListenWahl->Knopf(1);

  CSVSchalter = Schalter(QStringLiteral("CSVSchalter"), QStringLiteral("&CSV-Einstellungen"),
                         QStringLiteral("Trenner, Texterkennungszeichen etc., Voreinstellung: "
                                        "Excel-Export"));
  CSVSchalter->setGeometry(326, 284, 160, 27);
  mEingaben.append(CSVSchalter);

  auto* ergebnisLabel = new QLabel(QStringLiteral("Ergebnis der Prüfung:"), this);
  ergebnisLabel->setObjectName(QStringLiteral("ErgebnisLabel"));
  ergebnisLabel->setFont(Fensterschrift(13, true));
  ergebnisLabel->setGeometry(14, 324, 190, 18);

  FortschrittsAnzeige = new QLabel(this);
  FortschrittsAnzeige->setObjectName(QStringLiteral("FortschrittsAnzeige"));
  FortschrittsAnzeige->setTextFormat(Qt::PlainText);
  FortschrittsAnzeige->setGeometry(208, 324, 486, 18);
  FortschrittsBalken = new QProgressBar(this);
  FortschrittsBalken->setObjectName(QStringLiteral("FortschrittsBalken"));
  FortschrittsBalken->setRange(0, 0);
  FortschrittsBalken->setTextVisible(false);
  FortschrittsBalken->setGeometry(700, 326, 127, 14);
  FortschrittsBalken->hide();

  PruefErgebnis = new ProtokollAnzeige(this);
  PruefErgebnis->setObjectName(QStringLiteral("PruefErgebnis"));
  PruefErgebnis->setGeometry(14, 344, 813, 258);

  SpeichernSchalter = Schalter(QStringLiteral("SpeichernSchalter"), QStringLiteral("&Speichern"),
                               QStringLiteral("Ergebnis der Überprüfung als txt-Datei speichern"));
  InfoSchalter = Schalter(QStringLiteral("InfoSchalter"), QStringLiteral("&Info"), {});
  LeerenSchalter = Schalter(QStringLiteral("LeerenSchalter"), QStringLiteral("Le&eren"),
                            QStringLiteral("Angaben zu Dateien und Verzeichnissen löschen"));
  AbbruchSchalter = Schalter(QStringLiteral("AbbruchSchalter"), QStringLiteral("Ab&bruch"),
                             QStringLiteral("Programm verlassen"));
  PruefenSchalter = Schalter(QStringLiteral("PruefenSchalter"), QStringLiteral("&Prüfen"),
                             QStringLiteral("Prüfung der angegebenen Dateien starten"));
  QPushButton* untereReihe[] = {SpeichernSchalter, InfoSchalter, LeerenSchalter, AbbruchSchalter,
                                PruefenSchalter};
  for (int i = 0; i < 5; ++i) untereReihe[i]->setGeometry(14 + i * 178, 610, 100, 28);
  SpeichernSchalter->setEnabled(false);
  mEingaben << LeerenSchalter << AbbruchSchalter << PruefenSchalter;

  tabReihe << CSVSchalter << PruefErgebnis << SpeichernSchalter << InfoSchalter << AbbruchSchalter
           << PruefenSchalter << LeerenSchalter;
  for (qsizetype i = 1; i < tabReihe.size(); ++i) setTabOrder(tabReihe[i - 1], tabReihe[i]);

  connect(PruefenSchalter, &QPushButton::clicked, this, &TPruefHauptForm::PruefenSchalterClick);
  connect(SpeichernSchalter, &QPushButton::clicked, this, &TPruefHauptForm::SpeichernSchalterClick);
  connect(LeerenSchalter, &QPushButton::clicked, this, &TPruefHauptForm::LeerenSchalterClick);
  connect(AbbruchSchalter, &QPushButton::clicked, this, &TPruefHauptForm::AbbruchSchalterClick);
  connect(InfoSchalter, &QPushButton::clicked, this, &TPruefHauptForm::InfoSchalterClick);
  connect(CSVSchalter, &QPushButton::clicked, this, &TPruefHauptForm::CSVSchalterClick);

  // FormCreate: the CSV parameters begin with their defaults.
  csv::CSVParameterVorbelegen(mCSVParameter);

  InfoForm = new TInfoForm(this);
  CSVForm = new TCSVForm(this);

  if (QScreen* bildschirm = screen()) {
    move(bildschirm->availableGeometry().center() - rect().center());
  }
  StellenDateiEdit->setFocus();
}

TPruefHauptForm::~TPruefHauptForm() {
  if (mLauf.joinable()) mLauf.join();
}

QPushButton* TPruefHauptForm::Schalter(const QString& name, const QString& text,
                                       const QString& hinweis) {
  auto* knopf = new QPushButton(text, this);
  knopf->setObjectName(name);
  knopf->setFont(Fensterschrift(13, true));
  if (!hinweis.isEmpty()) knopf->setToolTip(hinweis);
  return knopf;
}

std::string TPruefHauptForm::BegriffslistenVerzeichnis(bool zorBegriffe) {
  const std::string programm = platform::ProgrammVerzeichnis();
  const std::string_view probe =
      zorBegriffe ? terms::kDateiZORDatierungen : terms::kDateiDatierungen;
  if (!programm.empty() && platform::DateiExistiert(programm + std::string(probe))) {
    return programm;
  }
  return VK_DATENVERZEICHNIS;
}

void TPruefHauptForm::LoescheErgebnis() {
  PruefErgebnis->Leere();
  SpeichernSchalter->setEnabled(false);
}

void TPruefHauptForm::WaehleDatei(QLineEdit* edit, const QString& titel, const QString& filter) {
  const QString pfad = mDialoge->Oeffnen(
      this, {titel, QtFilter(filter), QStringLiteral("csv"), QStringLiteral("*.csv")});
  if (pfad.isEmpty()) return;
  edit->setText(QDir::toNativeSeparators(pfad));
  if (SpeichernSchalter->isEnabled()) LoescheErgebnis();
}

QString TPruefHauptForm::VerzWahl(const QString& titel, const QString& filter,
                                  const QString& endung) {
  const QString pfad =
      mDialoge->Oeffnen(this, {titel, QtFilter(filter), endung, QStringLiteral("*.") + endung});
  if (pfad.isEmpty()) return {};
  if (SpeichernSchalter->isEnabled()) LoescheErgebnis();
  const std::string nativ = NativerPfad(QDir::toNativeSeparators(pfad));
  return PfadText(VerzeichnisDerWahl(nativ, platform::VerzeichnisExistiert(nativ)));
}

void TPruefHauptForm::WaehleVerzeichnis(QLineEdit* edit, const QString& titel,
                                        const QString& filter, const QString& endung) {
  const QString verzeichnis = VerzWahl(titel, filter, endung);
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

void TPruefHauptForm::LeerenSchalterClick() {
  for (const EingabeZeile& zeile : kZeilen) (this->*zeile.Edit)->clear();
  LoescheErgebnis();
  StellendateiWahl->setFocus();
}

void TPruefHauptForm::AbbruchSchalterClick() { close(); }

void TPruefHauptForm::InfoSchalterClick() { InfoForm->exec(); }

void TPruefHauptForm::CSVSchalterClick() { CSVForm->BearbeiteCSVParameter(mCSVParameter); }

void TPruefHauptForm::SpeichernSchalterClick() {
  const QString gewaehlt =
      mDialoge->Speichern(this, {QStringLiteral("Prüfergebnis speichern"),
                                 QtFilter(QStringLiteral("ANSI Text-Datei (*.txt)|*.txt")),
                                 QStringLiteral("txt"), mSpeicherName});
  if (gewaehlt.isEmpty()) return;
  mSpeicherName = QDir::toNativeSeparators(gewaehlt);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    protocol::SpeichereProtokoll(NativerPfad(mSpeicherName), PruefErgebnis->Zeilen());
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& fehler) {
    QApplication::restoreOverrideCursor();
    ZeigeFehler(this, AusAnsi(fehler.what()));
  }
}

void TPruefHauptForm::PruefenSchalterClick() {
  if (PrueftGerade()) return;
  if (SpeichernSchalter->isEnabled()) LoescheErgebnis();

  run::PruefAuftragRec auftrag;
  auftrag.StellenDatei = NativerPfad(StellenDateiEdit->text());
  auftrag.Fotodatei = NativerPfad(FotodateiEdit->text());
  auftrag.FotoVerz = NativerPfad(FotoVerzEdit->text());
  auftrag.Funddaten = NativerPfad(FunddatenEdit->text());
  auftrag.FundfotoListe = NativerPfad(FundfotoListeEdit->text());
  auftrag.FundFotoVerz = NativerPfad(FundFotoVerzEdit->text());
  auftrag.ZblListe = NativerPfad(ZblListeEdit->text());
  auftrag.ZblVerz = NativerPfad(ZblVerzEdit->text());
  auftrag.StelkartListe = NativerPfad(StelkartListeEdit->text());
  auftrag.StkrtVerz = NativerPfad(StkrtVerzEdit->text());
  auftrag.ZORBegriffe = ListenWahl->Index() == kListeZOR;

  run::Laufeinstellungen einstellungen;
  einstellungen.CSVParameter = mCSVParameter;
  einstellungen.BegriffslistenVerzeichnis = BegriffslistenVerzeichnis(auftrag.ZORBegriffe);

  SperreEingaben(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ZeigeFortschritt(QStringLiteral("Prüfung läuft"));
  FortschrittsBalken->show();

  // The run works on copies of the request and the settings; it reports back through queued
  // calls, and the window waits for the thread before it goes.
  mLauf =
      std::thread(&TPruefHauptForm::FuehreAus, this, std::move(auftrag), std::move(einstellungen));
}

void TPruefHauptForm::FuehreAus(const run::PruefAuftragRec& auftrag,
                                const run::Laufeinstellungen& einstellungen) {
  auto ergebnis = std::make_shared<run::Pruefergebnis>();
  Beobachter beobachter(this);
  try {
    *ergebnis = mPruefe(auftrag, einstellungen, &beobachter);
  } catch (const std::exception& fehler) {
    ergebnis->Ausgang = run::Ausgang::abgebrochen;
    ergebnis->Meldung = fehler.what();
  } catch (...) {
    // Nothing may escape the thread: that would end the program.
    ergebnis->Ausgang = run::Ausgang::abgebrochen;
    ergebnis->Meldung =
        NachAnsi(QStringLiteral("Die Prüfung ist mit einem unerwarteten Fehler abgebrochen."));
  }
  QMetaObject::invokeMethod(
      this, [this, ergebnis] { LaufBeendet(ergebnis); }, Qt::QueuedConnection);
}

void TPruefHauptForm::LaufBeendet(const std::shared_ptr<run::Pruefergebnis>& ergebnis) {
  if (mLauf.joinable()) mLauf.join();
  FortschrittsBalken->hide();
  FortschrittsAnzeige->clear();
  FortschrittsAnzeige->setToolTip({});
  SperreEingaben(false);
  if (ergebnis->ProtokollAnzeigen()) {
    PruefErgebnis->Zeige(std::move(ergebnis->Protokoll));
    QApplication::restoreOverrideCursor();
    SpeichernSchalter->setEnabled(true);
  } else {
    QApplication::restoreOverrideCursor();
    ZeigeFehler(this, AusAnsi(ergebnis->Meldung));
  }
  emit PruefungBeendet();
}

void TPruefHauptForm::SperreEingaben(bool sperren) {
  if (sperren) mFokusVorLauf = QApplication::focusWidget();
  for (QWidget* eingabe : mEingaben) eingabe->setEnabled(!sperren);
  if (!sperren && mFokusVorLauf && isAncestorOf(mFokusVorLauf)) mFokusVorLauf->setFocus();
}

void TPruefHauptForm::ZeigeFortschritt(const QString& text) {
  FortschrittsAnzeige->setText(FortschrittsAnzeige->fontMetrics().elidedText(
      text, Qt::ElideMiddle, FortschrittsAnzeige->width()));
  FortschrittsAnzeige->setToolTip(text);
}

void TPruefHauptForm::closeEvent(QCloseEvent* ereignis) {
  // The run cannot be stopped halfway; the window stays until it has ended.
  if (PrueftGerade()) {
    ereignis->ignore();
    return;
  }
  ereignis->accept();
}

}  // namespace vk::gui
