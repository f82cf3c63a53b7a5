// The Info dialog: publisher, program name, version and the web address of the guidelines.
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

  /// The web address of the published guidelines, as the build set it.
  static QString Adresse();
  /// The picture at the right of the top band, 145 by 65 pixels.
  static QPixmap Bild();

  QLabel* WebAdresse;
  QPushButton* OKSchalter;

 public slots:
  /// Shows the address in an input box so that it can be copied; nothing else happens.
  void WebAdresseClick();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

}  // namespace vk::gui
