// A captioned group of radio buttons laid out in columns, one of them chosen: the radio groups of
// the main window and of the dialog "CSV - Parameter".
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace vk::gui {

class RadioGruppe : public QGroupBox {
  Q_OBJECT

 public:
  RadioGruppe(const QString& titel, const QStringList& eintraege, int spalten,
              QWidget* eltern = nullptr);

  /// The chosen item, -1 when none is.
  [[nodiscard]] int Index() const;
  /// Chooses an item; Gewaehlt follows when the choice changes.
  void SetzeIndex(int index);
  [[nodiscard]] QRadioButton* Knopf(int index) const;
  [[nodiscard]] int Anzahl() const;
  /// Places a widget in the row of the last item, at its right (the "Andere:" edits).
  void SetzeZusatz(QWidget* zusatz);

 signals:
  /// The choice changed, by the user or by SetzeIndex.
  void Gewaehlt(int index);

 private:
  QButtonGroup* mGruppe;
  QGridLayout* mRaster;
  int mSpalten;
};

}  // namespace vk::gui
