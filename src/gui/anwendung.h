// Pieces every window of the program shares: the application title, the font, the error box and
// the conversions between the window's text and the core's Windows-1252 bytes and native paths.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace vk::gui {

/// The application title: the caption of the error boxes and the icon text of the main window.
QString Anwendungstitel();

/// The windows' font: "MS Sans Serif" where it exists, otherwise the platform's default
/// sans-serif font, at the given pixel size.
QFont Fensterschrift(int pixel, bool fett = false);

/// Shows a message (plain text) in a modal error box with one OK button.
void ZeigeFehler(QWidget* eltern, const QString& meldung);

/// Window text of Windows-1252 bytes from the core.
QString AusAnsi(std::string_view ansi);

/// Windows-1252 bytes of a window text; a character without such a byte becomes "?".
std::string NachAnsi(const QString& text);

/// The native path (the bytes the file system takes) of the text of an edit field.
std::string NativerPfad(const QString& text);

/// The text an edit field shows for a native path.
QString PfadText(std::string_view pfad);

}  // namespace vk::gui
