// The read-only display of a protocol. A list view over the protocol's lines: the lines stay
// Windows-1252 bytes and are converted only when they are painted, so that a protocol of a million
// lines shows at once.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include "protocol/zeilenliste.h"

namespace vk::gui {

class ProtokollModell : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  [[nodiscard]] int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int rolle) const override;

  void Setze(protocol::Zeilenliste zeilen);
  [[nodiscard]] const protocol::Zeilenliste& Zeilen() const { return mZeilen; }

 private:
  protocol::Zeilenliste mZeilen;
};

class ProtokollAnzeige : public QListView {
  Q_OBJECT

 public:
  explicit ProtokollAnzeige(QWidget* eltern = nullptr);

  /// Shows the lines (Windows-1252) in place of the former ones.
  void Zeige(protocol::Zeilenliste zeilen);
  /// Shows nothing.
  void Leere();
  /// The lines shown.
  [[nodiscard]] const protocol::Zeilenliste& Zeilen() const { return mModell->Zeilen(); }
  /// The text of one line as shown.
  [[nodiscard]] QString Zeile(int index) const;

 public slots:
  /// Copies the selected lines, one per text line, to the clipboard.
  void KopiereAuswahl();

 private:
  ProtokollModell* mModell;
  class Delegat;
  Delegat* mDelegat;
};

}  // namespace vk::gui
