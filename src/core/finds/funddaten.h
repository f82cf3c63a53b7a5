// The find and sample data: the file check (CSV or MIF/MID, Fundliste or Einzelfundliste) and
// the row rules with grouping and order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "csv/csv_parameter.h"
#include "csv/zerleger.h"
#include "kontext/pruef_kontext.h"
#include "platform/datum.h"

namespace vk::finds {

/// The values of one find row that the grouping and sorting rules compare. An empty Aktivitaet
/// means "no row".
struct FundZeileRec {
  std::string Aktivitaet;
  std::string Datierung;
  std::string AnspracheVon;
  std::int32_t StellenNr = 0;
  std::int32_t PosNr = 0;    ///< the point number in an Einzelfundliste
  std::int32_t UnterNr = 0;  ///< 1 in an Einzelfundliste
  double Rechts = 0;
  double Hoch = 0;
  double Hoehe = 0;
  platform::Datum Datum = platform::kNulldatum;
};

/// What the row check carries from row to row of one file. A fresh object has no previous row.
struct FundZeilenZustand {
  /// The row under check.
  FundZeileRec AktuelleFundZeile;
  /// The last row that passed without message; empty Aktivitaet: none.
  FundZeileRec VorigeFundZeile;
  /// Split fields and the find key, reused from row to row.
  csv::Felder Felder;
  std::string Kennung;
  /// The feature key last looked up in the catalogue and whether it was there: the rows of one
  /// feature follow each other, so most rows ask for the key of the row before.
  std::string VorigeStelle;
  bool VorigeStelleBekannt = false;
};

/// Checks the find data at pfad (native path); fills FundKennungen, sets IstFundliste and
/// Projektion. mitKatalog: a feature catalogue was checked before in this run.
void PruefeFunddaten(PruefKontext& kontext, const std::string& pfad, bool mitKatalog);

/// Checks one data row of the find data and logs at most one message for it. dateiname is the
/// protocol's name of the file (Windows-1252); zeilenNr counts from 1; parameter are the CSV
/// parameters the row is split with (the MID reading parameters for a MID row).
void PruefeFundZeilen(PruefKontext& kontext, FundZeilenZustand& zustand, std::string_view dateiname,
                      std::size_t zeilenNr, std::string_view zeile, bool mid, bool istFundliste,
                      bool mitKatalog, const csv::CSVParamRec& parameter);

}  // namespace vk::finds
