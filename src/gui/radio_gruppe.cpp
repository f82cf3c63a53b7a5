/*
 * Lays out radio buttons in a grid and reports the chosen one by its position in the list of
 * items. The constructor gives every button that position as its id, so Index, SetzeIndex, Knopf
 * and the signal Gewaehlt speak of the same number. The column count must be at least 1, since
 * positions are divided by it.
 */
#include "radio_gruppe.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace vk::gui {

RadioGruppe::RadioGruppe(const QString& titel, const QStringList& eintraege, int spalten,
                         QWidget* eltern)
    : QGroupBox(titel, eltern),
      mGruppe(new QButtonGroup(this)),
      mRaster(new QGridLayout(this)),
      mSpalten(spalten) {
  mRaster->setContentsMargins(8, 2, 8, 4);
  mRaster->setHorizontalSpacing(4);
  mRaster->setVerticalSpacing(2);
  for (int i = 0; i < eintraege.size(); ++i) {
    auto* knopf = new QRadioButton(eintraege[i], this);
    mGruppe->addButton(knopf, i);
    mRaster->addWidget(knopf, i / spalten, i % spalten);
  }
  for (int s = 0; s < spalten; ++s) mRaster->setColumnStretch(s, 1);
  // A change toggles two buttons, the old one off and the new one on; passing on only the second
  // gives one signal per choice.
  connect(mGruppe, &QButtonGroup::idToggled, this, [this](int id, bool an) {
    if (an) emit Gewaehlt(id);
  });
}

int RadioGruppe::Index() const { return mGruppe->checkedId(); }

void RadioGruppe::SetzeIndex(int index) {
  if (auto* knopf = mGruppe->button(index)) knopf->setChecked(true);
}

QRadioButton* RadioGruppe::Knopf(int index) const {
  return qobject_cast<QRadioButton*>(mGruppe->button(index));
}

int RadioGruppe::Anzahl() const { return static_cast<int>(mGruppe->buttons().size()); }

void RadioGruppe::SetzeZusatz(QWidget* zusatz) {
  const int letzter = Anzahl() - 1;
  QRadioButton* knopf = Knopf(letzter);
  // Taken out of its cell first, because the row layout built below takes over both the button and
  // the cell.
  mRaster->removeWidget(knopf);
  auto* zeile = new QHBoxLayout;
  zeile->setSpacing(2);
  zeile->addWidget(knopf);
  zeile->addWidget(zusatz);
  zeile->addStretch(1);
  mRaster->addLayout(zeile, letzter / mSpalten, letzter % mSpalten);
}

}  // namespace vk::gui
