// The Info dialog: publisher, program name, version, the address of the guidelines and the
// handbook that ships with the program.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace vk::gui {

class TInfoForm : public QDialog {
  Q_OBJECT

 public:
  explicit TInfoForm(QWidget* eltern = nullptr);

  /// The address of the published guidelines: the one the build set (VK_WEBADRESSE, for an
  /// agency's own guidelines), otherwise the guidelines section of the installed handbook.
  static QString Adresse();
  /// The installed handbook (a local HTML file): beside the program, otherwise in the installed
  /// data directory. The path it would have there when it is in neither place.
  static QString Handbuch();
  /// The picture at the right of the top band, 145 by 65 pixels.
  static QPixmap Bild();

  QLabel* WebAdresse;
  QPushButton* HandbuchSchalter;
  QPushButton* OKSchalter;

 public slots:
  /// Shows the address in an input box so that it can be copied; nothing else happens.
  void WebAdresseClick();
  /// Opens the handbook in the system's browser.
  void HandbuchSchalterClick();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

}  // namespace vk::gui
