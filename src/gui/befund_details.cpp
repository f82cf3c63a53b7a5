/*
 * Gathers everything known about one finding of a check and shows it in a panel. BeschreibeBefund
 * collects the texts, locates the file or folder on disk and, where the row can be split, pairs
 * its fields with column names. BefundDetails::Zeige takes that content, fills the widgets and
 * keeps a copy, from which the two buttons later open the file or its folder. Empty members of the
 * content carry meaning: they hide a label or the table, or disable a button.
 */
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
#include "csv/zerleger.h"
#include "platform/dateisystem.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::gui {

namespace {

bool HatEndung(const std::string& pfad, std::string_view endung) {
  // Only the path's extension is folded, so endung must be given in capitals, with its dot, as in
  // ".MIF".
  return text::Gross(platform::Dateiendung(pfad)) == endung;
}

/// The native path of a file (named in Windows-1252) in a directory (native).
std::string ImVerzeichnis(const std::string& verzeichnis, const std::string& name) {
  // An empty directory gets no separator, so the bare name remains instead of a path from the
  // root. The name passes through Unicode because native paths need not be in Windows-1252.
  std::string pfad = verzeichnis;
  if (!pfad.empty() && !platform::IstTrenner(pfad.back(), platform::kNativerPfadStil)) {
    pfad.push_back(platform::VerzeichnisTrenner(platform::kNativerPfadStil));
  }
  return pfad + NativerPfad(AusAnsi(name));
}

/// The absolute form of a native path, for the system's programs.
QString Absolut(const std::string& pfad) {
  // Empty stays empty, which Zeige takes as nothing to open.
  return pfad.empty() ? QString() : QDir::cleanPath(QFileInfo(PfadText(pfad)).absoluteFilePath());
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// An empty path returns false without a message; a failed opening tells the user itself, so
// callers need not look at the result.
bool Oeffne(QWidget* eltern, const QString& pfad) {
  if (pfad.isEmpty()) return false;
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(pfad))) return true;
  ZeigeFehler(
      eltern,
      QStringLiteral("Kein Programm konnte %1 öffnen.").arg(QDir::toNativeSeparators(pfad)));
  return false;
}

}  // namespace

