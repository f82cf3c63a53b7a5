// The state of one check run: everything the file checks read and write, owned by the run and
// handed to the checks by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv/csv_parameter.h"
#include "csv/datei_zeilen.h"
#include "csv/zeilenleser.h"
#include "hints/kodierung.h"
#include "kontext/fortschritt.h"
#include "protocol/protokoll.h"
#include "rules/feldregeln.h"
#include "terms/begriffslisten.h"
#include "text/text.h"

namespace vk {

/// A list or data file read line by line, with its encoding hint gathered from its bytes as they
/// are read.
struct Eingabedatei {
  /// Opens the file at the native path. Throws platform::PlattformFehler.
  Eingabedatei(const std::string& pfad, bool mitHinweis) : Zeilen(pfad), MitHinweis(mitHinweis) {
    if (mitHinweis) Zeilen.BeobachteBloecke([this](std::string_view b) { Kodierung.Nimm(b); });
  }
  Eingabedatei(const Eingabedatei&) = delete;
  Eingabedatei& operator=(const Eingabedatei&) = delete;

  csv::Zeilenleser Zeilen;
  hints::Kodierungspruefer Kodierung;
  bool MitHinweis;
};

/// A list or data file that a check read, with what a report tells of it.
struct GeleseneDatei {
  std::string Pfad;        ///< the native path it was read from
  std::size_t Zeilen = 0;  ///< its lines as the checks count them
  std::size_t Bytes = 0;
  /// What its bytes look like beside Windows-1252 with CR LF; empty when nothing to tell.
  hints::Kodierungshinweis Hinweis;
};

struct PruefKontext {
  /// ErgebnisListe, FehlerZahl, WarnungsText and VerzeichnisName.
  protocol::Protokoll Protokoll;
  /// The user's CSV parameters; a MID file is read with csv::MIDParameter() instead.
  csv::CSVParamRec CSVParameter;
  /// Nulldatum and today.
  rules::Kalender Kalender;
  /// BearbeitungVon and BearbeitungBis.
  rules::Zeitraum Bearbeitung;
  /// FotoDatumVon and FotoDatumBis.
  rules::Zeitraum FotoDatum;
  rules::Koordinatenrahmen Koordinatenrahmen;
  /// The projection text of the summary.
  std::string Projektion;
  /// Layout of the find data: Fundliste (true) or Einzelfundliste (false).
  bool IstFundliste = true;
  /// Feature keys of the catalogue ("NW 2018/1009-7"), in file order.
  text::SchluesselListe StellenListe;
  /// Distinct activity numbers in order of first appearance.
  text::SchluesselListe AktivitaetenListe;
  /// Find keys of the find data ("NW 2018/1009-7-13-2"), each once.
  text::SchluesselListe FundKennungen;
  /// Photo rows per entry of StellenListe.
  std::vector<std::int32_t> FotosJeStelle;
  /// Photo rows of feature 1.
  std::int32_t FotosZuStelle1 = 0;
  /// The loaded term lists.
  terms::Begriffslisten Begriffe;
  /// Position within the file under check, and the request to stop.
  vk::Fortschritt Fortschritt;
  /// The files the check under way has read, and the number of files in its directory.
  std::vector<GeleseneDatei> Gelesen;
  std::string VerzeichnisPfad;
  std::optional<std::size_t> Verzeichnisdateien;
  /// Whether the bytes of each file read are looked at for an encoding hint.
  bool MitKodierungshinweisen = true;

  /// Notes a file that a check has read whole.
  void DateiGelesen(const std::string& pfad, const csv::DateiZeilen& zeilen) {
    GeleseneDatei datei{pfad, zeilen.size(), zeilen.Bytes(), {}};
    if (MitKodierungshinweisen) datei.Hinweis = hints::PruefeKodierung(zeilen.Inhalt());
    Gelesen.push_back(std::move(datei));
  }

  /// Notes a file that a check reads line by line, once it is done with it: the lines not yet
  /// read are read, so that its lines, bytes and encoding hint are those of the whole file.
  void DateiGelesen(const std::string& pfad, Eingabedatei& datei) {
    datei.Zeilen.LiesZuEnde();
    GeleseneDatei eintrag{
        pfad, datei.Zeilen.Zeilenzahl(), static_cast<std::size_t>(datei.Zeilen.Bytes()), {}};
    if (datei.MitHinweis) eintrag.Hinweis = datei.Kodierung.Ergebnis();
    Gelesen.push_back(std::move(eintrag));
  }

  /// Notes the directory (native path) that a check has listed, with its number of files.
  void VerzeichnisGelesen(const std::string& pfad, std::size_t dateien) {
    VerzeichnisPfad = pfad;
    Verzeichnisdateien = dateien;
  }
};

}  // namespace vk
