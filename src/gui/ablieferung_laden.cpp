/*
 * Opens a delivery, lets the core recognise its inputs and turns the result into row texts, CSV
 * parameters and an account for the user. ZeilenText and PruefPfad are a pair: the first puts the
 * zip file's name in place of the scratch folder, the second reverses it before a check reads the
 * path. Both rest on Ersetze, which replaces whole leading directories only, as LiegtIn decides.
 */
#include "ablieferung_laden.h"

#include <QFileInfo>

#include "anwendung.h"
#include "delivery/erkennung.h"
#include "run/pruefung.h"
#include "text/text.h"

namespace vk::gui {

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

/// pfad with the directory von at its beginning replaced by nach; nothing when it lies elsewhere.
std::optional<std::string> Ersetze(std::string_view pfad, std::string_view von,
                                   std::string_view nach) {
  if (von.empty() || !LiegtIn(pfad, von)) return std::nullopt;
  // The rest keeps its separator: "/tmp/x/a.csv" with "/tmp/x" replaced by "/d/l.zip" gives
  // "/d/l.zip/a.csv".
  return text::Verbinde({nach, pfad.substr(von.size())});
}

}  // namespace

bool LiegtIn(std::string_view pfad, std::string_view verzeichnis) {
  if (verzeichnis.empty() || !pfad.starts_with(verzeichnis)) return false;
  // For the directory "/a/b", "/a/bc" leaves "c" and is refused, while "/a/b/c" leaves "/c" and is
  // accepted.
  const std::string_view rest = pfad.substr(verzeichnis.size());
  // Only a whole directory counts, never the beginning of a longer name.
  return rest.empty() || rest.front() == '/' || rest.front() == '\\' || verzeichnis.back() == '/' ||
         verzeichnis.back() == '\\';
}

QString ZipDateiIn(const QString& text) {
  static const QString kEndung = QStringLiteral(".zip");
  for (qsizetype ende = text.indexOf(kEndung, 0, Qt::CaseInsensitive); ende >= 0;
       ende = text.indexOf(kEndung, ende + 1, Qt::CaseInsensitive)) {
    const qsizetype laenge = ende + kEndung.size();
    // A text that ends in ".zip" names the zip file itself and nothing in it; stopping here also
    // keeps the index below within the text.
    if (laenge >= text.size()) break;
    const QChar trenner = text[laenge];
    if (trenner != QLatin1Char('/') && trenner != QLatin1Char('\\')) continue;
    const QString zip = text.left(laenge);
    // A folder may be called "a.zip" too; the search then goes on to the next ".zip" in the text.
    if (QFileInfo(zip).isFile()) return zip;
  }
  return {};
}

QString ZeilenText(const delivery::Ablieferung* ablieferung, const std::string& pfad) {
  if (ablieferung != nullptr && ablieferung->AusZip()) {
    if (auto text = Ersetze(pfad, ablieferung->Wurzel(), ablieferung->Anzeige())) {
      return PfadText(*text);
    }
  }
  return PfadText(pfad);
}

std::string PruefPfad(const delivery::Ablieferung* ablieferung, const QString& text) {
  // Converted first, since Anzeige and Wurzel are compared with native paths.
  std::string pfad = NativerPfad(text);
  if (ablieferung != nullptr && ablieferung->AusZip()) {
    if (auto innen = Ersetze(pfad, ablieferung->Anzeige(), ablieferung->Wurzel())) {
      return *innen;
    }
  }
  return pfad;
}

Ablieferungsstand LadeAblieferung(const QString& pfad, const csv::CSVParamRec& parameter) {
  Ablieferungsstand stand;
  stand.Parameter = parameter;
  std::string meldung;
  std::shared_ptr<const delivery::Ablieferung> ablieferung =
      delivery::OeffneAblieferung(NativerPfad(pfad), meldung);
  if (!ablieferung) {
    stand.Fehler = Utf8(meldung);
    return stand;
  }

  // The separator and header row are the delivery's: its lists say which they use.
  delivery::Erkennungsvorgaben vorgaben;
  vorgaben.Parameter = parameter;
  const delivery::Erkennung erkennung =
      delivery::ErkenneAblieferung(ablieferung->Wurzel(), ablieferung->Anzeige(), vorgaben);
  // e numbers inputs and rows alike, so kAnzahlEingaben must not exceed the ten places of Zeilen.
  for (std::size_t e = 0; e < delivery::kAnzahlEingaben; ++e) {
    const delivery::Zuordnung& zuordnung = erkennung.Eingaben[e];
    if (zuordnung.Stand == delivery::Zustand::gefunden) {
      stand.Zeilen[e] = ZeilenText(ablieferung.get(), zuordnung.Pfad);
    }
  }
  stand.Fuellt = !erkennung.Unvollstaendig();
  if (stand.Fuellt) {
    // auftrag is dropped at the end of the block; only stand.Parameter reaches the caller.
    run::PruefAuftragRec auftrag;
    erkennung.UebertrageAuf(auftrag, stand.Parameter);
  }

  // The core's account, without its last word for the command line; the window's instead.
  std::vector<std::string> bericht = erkennung.Bericht();
  // Removed only when the last line really is the refusal, so no other line of the account gets
  // lost.
  if (const std::string ablehnung = erkennung.Ablehnung();
      !ablehnung.empty() && !bericht.empty() && bericht.back() == ablehnung) {
    bericht.pop_back();
  }
  for (const std::string& zeile : bericht) stand.Bericht << Utf8(zeile);
  if (erkennung.Unvollstaendig()) {
    stand.Bericht << QStringLiteral(
        "Keine Hauptdatei gefunden (Stellenkatalog, Fotoliste, Fund-/Probedaten oder Liste der "
        "Fundabbildungen).");
  } else if (erkennung.Mehrdeutig()) {
    stand.Bericht << QStringLiteral(
        "Mehrdeutiges bitte selbst wählen. Geprüft wird erst mit „Prüfen“.");
  } else {
    stand.Bericht << QStringLiteral("Geprüft wird erst mit „Prüfen“.");
  }
  // Moved only now, because the loop above still needs the pointer for the row texts.
  stand.Ablieferung = std::move(ablieferung);
  return stand;
}

}  // namespace vk::gui
