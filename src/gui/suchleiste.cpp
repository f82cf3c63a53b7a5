/*
 * Searches protocol lines byte by byte without regard to case, and offers the bar that asks for
 * such searches. The bar does not search: its edit, buttons and keys emit Suche with a direction,
 * and the receiver calls SucheZeile and reports back through ZeigeNichtGefunden. Closing goes
 * through the close button for mouse and keyboard alike, so Geschlossen has a single source.
 */
#include "suchleiste.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "anwendung.h"

namespace vk::gui {

namespace {

/// Windows-1252 lower case: A-Z, the accented capitals from 0xC0 (but the multiplication sign)
/// and the three capitals of 0x8A, 0x8C, 0x8E, and Y with diaeresis.
constexpr std::array<unsigned char, 256> kKlein = [] {
  // Starts as the identity, so a byte that is no capital maps to itself. A capital such as 0xC4
  // becomes 0xE4, and both then compare equal in Gleich.
  std::array<unsigned char, 256> tabelle{};
  for (int b = 0; b < 256; ++b) tabelle[b] = static_cast<unsigned char>(b);
  for (int b = 'A'; b <= 'Z'; ++b) tabelle[b] = static_cast<unsigned char>(b + 32);
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) tabelle[b] = static_cast<unsigned char>(b + 32);
  }
  tabelle[0x8A] = 0x9A;
  tabelle[0x8C] = 0x9C;
  tabelle[0x8E] = 0x9E;
  tabelle[0x9F] = 0xFF;
  return tabelle;
}();

bool Gleich(char a, char b) {
  return kKlein[static_cast<unsigned char>(a)] == kKlein[static_cast<unsigned char>(b)];
}

bool Enthaelt(std::string_view zeile, std::string_view text) {
  // Only a shortcut; the empty text, which would match any line that has characters, is turned
  // away by SucheZeile.
  if (zeile.size() < text.size()) return false;
  return std::search(zeile.begin(), zeile.end(), text.begin(), text.end(), Gleich) != zeile.end();
}

}  // namespace

std::optional<std::size_t> SucheZeile(std::size_t anzahl, const Zeilenleser& zeile,
                                      std::string_view text, std::size_t start, bool vorwaerts) {
  if (text.empty() || anzahl == 0) return std::nullopt;
  // A start beyond the end counts as the last line.
  start = std::min(start, anzahl - 1);
  for (std::size_t schritt = 0; schritt < anzahl; ++schritt) {
    // Adding anzahl before subtracting keeps the unsigned value from going below zero. With 5
    // lines and start 1, the backward order is 1, 0, 4, 3, 2: each line once, the start line
    // first.
    const std::size_t i =
        vorwaerts ? (start + schritt) % anzahl : (start + anzahl - schritt) % anzahl;
    if (Enthaelt(zeile(i), text)) return i;
  }
  return std::nullopt;
}

Suchleiste::Suchleiste(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Suchleiste"));
  auto* reihe = new QHBoxLayout(this);
  reihe->setContentsMargins(0, Skaliert(3), 0, 0);
  reihe->setSpacing(Skaliert(4));

  auto* label = new QLabel(QStringLiteral("Suchen:"), this);
  SuchEdit = new QLineEdit(this);
  SuchEdit->setObjectName(QStringLiteral("SuchEdit"));
  SuchEdit->setAccessibleName(QStringLiteral("Im Protokoll suchen"));
  SuchEdit->setClearButtonEnabled(true);
  label->setBuddy(SuchEdit);

  const auto knopf = [this](const QString& name, const QString& text, const QString& hinweis) {
    auto* schalter = new QToolButton(this);
    schalter->setObjectName(name);
    schalter->setText(text);
    schalter->setToolTip(hinweis);
    schalter->setAccessibleName(hinweis);
    // Lets a click take the focus too; a tool button otherwise takes it only by the Tab key.
    schalter->setFocusPolicy(Qt::StrongFocus);
    return schalter;
  };
  ZurueckSchalter = knopf(QStringLiteral("SucheZurueck"), QStringLiteral("Zurück"),
                          QStringLiteral("Vorige Fundstelle (Umschalt+F3)"));
  WeiterSchalter = knopf(QStringLiteral("SucheWeiter"), QStringLiteral("Weiter"),
                         QStringLiteral("Nächste Fundstelle (F3)"));
  SchliessenSchalter = knopf(QStringLiteral("SucheSchliessen"), QStringLiteral("Schließen"),
                             QStringLiteral("Suche schließen (Esc)"));
  Status = new QLabel(this);
  Status->setObjectName(QStringLiteral("SucheStatus"));

  reihe->addWidget(label);
  reihe->addWidget(SuchEdit, 1);
  reihe->addWidget(ZurueckSchalter);
  reihe->addWidget(WeiterSchalter);
  reihe->addWidget(Status);
  reihe->addWidget(SchliessenSchalter);

  // textEdited follows typing but not setText, and the second argument keeps the search on the
  // current line while the text grows.
  connect(SuchEdit, &QLineEdit::textEdited, this, [this] { emit Suche(true, true); });
  connect(SuchEdit, &QLineEdit::returnPressed, this, [this] { emit Suche(true, false); });
  connect(WeiterSchalter, &QToolButton::clicked, this, [this] { emit Suche(true, false); });
  connect(ZurueckSchalter, &QToolButton::clicked, this, [this] { emit Suche(false, false); });
  connect(SchliessenSchalter, &QToolButton::clicked, this, [this] {
    // Hidden before the signal, so that a receiver laying out its widgets already finds the bar
    // gone.
    hide();
    emit Geschlossen();
  });
  SuchEdit->installEventFilter(this);
}

void Suchleiste::Oeffne() {
  show();
  SuchEdit->setFocus(Qt::ShortcutFocusReason);
  SuchEdit->selectAll();
}

void Suchleiste::ZeigeNichtGefunden(bool nichtGefunden) {
  Status->setText(nichtGefunden ? QStringLiteral("Nicht gefunden") : QString());
}

QString Suchleiste::Text() const { return SuchEdit->text(); }

bool Suchleiste::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == SuchEdit && ereignis->type() == QEvent::KeyPress) {
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->key() == Qt::Key_Escape) {
      SchliessenSchalter->click();
      return true;
    }
    // Must be caught here: the edit would report Shift+Enter as returnPressed, which searches
    // forwards.
    if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
        (taste->modifiers() & Qt::ShiftModifier)) {
      emit Suche(false, false);
      return true;
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

}  // namespace vk::gui
