// CSV parameters: separator, text delimiter, "all fields" demand and header row.
#pragma once

#include <string>

namespace vk::csv {

struct CSVParamRec {
  /// Delimiter that may enclose a field; empty: fields are never enclosed.
  std::string Feldbegrenzung = "\"";
  /// Empty: enclosing is optional ("Textfelder"); else equal to Feldbegrenzung ("alle Felder").
  std::string BegrenzungAlleFelder;
  /// Separator between fields; empty: every line is one field.
  std::string Trennzeichen = ";";
  /// The first line of a table holds the column names.
  bool FeldnamenInErsterZeile = true;

  bool operator==(const CSVParamRec&) const = default;
};

/// Sets the four fields to their defaults.
void CSVParameterVorbelegen(CSVParamRec& parameter);

/// The parameters a MID file is read with: the defaults with the separator "," and no header row.
CSVParamRec MIDParameter();

}  // namespace vk::csv
