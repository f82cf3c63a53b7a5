// The CSV record splitter: one physical line into its fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_parameter.h"

namespace vk::csv {

/// The fields of one line. The strings are reused from call to call to spare allocations.
using Felder = std::vector<std::string>;

/// The most fields a split keeps. No table has more than 21 columns, and a line of millions of
/// separators must not cost millions of strings; the fields after these are still read, so the
/// message and the fields kept are those of the whole line.
inline constexpr std::size_t kMaxFelder = 1024;

/// Splits zeile under the parameters into felder (replacing their content; at most kMaxFelder
/// fields). meldung is empty, or "Feld mit Begrenzung " + D + " erwartet." when "alle Felder"
/// demands a delimiter that a field lacks. An enclosed last field without its closing delimiter
/// is dropped.
void ZerlegeCSVZeile(std::string_view zeile, const CSVParamRec& parameter, Felder& felder,
                     std::string& meldung);

/// Whether a text of length laenge that begins with the delimiter ends with its closing one.
bool HatSchlussBegrenzung(std::size_t laenge, std::string_view text, char begrenzung);

}  // namespace vk::csv
