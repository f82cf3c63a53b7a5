/*
 * Supplies what the windows share: title, scale factor, font, error box and text conversions. The
 * scale comes from the application font, and both Fensterschrift and SkaliereFenster use it by
 * default, so text and controls grow by the same factor.
 */
#include "anwendung.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>

#include "text/ansi.h"

namespace vk::gui {

QString Anwendungstitel() {
  return QStringLiteral("QEM - Prüfprogramm für Stellenkatalog und Fotodaten");
}

double Massstab() {
  // The design's text is 13 pixels; desktop fonts up to 16 pixels (12 points) are its usual
  // range and keep the design's size.
  const int pixel = QFontInfo(QApplication::font()).pixelSize();
  // A 26-pixel font gives 2.0. The factor jumps from 1.0 at 16 pixels to about 1.31 at 17.
  return pixel > 16 ? pixel / 13.0 : 1.0;
}

int Skaliert(int laenge, double massstab) { return qRound(laenge * massstab); }

void SkaliereFenster(QWidget* fenster, double massstab) {
  if (massstab == 1.0) return;
  const auto skaliere = [massstab](const QRect& r) {
    // Edges are scaled, not widths, so that neighbours still touch: at 1.5, left 3 and width 3
    // become 5 to 9, and a control starting at 6 starts at 9.
    const int links = Skaliert(r.left(), massstab);
    const int oben = Skaliert(r.top(), massstab);
    return QRect(links, oben, Skaliert(r.left() + r.width(), massstab) - links,
                 Skaliert(r.top() + r.height(), massstab) - oben);
  };
  for (QWidget* kind : fenster->findChildren<QWidget*>()) {
    if (kind->isWindow()) continue;
    // Equal limits mean a fixed width, which a layout would otherwise keep at its design size.
    if (kind->minimumWidth() == kind->maximumWidth()) {
      kind->setFixedWidth(Skaliert(kind->minimumWidth(), massstab));
    }
    // Geometry is relative to the parent, so every nesting level is scaled once by itself.
    if (QWidget* eltern = kind->parentWidget(); eltern != nullptr && eltern->layout() == nullptr) {
      kind->setGeometry(skaliere(kind->geometry()));
    }
  }
  if (fenster->minimumSize() == fenster->maximumSize()) {
    fenster->setFixedSize(Skaliert(fenster->width(), massstab),
                          Skaliert(fenster->height(), massstab));
  }
}

QFont Fensterschrift(int pixel, bool fett) {
  static const QString kVorbild = QStringLiteral("MS Sans Serif");
  QFont schrift;
  if (QFontDatabase::hasFamily(kVorbild)) {
    schrift = QFont(kVorbild);
  } else {
    schrift = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    schrift.setStyleHint(QFont::SansSerif);
  }
  schrift.setPixelSize(Skaliert(pixel));
  schrift.setBold(fett);
  return schrift;
}

void ZeigeFehler(QWidget* eltern, const QString& meldung) {
  QMessageBox box(QMessageBox::Critical, Anwendungstitel(), meldung, QMessageBox::Ok, eltern);
  // Paths and file lines may contain "<"; they are never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

QString AusAnsi(std::string_view ansi) { return QString::fromStdString(text::AnsiNachUtf8(ansi)); }

std::string NachAnsi(const QString& text) { return text::Utf8NachAnsi(text.toStdString()); }

std::string NativerPfad(const QString& text) { return QFile::encodeName(text).toStdString(); }

QString PfadText(std::string_view pfad) {
  // The length is passed along because a view need not end in a zero byte.
  return QFile::decodeName(QByteArray(pfad.data(), static_cast<qsizetype>(pfad.size())));
}

}  // namespace vk::gui