// b must be a valid index into stand.Befunde; from it the chain leads over the outline entry to
// the group and the check step. stand is not const because the describer is created at the first
// call and kept for later ones.
Befundinhalt BeschreibeBefund(Pruefstand& stand, const Zeilenleser& zeile, std::size_t b) {
  const protocol::Befund& befund = stand.Befunde[b];
  const Protokollgruppe& eintrag = stand.Gliederung.Gruppen[stand.Gliederung.GruppeJeBefund[b]];
  const protocol::Gruppe& gruppe = stand.Gruppen[eintrag.Gruppe];
  const run::Pruefschritt& schritt = stand.Schritte[eintrag.Schritt];
  // True when the outline entry stands for a directory but the group itself does not. The finding
  // then names a file in that directory, so its path is joined below and no row is split.
  const bool dateiImVerzeichnis = eintrag.Verzeichnis && !gruppe.Verzeichnis;
  if (!stand.Beschreibung) {
    stand.Beschreibung = std::make_unique<report::Befundbeschreibung>(stand.Begriffe);
  }
  const report::Befund bericht =
      stand.Beschreibung->Beschreibe(befund, gruppe, dateiImVerzeichnis, schritt, zeile);

  Befundinhalt inhalt;
  inhalt.ZeilenNr = befund.ZeilenNr;
  inhalt.Meldung = Utf8(bericht.Meldung);
  inhalt.Art = Utf8(bericht.Art);
  if (bericht.Feld) inhalt.Feld = Utf8(*bericht.Feld);
  for (const auto& vorschlag : bericht.Vorschlaege) inhalt.Vorschlaege << Utf8(vorschlag);

  // The file on disk: a file the check read, the input as named, or a file of the directory.
  protocol::Protokoll namen;
  // Takes over the run's display pair, so that Pfadtext gives paths in the form the findings use
  // and the two can be compared.
  namen.AnzeigeNativ = stand.AnzeigeNativ;
  namen.AnzeigeText = stand.AnzeigeText;
  const std::string& eingabe = stand.Eingaben[static_cast<std::size_t>(schritt.Eingabe)];
  // The step's own directory path comes first; only without one is the input used that the step
  // names as its directory.
  std::string verzeichnis = schritt.VerzeichnisPfad;
  if (verzeichnis.empty() && schritt.Verzeichnis) {
    verzeichnis = stand.Eingaben[static_cast<std::size_t>(*schritt.Verzeichnis)];
  }
  std::string datei;
  // datei stays empty here, so further down the directory is shown and DateiPfad remains empty,
  // which disables the file button.
  if (befund.Datei->empty()) {
    // An entry about the directory of a document list.
  } else if (dateiImVerzeichnis) {
    datei = ImVerzeichnis(verzeichnis, *befund.Datei);
  } else {
    for (const GeleseneDatei& gelesen : schritt.Dateien) {
      // The first file read whose displayed path matches wins, and its note is taken along with
      // it.
      if (namen.Pfadtext(gelesen.Pfad) == *befund.Datei) {
        datei = gelesen.Pfad;
        inhalt.Hinweis = Utf8(gelesen.Hinweis.Text);
        break;
      }
    }
    if (datei.empty()) {
      // Not among the files read: the input itself if its displayed path matches, otherwise the
      // finding's name turned back into a native path.
      datei =
          namen.Pfadtext(eingabe) == *befund.Datei ? eingabe : NativerPfad(AusAnsi(*befund.Datei));
    }
  }
  if (!datei.empty()) {
    inhalt.Datei = AusAnsi(namen.Pfadtext(datei));
    inhalt.DateiPfad = Absolut(datei);
    inhalt.OrdnerPfad = QFileInfo(inhalt.DateiPfad).absolutePath();
  } else {
    inhalt.Datei = AusAnsi(namen.Pfadtext(verzeichnis));
    inhalt.OrdnerPfad = Absolut(verzeichnis);
  }

  // A row of a list or data file is split as the check split it (a MID file's with the MID
  // parameters); a line of a MIF header is shown as it is.
  QStringList betroffen;
  if (bericht.BetroffeneZeile && !bericht.BetroffeneZeile->empty()) {
    betroffen << Utf8(*bericht.BetroffeneZeile);
  }
  for (const auto& weitere : bericht.WeitereZeilen) betroffen << Utf8(weitere);
  inhalt.BetroffeneZeile = betroffen.join(QLatin1Char('\n'));
  const csv::Spaltentabelle spalten = report::SpaltenVon(schritt);
  // Returning with Felder still empty makes Zeige show BetroffeneZeile as plain text instead of
  // the table. Without a row number, a file or known columns there is nothing to pair up.
  if (!befund.HatZeile || befund.ZeilenNr == 0 || datei.empty() || dateiImVerzeichnis ||
      HatEndung(datei, ".MIF") || spalten.empty()) {
    return inhalt;
  }
  const csv::CSVParamRec parameter =
      HatEndung(datei, ".MID") ? csv::MIDParameter() : stand.CSVParameter;
  csv::Felder felder;
  std::string meldung;
  // The row comes from the reader at Meldungszeile + 1, the line right after Meldungszeile. The
  // message of the split is not shown; the table takes the fields it delivered.
  csv::ZerlegeCSVZeile(zeile(befund.Meldungszeile + 1), parameter, felder, meldung);
  // The longer side sets the number of rows. With 5 columns and 7 fields the last two are headed
  // "(Feld 6)" and "(Feld 7)"; with 7 columns and 5 fields the last two have empty values.
  const std::size_t n = std::max(spalten.size(), felder.size());
  for (std::size_t i = 0; i < n; ++i) {
    Befundinhalt::Feldwert feld;
    feld.Spalte =
        i < spalten.size()
            ? QString::fromLatin1(spalten[i].data(), static_cast<qsizetype>(spalten[i].size()))
            : QStringLiteral("(Feld %1)").arg(i + 1);
    if (i < felder.size()) feld.Wert = AusAnsi(felder[i]);
    inhalt.Felder.append(feld);
  }
  return inhalt;
}

// Builds the widgets once, without content; Zeige fills them. All have this frame as parent, which
// deletes them with itself.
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
  // Lets both Tab and a mouse click give the button the focus.
  SchliessenSchalter->setFocusPolicy(Qt::StrongFocus);
  kopf->addWidget(titel, 1);
  kopf->addWidget(SchliessenSchalter);
  spalte->addLayout(kopf);

  // Selectable texts that name themselves ("Datei: ...", "Zeile: ..."); the keyboard passes
  // them by, the table and the buttons take it.
  const auto text = [this](const QString& name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // Names and rows from the checked files may contain "<" and must not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
  };
  DateiText = text(QStringLiteral("DetailsDatei"));
  ZeileText = text(QStringLiteral("DetailsZeile"));
  MeldungText = text(QStringLiteral("DetailsMeldung"));
  FeldText = text(QStringLiteral("DetailsFeld"));
  VorschlaegeText = text(QStringLiteral("DetailsVorschlaege"));
  HinweisText = text(QStringLiteral("DetailsHinweis"));
  ZeilenText = text(QStringLiteral("DetailsBetroffeneZeile"));
  spalte->addWidget(DateiText);
  spalte->addWidget(ZeileText);
  spalte->addWidget(MeldungText);
  spalte->addWidget(FeldText);
  spalte->addWidget(VorschlaegeText);

  FelderTabelle = new QTableWidget(0, 2, this);
  FelderTabelle->setObjectName(QStringLiteral("DetailsFelder"));
  FelderTabelle->setAccessibleName(QStringLiteral("Felder der betroffenen Zeile"));
  FelderTabelle->setHorizontalHeaderLabels({QStringLiteral("Spalte"), QStringLiteral("Wert")});
  FelderTabelle->verticalHeader()->hide();
  FelderTabelle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FelderTabelle->horizontalHeader()->setStretchLastSection(true);
  FelderTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FelderTabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab leaves the table for the next control instead of moving from cell to cell.
  FelderTabelle->setTabKeyNavigation(false);
  // Only the table stretches, so it takes the spare height while the labels keep their own.
  spalte->addWidget(FelderTabelle, 1);
  spalte->addWidget(ZeilenText);
  spalte->addWidget(HinweisText);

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
  // Hidden before the signal goes out, so a receiver already finds the panel closed. Esc takes the
  // same way, as keyPressEvent clicks this button.
  connect(SchliessenSchalter, &QToolButton::clicked, this, [this] {
    hide();
    emit Geschlossen();
  });
}

