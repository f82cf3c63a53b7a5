/*
 * Shows protocol lines in a list view whose model owns them as Windows-1252 bytes. Zeige first
 * works out a width for all rows and gives it to the delegate, then resets the model, so that the
 * new layout already finds it. NimmZeilen moves the lines out again and leaves the view empty.
 * Copying takes the bytes from the model, not from the painted text.
 */
#include "protokoll_anzeige.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QStyledItemDelegate>
#include <algorithm>

#include "anwendung.h"

namespace vk::gui {

int ProtokollModell::rowCount(const QModelIndex& eltern) const {
  // A list has no levels below its rows, so a valid parent has no children.
  return eltern.isValid() ? 0 : static_cast<int>(mZeilen.size());
}

QVariant ProtokollModell::data(const QModelIndex& index, int rolle) const {
  if (rolle != Qt::DisplayRole || !index.isValid() || index.row() < 0 ||
      static_cast<std::size_t>(index.row()) >= mZeilen.size()) {
    return {};
  }
  return AusAnsi(mZeilen[static_cast<std::size_t>(index.row())]);
}

void ProtokollModell::Setze(Protokollzeilen zeilen) {
  // The reset tells the view to drop its selection and indexes, which refer to the former lines.
  beginResetModel();
  mZeilen = std::move(zeilen);
  endResetModel();
}

Protokollzeilen ProtokollModell::Nimm() {
  beginResetModel();
  Protokollzeilen zeilen = std::move(mZeilen);
  // A moved-from object need not be empty; clearing it makes sure that rowCount gives 0 when the
  // reset ends.
  mZeilen.clear();
  endResetModel();
  return zeilen;
}

/// All rows have the height of the first; the width is that of the widest line, which the view
/// measures once per protocol, so that the horizontal scroll bar reaches the end of every line.
class ProtokollAnzeige::Delegat : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int Breite = 0;

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override {
    QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    groesse.setWidth(std::max(groesse.width(), Breite));
    return groesse;
  }
};

ProtokollAnzeige::ProtokollAnzeige(QWidget* eltern)
    : QListView(eltern), mModell(new ProtokollModell(this)), mDelegat(new Delegat(this)) {
  setModel(mModell);
  setItemDelegate(mDelegat);
  // The view then asks for the size of one row instead of all, which keeps a long protocol quick.
  // That row may be short, so the delegate supplies the common width.
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  auto* kopieren = new QAction(QStringLiteral("Kopieren"), this);
  kopieren->setShortcut(QKeySequence::Copy);
  // The keys act only while the list itself has the focus, so other widgets keep their own copy
  // and select-all.
  kopieren->setShortcutContext(Qt::WidgetShortcut);
  connect(kopieren, &QAction::triggered, this, &ProtokollAnzeige::KopiereAuswahl);
  auto* alles = new QAction(QStringLiteral("Alles markieren"), this);
  alles->setShortcut(QKeySequence::SelectAll);
  alles->setShortcutContext(Qt::WidgetShortcut);
  connect(alles, &QAction::triggered, this, &QListView::selectAll);
  addAction(kopieren);
  addAction(alles);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ProtokollAnzeige::Zeige(Protokollzeilen zeilen) {
  // Measure the longest lines by bytes; a line of fewer bytes is rarely wider.
  std::size_t laengste = 0;
  for (const std::string_view zeile : zeilen) laengste = std::max(laengste, zeile.size());
  const QFontMetrics masse(font());
  int breite = 0;
  int gemessen = 0;
  for (const std::string_view zeile : zeilen) {
    // Whole-number form of "at least three quarters of the longest": with 100 bytes as the
    // longest, lines from 75 bytes on are measured. The limit of 64 lines bounds the costly font
    // measuring when many lines are about equally long.
    if (zeile.size() * 4 >= laengste * 3 && gemessen < 64) {
      breite = std::max(breite, masse.horizontalAdvance(AusAnsi(zeile)));
      ++gemessen;
    }
  }
  mDelegat->Breite = breite + 12;
  mModell->Setze(std::move(zeilen));
  scrollToTop();
}

void ProtokollAnzeige::Leere() {
  mDelegat->Breite = 0;
  mModell->Setze({});
}

Protokollzeilen ProtokollAnzeige::NimmZeilen() {
  mDelegat->Breite = 0;
  return mModell->Nimm();
}

QString ProtokollAnzeige::Zeile(int index) const {
  // An index outside the lines gives an invalid model index and so an empty text.
  return mModell->data(mModell->index(index), Qt::DisplayRole).toString();
}

void ProtokollAnzeige::KopiereAuswahl() {
  std::vector<int> zeilen;
  for (const QItemSelectionRange& bereich : selectionModel()->selection()) {
    for (int z = bereich.top(); z <= bereich.bottom(); ++z) zeilen.push_back(z);
  }
  // Without a selection the clipboard keeps what it holds.
  if (zeilen.empty()) return;
  // The ranges come in the order of selecting, not of the rows: picking row 5 and then 2 to 3
  // gives 5, 2, 3, which is copied as 2, 3, 5.
  std::sort(zeilen.begin(), zeilen.end());
  zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
  std::string text;
  for (const int z : zeilen) {
    text.append(mModell->Zeilen()[static_cast<std::size_t>(z)]);
    text.push_back('\n');
  }
  QGuiApplication::clipboard()->setText(AusAnsi(text));
}

}  // namespace vk::gui
