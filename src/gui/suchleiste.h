// Searching the shown protocol: the bar under the protocol (Ctrl+F) with its next and previous
// buttons, and the search itself over the protocol's Windows-1252 lines.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protokoll_gliederung.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace vk::gui {

/// The first line, from line start on in the given direction and wrapping around once, that
/// contains the text (Windows-1252) without regard to the case of letters; nothing when no line
/// does or the text is empty.
std::optional<std::size_t> SucheZeile(std::size_t anzahl, const Zeilenleser& zeile,
                                      std::string_view text, std::size_t start, bool vorwaerts);

class Suchleiste : public QWidget {
  Q_OBJECT

 public:
  explicit Suchleiste(QWidget* eltern = nullptr);

  /// Shows the bar and puts the focus on its edit, with the text selected.
  void Oeffne();
  /// Says that the text is not in the protocol (or clears that note).
  void ZeigeNichtGefunden(bool nichtGefunden);
  [[nodiscard]] QString Text() const;

  QLineEdit* SuchEdit;
  QToolButton* WeiterSchalter;
  QToolButton* ZurueckSchalter;
  QToolButton* SchliessenSchalter;
  QLabel* Status;

 signals:
  /// Find the next (vorwaerts) or previous line; neu: the text has just changed, so the line
  /// under the cursor counts too.
  void Suche(bool vorwaerts, bool neu);
  /// The bar was closed (Escape or its close button).
  void Geschlossen();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

}  // namespace vk::gui
