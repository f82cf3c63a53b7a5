#include "befund_details.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <span>

#include "anwendung.h"
#include "catalogue/mif.h"
#include "csv/spalten.h"
#include "csv/zerleger.h"
#include "platform/dateisystem.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::gui {

namespace {

/// The rows of the file checks: the file's row and the directory's row (-1: none).
struct Schrittzeilen {
  int Datei;
  int Verzeichnis;
};
constexpr std::array<Schrittzeilen, 6> kSchrittzeilen = {
    {{0, -1}, {1, 2}, {3, -1}, {4, 5}, {6, 7}, {8, 9}}};

bool IstMIF(const std::string& pfad) { return text::Gross(platform::Dateiendung(pfad)) == ".MIF"; }

csv::Spaltentabelle Spalten(int schritt, bool istFundliste) {
  switch (schritt) {
    case 0:
      return csv::kSpaltenStellenkatalog;
    case 1:
      return csv::kSpaltenFotoliste;
    case 2:
      return istFundliste ? csv::Spaltentabelle(csv::kSpaltenFundliste)
                          : csv::Spaltentabelle(csv::kSpaltenEinzelfundliste);
    case 3:
      return csv::kSpaltenFundabbildungen;
    case 4:
      return csv::kSpaltenZeichenblaetter;
    default:
      return csv::kSpaltenStellenkarten;
  }
}

/// The absolute form of a native path, for the system's programs.
QString Absolut(const std::string& pfad) {
  return pfad.empty() ? QString() : QFileInfo(PfadText(pfad)).absoluteFilePath();
}

/// The native path of a file (named in Windows-1252) in a directory (native).
std::string ImVerzeichnis(const std::string& verzeichnis, const std::string& name) {
  std::string pfad = verzeichnis;
  if (!pfad.empty() && !platform::IstTrenner(pfad.back(), platform::kNativerPfadStil)) {
    pfad.push_back(platform::VerzeichnisTrenner(platform::kNativerPfadStil));
  }
  return pfad + NativerPfad(AusAnsi(name));
}

bool Oeffne(QWidget* eltern, const QString& pfad) {
  if (pfad.isEmpty()) return false;
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(pfad))) return true;
  ZeigeFehler(
      eltern,
      QStringLiteral("Kein Programm konnte %1 öffnen.").arg(QDir::toNativeSeparators(pfad)));
  return false;
}

}  // namespace

bool Pruefstand::ImVerzeichnis(std::size_t s, const std::string& name) const {
  const int zeile = kSchrittzeilen[s].Verzeichnis;
  if (zeile < 0 || Eingaben[static_cast<std::size_t>(zeile)].empty()) return false;
  return platform::DateiExistiert(
      gui::ImVerzeichnis(Eingaben[static_cast<std::size_t>(zeile)], name));
}

std::array<Schrittnamen, 6> Pruefstand::Namen() const {
  std::array<Schrittnamen, 6> namen;
  for (std::size_t s = 0; s < namen.size(); ++s) {
    const std::string& datei = Eingaben[static_cast<std::size_t>(kSchrittzeilen[s].Datei)];
    namen[s].Datei = text::Utf8NachAnsi(datei);
    if ((s == 0 || s == 2) && IstMIF(datei)) {
      namen[s].MIDDatei = text::Utf8NachAnsi(catalogue::FindeMIDDatei(datei));
    }
    if (kSchrittzeilen[s].Verzeichnis >= 0) {
      namen[s].Verzeichnis =
          text::Utf8NachAnsi(Eingaben[static_cast<std::size_t>(kSchrittzeilen[s].Verzeichnis)]);
    }
  }
  return namen;
}

