// The header-row check: the first line of a table against its expected column names.
#pragma once

#include <string_view>

#include "csv/csv_parameter.h"
#include "csv/spalten.h"
#include "protocol/protokoll.h"
#include "text/text.h"

namespace vk::csv {

/// Compares the fields of kopfzeile with the expected names (each field must begin with its
/// name, a to z folded) and returns the finding for the first field that does not fit, or the
/// splitter's message. With protokollieren the finding carries the prefix "Kopfzeile von " +
/// dateiname + ": " and is logged with the header line.
text::Meldungstext PruefeKopfzeile(protocol::Protokoll& protokoll, Spaltentabelle erwartet,
                                   std::string_view dateiname, std::string_view kopfzeile,
                                   bool protokollieren, const CSVParamRec& parameter);

}  // namespace vk::csv
