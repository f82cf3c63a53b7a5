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

/// How much larger than their design (13-pixel text at 96 dots per inch) the windows are drawn.
/// 1 for the usual desktop fonts (up to 16 pixels); for a larger application font, chosen by
/// the user for legibility, its size over 13 pixels, so that text and controls grow together
/// and no text is cut off. High-DPI screens are handled by Qt and need no factor here.
double Massstab();

/// A length of the design at the current scale.
int Skaliert(int laenge, double massstab = Massstab());

/// Draws a window laid out in design pixels at the given scale: its fixed size and the
/// geometry of every control not placed by a layout grow by the factor. Nothing happens at 1.
void SkaliereFenster(QWidget* fenster, double massstab = Massstab());

/// The windows' font: "MS Sans Serif" where it exists, otherwise the platform's default
/// sans-serif font, at the given pixel size of the design (scaled by Massstab()).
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