Befundinhalt BeschreibeBefund(const Pruefstand& stand, std::size_t anzahl, const Zeilenleser& zeile,
                              std::size_t b) {
  const protocol::Befund& befund = stand.Befunde[b];
  const Protokollgruppe& gruppe = stand.Gliederung.Gruppen[stand.Gliederung.GruppeJeBefund[b]];
  Befundinhalt inhalt;
  inhalt.ZeilenNr = befund.ZeilenNr;
  inhalt.Meldung = AusAnsi(zeile(befund.Meldungszeile));
  const std::string_view betroffen = HatBetroffeneZeile(anzahl, zeile, befund)
                                         ? zeile(befund.Meldungszeile + 1)
                                         : std::string_view();

  const int schritt = gruppe.Schritt;
  std::string dateiPfad;
  std::string ordnerPfad;
  bool mid = false;
  if (schritt >= 0) {
    const Schrittzeilen& zeilen = kSchrittzeilen[static_cast<std::size_t>(schritt)];
    const std::string& datei = stand.Eingaben[static_cast<std::size_t>(zeilen.Datei)];
    const std::string verzeichnis =
        zeilen.Verzeichnis >= 0 ? stand.Eingaben[static_cast<std::size_t>(zeilen.Verzeichnis)]
                                : std::string();
    if (befund.Datei->empty()) {
      // An entry about the directory of a document list.
      ordnerPfad = verzeichnis;
    } else if (*befund.Datei == text::Utf8NachAnsi(datei)) {
      dateiPfad = datei;
    } else if (IstMIF(datei)) {
      dateiPfad = catalogue::FindeMIDDatei(datei);
      mid = true;
    } else if (!verzeichnis.empty()) {
      // A file of the document directory, named by itself.
      dateiPfad = ImVerzeichnis(verzeichnis, *befund.Datei);
    } else {
      dateiPfad = NativerPfad(AusAnsi(*befund.Datei));
    }
  } else if (!befund.Datei->empty()) {
    dateiPfad = NativerPfad(AusAnsi(*befund.Datei));
  }
  if (!dateiPfad.empty()) {
    inhalt.Datei = PfadText(dateiPfad);
    inhalt.DateiPfad = Absolut(dateiPfad);
    inhalt.OrdnerPfad = QFileInfo(inhalt.DateiPfad).absolutePath();
  } else {
    inhalt.Datei = ordnerPfad.empty() ? AusAnsi(gruppe.Name) : PfadText(ordnerPfad);
    inhalt.OrdnerPfad = Absolut(ordnerPfad);
  }

  // A row of a list or data file is split as the check split it; a line of a MIF header or a
  // directory entry is shown as it is.
  const bool listenzeile = schritt >= 0 && !befund.Datei->empty() && befund.ZeilenNr > 0 &&
                           !betroffen.empty() &&
                           (mid || !IstMIF(stand.Eingaben[static_cast<std::size_t>(
                                       kSchrittzeilen[static_cast<std::size_t>(schritt)].Datei)]));
  if (!listenzeile) {
    inhalt.BetroffeneZeile = AusAnsi(betroffen);
    return inhalt;
  }
  const csv::CSVParamRec parameter = mid ? csv::MIDParameter() : stand.CSVParameter;
  csv::Felder felder;
  std::string meldung;
  csv::ZerlegeCSVZeile(betroffen, parameter, felder, meldung);
  const csv::Spaltentabelle spalten = Spalten(schritt, stand.IstFundliste);
  const std::size_t n = std::max(spalten.size(), felder.size());
  for (std::size_t i = 0; i < n; ++i) {
    Befundinhalt::Feld feld;
    feld.Spalte =
        i < spalten.size()
            ? QString::fromLatin1(spalten[i].data(), static_cast<qsizetype>(spalten[i].size()))
            : QStringLiteral("(Feld %1)").arg(i + 1);
    if (i < felder.size()) feld.Wert = AusAnsi(felder[i]);
    inhalt.Felder.append(feld);
  }
  inhalt.BetroffeneZeile = AusAnsi(betroffen);
  return inhalt;
}