void BefundDetails::Zeige(const Befundinhalt& inhalt) {
  // Kept because the buttons need the paths long after this call.
  mInhalt = inhalt;
  DateiText->setText(QStringLiteral("Datei: ") + inhalt.Datei);
  ZeileText->setText(inhalt.ZeilenNr > 0 ? QStringLiteral("Zeile: %1").arg(inhalt.ZeilenNr)
                                         : QStringLiteral("Zeile: –"));
  MeldungText->setText(inhalt.Meldung);
  MeldungText->setToolTip(QStringLiteral("Art der Meldung: ") + inhalt.Art);
  FeldText->setText(QStringLiteral("Fehlerhaftes Feld: ") + inhalt.Feld);
  FeldText->setVisible(!inhalt.Feld.isEmpty());
  VorschlaegeText->setText(QStringLiteral("Vorschläge: ") +
                           inhalt.Vorschlaege.join(QStringLiteral(", ")));
  VorschlaegeText->setVisible(!inhalt.Vorschlaege.isEmpty());
  HinweisText->setText(QStringLiteral("Hinweis zur Datei: ") + inhalt.Hinweis);
  HinweisText->setVisible(!inhalt.Hinweis.isEmpty());

  // Drops the cells of the finding shown before; the row count is then set anew for this one.
  FelderTabelle->clearContents();
  FelderTabelle->setRowCount(static_cast<int>(inhalt.Felder.size()));
  int fehlerhaft = -1;
  for (int i = 0; i < inhalt.Felder.size(); ++i) {
    auto* spalte = new QTableWidgetItem(inhalt.Felder[i].Spalte);
    auto* wert = new QTableWidgetItem(inhalt.Felder[i].Wert);
    // Matched by column name, so if a name occurs twice both rows are marked and the last one
    // becomes current.
    if (!inhalt.Feld.isEmpty() && inhalt.Felder[i].Spalte == inhalt.Feld) {
      // The faulty field: bold, marked and named for screen readers.
      fehlerhaft = i;
      QFont fett = FelderTabelle->font();
      fett.setBold(true);
      for (QTableWidgetItem* zelle : {spalte, wert}) {
        zelle->setFont(fett);
        zelle->setBackground(QColor(255, 220, 210));
        // The background is a fixed light colour, so the text colour is fixed too; a dark theme's
        // light text would be hard to read on it.
        zelle->setForeground(Qt::black);
      }
      spalte->setText(inhalt.Felder[i].Spalte + QStringLiteral(" ◀"));
      // Screen readers get words in place of the arrow sign.
      spalte->setData(Qt::AccessibleTextRole,
                      inhalt.Felder[i].Spalte + QStringLiteral(" (fehlerhaftes Feld)"));
    }
    // setItem hands the cells over to the table, which deletes them.
    FelderTabelle->setItem(i, 0, spalte);
    FelderTabelle->setItem(i, 1, wert);
  }
  // Done after the loop, when all rows have their cells and the marked one can be scrolled into
  // view.
  if (fehlerhaft >= 0) {
    FelderTabelle->setCurrentCell(fehlerhaft, 1);
    FelderTabelle->scrollToItem(FelderTabelle->item(fehlerhaft, 1));
  }
  FelderTabelle->setVisible(!inhalt.Felder.isEmpty());
  ZeilenText->setText(inhalt.BetroffeneZeile);
  // The raw row appears only when there are no split fields, so table and text never show
  // together.
  ZeilenText->setVisible(inhalt.Felder.isEmpty() && !inhalt.BetroffeneZeile.isEmpty());
  DateiOeffnen->setEnabled(!inhalt.DateiPfad.isEmpty());
  OrdnerOeffnen->setEnabled(!inhalt.OrdnerPfad.isEmpty());
  show();
}

void BefundDetails::DateiOeffnenClick() { Oeffne(this, mInhalt.DateiPfad); }

void BefundDetails::OrdnerOeffnenClick() { Oeffne(this, mInhalt.OrdnerPfad); }

void BefundDetails::keyPressEvent(QKeyEvent* ereignis) {
  if (ereignis->key() == Qt::Key_Escape) {
    // Goes through the button so that hiding and the signal stay in one place. Other keys are
    // passed on to the base class.
    SchliessenSchalter->click();
    return;
  }
  QFrame::keyPressEvent(ereignis);
}

}  // namespace vk::gui
