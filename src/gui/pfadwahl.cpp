/*
 * Prepares the filter of a file dialog and evaluates the picked path: one function rewrites
 * description and pattern pairs for Qt, the other reduces a path to its directory.
 */
#include "pfadwahl.h"

#include <QStringList>

namespace vk::gui {

QString QtFilter(const QString& paare) {
  const QStringList teile = paare.split(QLatin1Char('|'));
  QStringList filter;
  for (qsizetype i = 0; i < teile.size(); i += 2) {
    const QString& beschreibung = teile[i];
    // A last description without a pattern is taken over as it stands.
    if (i + 1 >= teile.size()) {
      filter.append(beschreibung);
      continue;
    }
    QString muster = teile[i + 1].trimmed();
    // For example, "Bilder|*.jpg; *.png" becomes "Bilder (*.jpg *.png)"; simplified() folds the
    // double blank this leaves.
    muster.replace(QLatin1Char(';'), QLatin1Char(' '));
    muster = muster.simplified();
    const QString klammer = QStringLiteral("(") + muster + QStringLiteral(")");
    if (muster.isEmpty() || beschreibung.trimmed().endsWith(klammer)) {
      filter.append(beschreibung);
    } else {
      filter.append(beschreibung + QLatin1Char(' ') + klammer);
    }
  }
  return filter.join(QStringLiteral(";;"));
}

std::string VerzeichnisDerWahl(std::string_view pfad, bool istVerzeichnis,
                               platform::PfadStil stil) {
  if (istVerzeichnis) return std::string(pfad);
  return std::string(platform::Verzeichnisteil(pfad, stil));
}

}  // namespace vk::gui
