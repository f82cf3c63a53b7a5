// The read-only display of a protocol. A list view over the protocol's lines: the lines stay
// Windows-1252 bytes and are converted only when they are painted, so that a protocol of a million
// lines shows at once.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <string_view>

#include "protocol/zeilenliste.h"

namespace vk::gui {

/// The lines of a protocol (Windows-1252) in one buffer, as the check run hands them over.
using Protokollzeilen = protocol::Zeilenliste;

class ProtokollModell : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  [[nodiscard]] int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int rolle) const override;

  void Setze(Protokollzeilen zeilen);
  /// Hands the lines over and holds none.
  [[nodiscard]] Protokollzeilen Nimm();
  [[nodiscard]] const Protokollzeilen& Zeilen() const { return mZeilen; }

 private:
  Protokollzeilen mZeilen;
};

class ProtokollAnzeige : public QListView {
  Q_OBJECT

 public:
  explicit ProtokollAnzeige(QWidget* eltern = nullptr);

  /// Shows the lines (Windows-1252) in place of the former ones.
  void Zeige(Protokollzeilen zeilen);
  /// Shows nothing.
  void Leere();
  /// Hands the shown lines over and shows nothing.
  [[nodiscard]] Protokollzeilen NimmZeilen();
  /// The number of lines shown.
  [[nodiscard]] std::size_t Anzahl() const { return mModell->Zeilen().size(); }
  /// Line i as shown, in Windows-1252.
  [[nodiscard]] std::string_view AnsiZeile(std::size_t i) const { return mModell->Zeilen()[i]; }
  /// The lines shown.
  [[nodiscard]] const Protokollzeilen& Zeilen() const { return mModell->Zeilen(); }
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
