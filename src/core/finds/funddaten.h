// The find and sample data: the file check (CSV or MIF/MID, Fundliste or Einzelfundliste) and
// the row rules with grouping and order.
#pragma once

#include <string>

#include "kontext/pruef_kontext.h"

namespace vk::finds {

/// Checks the find data at pfad (native path); fills FundKennungen, sets IstFundliste and
/// Projektion. mitKatalog: a feature catalogue was checked before in this run.
void PruefeFunddaten(PruefKontext& kontext, const std::string& pfad, bool mitKatalog);

}  // namespace vk::finds
