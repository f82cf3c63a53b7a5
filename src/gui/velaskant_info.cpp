/*
 * Builds a dialog of fixed size by hand-placed coordinates and answers clicks on its address line
 * and its handbook button. The constructor creates the controls, has them scaled, and only then
 * shortens the address to the width of its label. The address falls back on the handbook's
 * location, so both click handlers can depend on the same path lookup. No path or address is
 * stored: they are worked out again at each use, which is how the click on the shortened label
 * still yields the full text.
 */
#include "velaskant_info.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>

#include "anwendung.h"
#include "platform/dateisystem.h"

#ifndef VK_WEBADRESSE
#error "VK_WEBADRESSE must name the web address of the guidelines"
#endif
#ifndef VK_DATENVERZEICHNIS
#error "VK_DATENVERZEICHNIS must name the installed data directory"
#endif
#ifndef VK_VERSION
#error "VK_VERSION must name the program version"
#endif

namespace vk::gui {

namespace {

const QColor kMarine(0, 0, 128);

// The label belongs to eltern, which deletes it. Plain text is forced because QLabel otherwise
// guesses the format and could render an address or caption as markup.
QLabel* Text(const QString& text, const QFont& schrift, QWidget* eltern) {
  auto* label = new QLabel(text, eltern);
  label->setFont(schrift);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// The file name is appended without a separator, so both directory texts have to end in one. An
// empty program directory is skipped, since the bare name would be looked up in the current
// working directory. The fallback path is returned untested; HandbuchSchalterClick checks that the
// file exists.
QString TInfoForm::Handbuch() {
  const QString name = QStringLiteral("handbuch.html");
  const QString programm = PfadText(platform::ProgrammVerzeichnis());
  if (!programm.isEmpty() && QFileInfo::exists(programm + name)) {
    return QDir::cleanPath(programm + name);
  }
  return QDir::cleanPath(PfadText(VK_DATENVERZEICHNIS) + name);
}

QString TInfoForm::Adresse() {
  const QString adresse = QStringLiteral(VK_WEBADRESSE);
  if (!adresse.isEmpty()) return adresse;
  QUrl handbuch = QUrl::fromLocalFile(Handbuch());
  // The fragment is set separately because fromLocalFile takes its whole argument as a path and
  // would encode a "#" in it as part of the file name.
  handbuch.setFragment(QStringLiteral("richtlinien"));
  return handbuch.toString();
}

QPixmap TInfoForm::Bild() {
  // A section through layers of soil with a check mark over it.
  QPixmap bild(145, 65);
  bild.fill(Qt::white);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing);
  const QColor schichten[] = {QColor(214, 190, 140), QColor(176, 132, 82), QColor(132, 94, 60),
                              QColor(96, 70, 50)};
  const int oben[] = {22, 34, 45, 55};
  // Each layer is filled from its wavy top edge down to the bottom of the picture, and the next
  // one paints over its lower part, so the order from top to bottom matters. The first edge starts
  // at y 22, bends through control points at 17 and 27 and ends at 20.
  for (int i = 0; i < 4; ++i) {
    QPainterPath pfad;
    pfad.moveTo(0, oben[i]);
    pfad.cubicTo(40, oben[i] - 5, 100, oben[i] + 5, 145, oben[i] - 2);
    pfad.lineTo(145, 65);
    pfad.lineTo(0, 65);
    pfad.closeSubpath();
    maler.fillPath(pfad, schichten[i]);
  }
  // A few finds in the layers.
  maler.setPen(Qt::NoPen);
  maler.setBrush(QColor(240, 232, 210));
  for (const QPointF punkt : {QPointF(24, 40), QPointF(61, 51), QPointF(118, 38)}) {
    maler.drawEllipse(punkt, 2.5, 2.0);
  }
  QPen haken(kMarine, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  maler.setPen(haken);
  maler.setBrush(Qt::NoBrush);
  maler.drawPolyline(QPolygonF({QPointF(88, 16), QPointF(100, 28), QPointF(128, 4)}));
  maler.setPen(QPen(kMarine, 1));
  // The half-pixel offset puts the one-pixel pen on pixel centres: the frame runs from 0.5 to
  // 144.5 across and covers columns 0 to 144 sharply despite antialiasing.
  maler.drawRect(QRectF(0.5, 0.5, 144, 64));
  return bild;
}

TInfoForm::TInfoForm(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("InfoForm"));
  setWindowTitle(QStringLiteral("Info über Velaskanter"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(Fensterschrift(13));
  setFixedSize(522, 348);

  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("Band"));
  band->setGeometry(0, 0, 522, 113);
  // A plain child widget shows its parent's background unless it fills its own. White and black
  // are both set so that the labels in the band, which inherit this palette, stay readable under a
  // dark system theme.
  band->setAutoFillBackground(true);
  QPalette weiss = band->palette();
  weiss.setColor(QPalette::Window, Qt::white);
  weiss.setColor(QPalette::WindowText, Qt::black);
  band->setPalette(weiss);

  auto* balken = new QWidget(band);
  balken->setObjectName(QStringLiteral("Balken"));
  balken->setGeometry(14, 0, 7, 113);
  balken->setAutoFillBackground(true);
  QPalette marine = balken->palette();
  marine.setColor(QPalette::Window, kMarine);
  balken->setPalette(marine);

  const QFont herausgeber = Fensterschrift(16, true);
  auto* zeile1 = Text(QStringLiteral("Velaskanter"), herausgeber, band);
  zeile1->setObjectName(QStringLiteral("Herausgeber1"));
  zeile1->setGeometry(36, 30, 300, 22);
  auto* zeile2 = Text(QStringLiteral("Projekt"), herausgeber, band);
  zeile2->setObjectName(QStringLiteral("Herausgeber2"));
  zeile2->setGeometry(36, 56, 300, 22);

  auto* bild = new QLabel(band);
  bild->setObjectName(QStringLiteral("Bild"));
  bild->setPixmap(Bild());
  // The left edge is 357, which leaves 20 pixels at the right; 24 above and below centres the 65
  // pixels in the band's 113.
  bild->setGeometry(522 - 145 - 20, 24, 145, 65);

  // Each label spans the whole dialog and centres its text within itself. width() is read here, so
  // setFixedSize has to come first.
  const auto zentriert = [this](QLabel* label, int y, int hoehe) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setGeometry(0, y, width(), hoehe);
  };
  auto* name = Text(QStringLiteral("Velaskanter"), Fensterschrift(19, true), this);
  name->setObjectName(QStringLiteral("ProgrammName"));
  zentriert(name, 126, 28);
  auto* zweck = Text(QStringLiteral("Prüfprogramm für digitale Prospektions- und Grabungsdaten"),
                     Fensterschrift(13, true), this);
  zweck->setObjectName(QStringLiteral("Zweck"));
  zentriert(zweck, 160, 20);
  auto* version = Text(QStringLiteral("Version " VK_VERSION), Fensterschrift(13), this);
  version->setObjectName(QStringLiteral("Version"));
  zentriert(version, 184, 20);

  auto* richtlinien =
      Text(QStringLiteral("Prospektions- und Grabungsrichtlinien:"), Fensterschrift(13), this);
  richtlinien->setObjectName(QStringLiteral("Richtlinien"));
  richtlinien->setGeometry(16, 258, 300, 18);

  QFont unterstrichen = Fensterschrift(13);
  unterstrichen.setUnderline(true);
  WebAdresse = Text(Adresse(), unterstrichen, this);
  WebAdresse->setObjectName(QStringLiteral("WebAdresse"));
  WebAdresse->setGeometry(16, 277, 490, 18);
  QPalette adressfarbe = WebAdresse->palette();
  adressfarbe.setColor(QPalette::WindowText, kMarine);
  WebAdresse->setPalette(adressfarbe);
  WebAdresse->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so eventFilter watches its mouse events and acts as one.
  WebAdresse->installEventFilter(this);

  HandbuchSchalter = new QPushButton(QStringLiteral("&Handbuch"), this);
  HandbuchSchalter->setObjectName(QStringLiteral("HandbuchSchalter"));
  HandbuchSchalter->setToolTip(QStringLiteral("Das Handbuch zu Velaskanter im Browser öffnen"));
  HandbuchSchalter->setAccessibleDescription(HandbuchSchalter->toolTip());
  HandbuchSchalter->setGeometry(522 - 16 - 100, 310, 100, 25);
  connect(HandbuchSchalter, &QPushButton::clicked, this, &TInfoForm::HandbuchSchalterClick);

  OKSchalter = new QPushButton(QStringLiteral("&OK"), this);
  OKSchalter->setObjectName(QStringLiteral("OKSchalter"));
  OKSchalter->setGeometry((522 - 75) / 2, 310, 75, 25);
  OKSchalter->setDefault(true);
  connect(OKSchalter, &QPushButton::clicked, this, &QDialog::accept);
  // OK comes first in the tab order although it is created after the handbook button.
  setTabOrder(OKSchalter, HandbuchSchalter);

  // Assistive tools get a fixed name and the full address, because the visible text may be
  // shortened below.
  WebAdresse->setAccessibleName(QStringLiteral("Prospektions- und Grabungsrichtlinien"));
  WebAdresse->setAccessibleDescription(Adresse());
  SkaliereFenster(this);
  // An address too long for the dialog (the manual's place on disk, say) is shortened in its
  // middle; the whole one is in the tooltip and in the box a click opens.
  WebAdresse->setText(WebAdresse->fontMetrics().elidedText(Adresse(), Qt::ElideMiddle,
                                                           WebAdresse->contentsRect().width()));
  WebAdresse->setToolTip(Adresse());
}

// The type is tested before the cast, which is valid only for mouse events. A left-button release
// is consumed; other events go on to QDialog.
bool TInfoForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == WebAdresse && ereignis->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
    WebAdresseClick();
    return true;
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void TInfoForm::HandbuchSchalterClick() {
  const QString handbuch = Handbuch();
  if (!QFileInfo::exists(handbuch)) {
    ZeigeFehler(this, QStringLiteral("Das Handbuch ist nicht installiert: ") +
                          QDir::toNativeSeparators(handbuch));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(handbuch))) {
    ZeigeFehler(
        this,
        QStringLiteral("Kein Programm konnte %1 öffnen.").arg(QDir::toNativeSeparators(handbuch)));
  }
}

// The box is filled from Adresse(), not from the label, whose text may be shortened. The result of
// exec() is ignored, so editing the text or pressing either button changes nothing.
void TInfoForm::WebAdresseClick() {
  QInputDialog box(this);
  box.setWindowTitle(QStringLiteral("Web-Adresse"));
  box.setLabelText(QStringLiteral("Web-Adresse:"));
  box.setTextValue(Adresse());
  box.exec();
}

}  // namespace vk::gui
