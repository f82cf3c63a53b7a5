// The state of one check run: everything the file checks read and write, owned by the run and
// handed to the checks by reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "csv/csv_parameter.h"
#include "kontext/fortschritt.h"
#include "protocol/protokoll.h"
#include "rules/feldregeln.h"
#include "terms/begriffslisten.h"
#include "text/text.h"

namespace vk {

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
};

}  // namespace vk
