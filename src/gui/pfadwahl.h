// Pure helpers of the file and directory selection: the filter of a file dialog and the
// directory that a picked file names.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/dateisystem.h"

namespace vk::gui {

/// Turns a filter of "|"-separated description and pattern pairs ("CSV (*.csv)|*.csv|...") into
/// the form of Qt's file dialog ("CSV (*.csv);;..."). A description that already ends with its
/// pattern in parentheses stays as it is; otherwise the pattern is added in parentheses. Blanks
/// around a pattern are dropped, and ";" between several patterns becomes a blank.
QString QtFilter(const QString& paare);

/// The directory that a path picked in the open dialog names: the path itself when it is a
/// directory, otherwise its directory part (C:\Fotos\bild.jpg gives C:\Fotos, D:\bild.jpg gives
/// D:\, /fotos/bild.jpg gives /fotos).
std::string VerzeichnisDerWahl(std::string_view pfad, bool istVerzeichnis,
                               platform::PfadStil stil = platform::kNativerPfadStil);

}  // namespace vk::gui
