// The About box: a bevelled panel of fixed-size labels above the OK button.
#include "MLXabout.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "InfoUnit.h"
#include "UiTexts.h"
#include "Widgets.h"

namespace {

// Both credit texts open with the same 19 characters before the colon, so a cut at 15 leaves the
// same two whole words in either language. New credit wording needs this number checked again.
constexpr int kCreditShown = 15;

// Lines of two names separated by a tab, drawn in two columns of half the label's width.
class TwoColumnLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Replaces QLabel's own painting, so the label's alignment and wrap settings do not reach the
  // drawing; the option built here decides both.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // At the width of 185 set below, the stop falls at 92.5 pixels. A first name wider than that
    // pushes the second to the next stop.
    option.setTabStopDistance(width() / 2.0);
    option.setWrapMode(QTextOption::WordWrap);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(contentsRect()), text(), option);
  }
};

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
  QLabel* label = km::ui::MakeLabel(parent, name, text);
  label->setGeometry(geometry);
  return label;
}

}  // namespace

// CustomizeWindowHint drops the default title bar hints, leaving those listed here.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  using namespace km::texts;
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(kAboutCaption);
  setModal(true);
  // The width is the 217-pixel panel plus a margin of 8 on both sides.
  setFixedSize(233, 265);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(8, 8, 217, 217);

  auto* logo = new QLabel(panel);
  logo->setObjectName(QStringLiteral("LogoImage"));
  logo->setGeometry(41, 10, 135, 43);
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(QPixmap(QStringLiteral(":/logos/program.png")));

  PlaceLabel(panel, QStringLiteral("Version"), kAboutVersion, {32, 60, 153, 16});
  // The credit is unsealed once, during construction, so the language must be chosen before this
  // box is created.
  PlaceLabel(panel, QStringLiteral("Authority"), AuthorityText(CreditText()), {31, 78, 154, 16});
  QLabel* comments =
      PlaceLabel(panel, QStringLiteral("Comments"), kAboutComments, {16, 104, 185, 16});
  comments->setWordWrap(true);
  auto* scientists = new TwoColumnLabel(kAboutScientists, panel);
  scientists->setObjectName(QStringLiteral("Scientists"));
  scientists->setGeometry(16, 124, 185, 81);
  scientists->setWordWrap(true);

  auto* ok = new QPushButton(kAboutOk, this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setGeometry(79, 233, 75, 25);
  ok->setDefault(true);
  // Accepting hides the dialog without deleting it, so the same box can be shown again.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// A credit shorter than the limit is kept whole.
QString TAboutBox::AuthorityText(const QString& credit) {
  return km::texts::kAboutAuthority + credit.left(kCreditShown);
}
