// A delivery (a folder, or a zip file) that fills the window's ten rows: it is opened (a zip file
// is checked and unpacked into a scratch folder), its inputs are recognised by the core, and
// what was found is turned into the rows' texts and a short account for the user. A zip file's
// scratch folder lives as long as something holds the delivery; its files are named in the rows
// with the zip file in place of that folder, as the protocol names them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "csv/csv_parameter.h"
#include "delivery/zip.h"

namespace vk::gui {

/// What a delivery put into the window.
struct Ablieferungsstand {
  /// Keeps an unpacked zip file's scratch folder; null when opening failed.
  std::shared_ptr<const delivery::Ablieferung> Ablieferung;
  /// Why the delivery could not be opened (one line); empty when it was opened.
  QString Fehler;
  /// Whether the rows take what was found: not when none of the main files was.
  bool Fuellt = false;
  /// The text of each row, in the order of the rows; empty where nothing was taken.
  std::array<QString, 10> Zeilen;
  /// The CSV parameters with the separator and header row the delivery's lists use.
  csv::CSVParamRec Parameter;
  /// The account for the user: what was taken for which row, what is missing or ambiguous.
  QStringList Bericht;
};

/// Opens the delivery at pfad (a folder or a zip file, as the user named it) and recognises its
/// inputs; parameter are the window's CSV parameters.
Ablieferungsstand LadeAblieferung(const QString& pfad, const csv::CSVParamRec& parameter);

/// A native path below an unpacked zip file's scratch folder as the rows show it: the zip file
/// in place of that folder. Every other path as it is.
QString ZeilenText(const delivery::Ablieferung* ablieferung, const std::string& pfad);

/// The native path the check reads for a row's text: a path below the zip file, as ZeilenText
/// names it, lies in the scratch folder. Every other text as it is.
std::string PruefPfad(const delivery::Ablieferung* ablieferung, const QString& text);

/// The zip file that a row's text names a file or folder in (the text up to the first
/// component that ends in ".zip" and is a file), as ZeilenText names the files of an unpacked
/// zip file; empty when it names none.
QString ZipDateiIn(const QString& text);

/// Whether pfad (native) names the directory dir or lies below it.
bool LiegtIn(std::string_view pfad, std::string_view verzeichnis);

}  // namespace vk::gui