BefundDetails::BefundDetails(QWidget* eltern) : QFrame(eltern) {
  setObjectName(QStringLiteral("BefundDetails"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAccessibleName(QStringLiteral("Einzelheiten zum Befund"));

  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(Skaliert(6), Skaliert(4), Skaliert(6), Skaliert(6));
  spalte->setSpacing(Skaliert(3));

  auto* kopf = new QHBoxLayout;
  auto* titel = new QLabel(QStringLiteral("Befund"), this);
  QFont fett = titel->font();
  fett.setBold(true);
  titel->setFont(fett);
  SchliessenSchalter = new QToolButton(this);
  SchliessenSchalter->setObjectName(QStringLiteral("DetailsSchliessen"));
  SchliessenSchalter->setText(QStringLiteral("Schließen"));
  SchliessenSchalter->setToolTip(QStringLiteral("Einzelheiten schließen (Esc)"));
  SchliessenSchalter->setAccessibleName(QStringLiteral("Einzelheiten schließen"));
  SchliessenSchalter->setFocusPolicy(Qt::StrongFocus);
  kopf->addWidget(titel, 1);
  kopf->addWidget(SchliessenSchalter);
  spalte->addLayout(kopf);

  // Selectable texts that name themselves ("Datei: ...", "Zeile: ..."); the keyboard passes
  // them by, the table and the buttons take it.
  const auto text = [this](const QString& name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
  };
  DateiText = text(QStringLiteral("DetailsDatei"));
  ZeileText = text(QStringLiteral("DetailsZeile"));
  MeldungText = text(QStringLiteral("DetailsMeldung"));
  ZeilenText = text(QStringLiteral("DetailsBetroffeneZeile"));
  spalte->addWidget(DateiText);
  spalte->addWidget(ZeileText);
  spalte->addWidget(MeldungText);

  FelderTabelle = new QTableWidget(0, 2, this);
  FelderTabelle->setObjectName(QStringLiteral("DetailsFelder"));
  FelderTabelle->setAccessibleName(QStringLiteral("Felder der betroffenen Zeile"));
  FelderTabelle->setHorizontalHeaderLabels({QStringLiteral("Spalte"), QStringLiteral("Wert")});
  FelderTabelle->verticalHeader()->hide();
  FelderTabelle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FelderTabelle->horizontalHeader()->setStretchLastSection(true);
  FelderTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FelderTabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  FelderTabelle->setTabKeyNavigation(false);
  spalte->addWidget(FelderTabelle, 1);
  spalte->addWidget(ZeilenText);

  auto* knoepfe = new QHBoxLayout;
  DateiOeffnen = new QPushButton(QStringLiteral("&Datei öffnen"), this);
  DateiOeffnen->setObjectName(QStringLiteral("DateiOeffnen"));
  DateiOeffnen->setToolTip(QStringLiteral("Die Datei mit dem Standardprogramm des Systems öffnen"));
  OrdnerOeffnen = new QPushButton(QStringLiteral("&Ordner öffnen"), this);
  OrdnerOeffnen->setObjectName(QStringLiteral("OrdnerOeffnen"));
  OrdnerOeffnen->setToolTip(QStringLiteral("Den Ordner der Datei im Dateimanager öffnen"));
  knoepfe->addWidget(DateiOeffnen);
  knoepfe->addWidget(OrdnerOeffnen);
  knoepfe->addStretch(1);
  spalte->addLayout(knoepfe);

  connect(DateiOeffnen, &QPushButton::clicked, this, &BefundDetails::DateiOeffnenClick);
  connect(OrdnerOeffnen, &QPushButton::clicked, this, &BefundDetails::OrdnerOeffnenClick);
  connect(SchliessenSchalter, &QToolButton::clicked, this, [this] {
    hide();
    emit Geschlossen();
  });
}

void BefundDetails::Zeige(const Befundinhalt& inhalt) {
  mInhalt = inhalt;
  DateiText->setText(QStringLiteral("Datei: ") + inhalt.Datei);
  ZeileText->setText(inhalt.ZeilenNr > 0 ? QStringLiteral("Zeile: %1").arg(inhalt.ZeilenNr)
                                         : QStringLiteral("Zeile: –"));
  MeldungText->setText(inhalt.Meldung);
  FelderTabelle->setRowCount(static_cast<int>(inhalt.Felder.size()));
  for (int i = 0; i < inhalt.Felder.size(); ++i) {
    FelderTabelle->setItem(i, 0, new QTableWidgetItem(inhalt.Felder[i].Spalte));
    FelderTabelle->setItem(i, 1, new QTableWidgetItem(inhalt.Felder[i].Wert));
  }
  FelderTabelle->setVisible(!inhalt.Felder.isEmpty());
  ZeilenText->setText(inhalt.BetroffeneZeile);
  ZeilenText->setVisible(inhalt.Felder.isEmpty() && !inhalt.BetroffeneZeile.isEmpty());
  DateiOeffnen->setEnabled(!inhalt.DateiPfad.isEmpty());
  OrdnerOeffnen->setEnabled(!inhalt.OrdnerPfad.isEmpty());
  show();
}

void BefundDetails::DateiOeffnenClick() { Oeffne(this, mInhalt.DateiPfad); }

void BefundDetails::OrdnerOeffnenClick() { Oeffne(this, mInhalt.OrdnerPfad); }

void BefundDetails::keyPressEvent(QKeyEvent* ereignis) {
  if (ereignis->key() == Qt::Key_Escape) {
    SchliessenSchalter->click();
    return;
  }
  QFrame::keyPressEvent(ereignis);
}

}  // namespace vk::gui
