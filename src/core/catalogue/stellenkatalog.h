// The feature catalogue: the file check (CSV or MIF/MID) and the row rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "csv/csv_parameter.h"
#include "kontext/pruef_kontext.h"

namespace vk::catalogue {

/// Checks the feature catalogue at pfad (native path, CSV or MIF); fills StellenListe,
/// AktivitaetenListe, the coordinate frame, the processing period and Projektion.
void PruefeStellenkatalog(PruefKontext& kontext, const std::string& pfad, bool zor);

/// Checks one data row. dateiname is the protocol's name of the file (Windows-1252); zeilenNr
/// counts from 1; parameter are the CSV parameters the row is split with (the MID reading
/// parameters for a MID row).
void PruefeStellenZeilen(PruefKontext& kontext, std::string_view dateiname, std::string_view zeile,
                         std::size_t zeilenNr, bool mid, bool zor,
                         const csv::CSVParamRec& parameter);

}  // namespace vk::catalogue
