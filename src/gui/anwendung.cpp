#include "anwendung.h"

#include <QFontDatabase>
#include <QMessageBox>

#include "text/ansi.h"

namespace vk::gui {

QString Anwendungstitel() {
  return QStringLiteral("QEM - Prüfprogramm für Stellenkatalog und Fotodaten");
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
  schrift.setPixelSize(pixel);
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

// The core's native paths are UTF-8 on every system (on Windows its platform layer converts them
// to wide characters); Qt's local 8-bit encoding would be the ANSI code page there.
std::string NativerPfad(const QString& text) { return text.toStdString(); }

QString PfadText(std::string_view pfad) {
  return QString::fromUtf8(pfad.data(), static_cast<qsizetype>(pfad.size()));
}

}  // namespace vk::gui
