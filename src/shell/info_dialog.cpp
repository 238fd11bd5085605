/*
 * Builds a modal, frameless information dialog drawn by hand. It has a blue edge, a shaded title
 * strip that drags the window, a close cross, a read-only message box, three buttons, and a detail
 * box that shows only when the dialog is made taller. Widgets start at infoDialogDesignRects, and
 * every layout passes their live geometry through layoutInfoDialog and back through applyRects.
 * Left and Right on a button move the focus and the default mark around the three buttons.
 * showInfoDialog appends the report to the file named by ATRIUM_MESSAGE_LOG, prints it to standard
 * error when there is no widget application, or else runs the dialog.
 */
#include "shell/info_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace atrium {
namespace {

// Used for the dialog's edge, the bottom of the title shading and, lightened, the frame's line.
const QColor kBlue(42, 102, 201);

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}
Rect fromQRect(const QRect& r) {
    return Rect{r.x(), r.y(), r.width(), r.height()};
}

// The shading of the title strip, top to bottom, shared by the close picture beside it.
QLinearGradient titleShade(int height) {
    // The gradient spans y=0 to y=height, so a widget of that height shows the whole range; the
    // design gives the strip and the close picture the same 15-pixel height.
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0x4D, 0x84, 0xDD));
    shade.setColorAt(1, kBlue);
    return shade;
}

// The title strip: pressing the left or the right button on it drags the dialog. The window
// system does the move where it can; elsewhere the dialog follows the mouse until the button is
// released.
class TitleStrip : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
            QLabel::mousePressEvent(event);
            return;
        }
        QWidget* dialog = window();
        // startSystemMove returns false where the platform cannot move the window itself. In that
        // case the press point and the dialog's position are kept for mouseMoveEvent.
        if (QWindow* handle = dialog->windowHandle(); handle && handle->startSystemMove()) return;
        dragging_ = true;
        pressedAt_ = event->globalPosition().toPoint();
        dialogAt_ = dialog->pos();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Example: pressed at (500,300) with the dialog at (100,80), a mouse at (520,310) moves
        // the dialog to (120,90).
        if (dragging_) window()->move(dialogAt_ + event->globalPosition().toPoint() - pressedAt_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Dragging stops only when no button is held, so releasing one of two pressed buttons
        // keeps it going.
        if (event->buttons() == Qt::NoButton) dragging_ = false;
    }

  private:
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint dialogAt_;
};

// The close picture in the top-right corner: a white cross on the title colour, red under the
// mouse. It never takes the focus, so it does not disturb the buttons' default mark.
class ClosePicture : public QAbstractButton {
  public:
    explicit ClosePicture(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pressed is a darker red than hovered; otherwise the title shading carries on through the
        // picture.
        if (isDown() || underMouse()) {
            p.fillRect(rect(), isDown() ? QColor(160, 30, 30) : QColor(210, 50, 45));
        } else {
            p.fillRect(rect(), titleShade(height()));
        }
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Inset 4.5 pixels: on the 15-pixel design square the cross runs from 4.5 to 10.5 on both
        // axes.
        const QRectF cross = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
    // The colour depends on underMouse(), so entering and leaving must repaint; WA_Hover is set in
    // the constructor.
    void enterEvent(QEnterEvent* event) override {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }
};

template <typename W>
W* named(W* widget, const char* name, bool accessible) {
    // The object name becomes the accessible name only when `accessible` is set; the title strip
    // and the buttons keep just their object name.
    widget->setObjectName(QString::fromUtf8(name));
    if (accessible) widget->setAccessibleName(widget->objectName());
    return widget;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = named(new QPlainTextEdit(text, parent), name, true);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* b = named(new QPushButton(caption, parent), name, false);
    b->setGeometry(r);
    return b;
}

// A non-empty ATRIUM_MESSAGE_LOG suppresses the dialog and appends one tab-separated line. It
// returns true even when the file cannot be opened, so nothing is shown then either.
bool logInsteadOfShowing(const std::string& message, const std::string& detail) {
    const char* log = std::getenv("ATRIUM_MESSAGE_LOG");
    if (!log || !*log) return false;
    if (FILE* f = std::fopen(log, "a")) {
        std::fprintf(f, "InfoDialog\t信息\t%s\t%s\n", message.c_str(), detail.c_str());
        std::fclose(f);
    }
    return true;
}

}  // namespace

InfoDialog::InfoDialog(const QString& message, const QString& detail, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("信息"));
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
    // The dialog's own blue shows as the 2-pixel edge around the frame.
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, kBlue);
    setPalette(blue);

    const InfoDialogRects design = infoDialogDesignRects();

    auto* frame = named(new QFrame(this), "界面外形父窗", true);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette line = frame->palette();
    line.setColor(QPalette::WindowText, kBlue.lighter(150));
    frame->setPalette(line);
    frame->setGeometry(toQRect(design.frame));
    frame_ = frame;

    auto* title = named(new TitleStrip(QStringLiteral("信息"), frame), "界面外形标题", false);
    title->setAutoFillBackground(true);
    QPalette strip = title->palette();
    strip.setBrush(QPalette::Window, titleShade(design.titleStrip.height));
    strip.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(strip);
    title->setIndent(4);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(toQRect(design.titleStrip));
    titleStrip_ = title;

    auto* close = named(new ClosePicture(frame), "界面外形关闭", true);
    close->setGeometry(toQRect(design.closePicture));
    // The close cross accepts just as 确定(&O) does, so exec's caller cannot tell the two apart.
    connect(close, &QAbstractButton::clicked, this, &QDialog::accept);
    closePicture_ = close;

    auto* panel = named(new QWidget(frame), "界面外形背景", true);
    panel->setAutoFillBackground(true);
    QPalette light = panel->palette();
    light.setColor(QPalette::Window, QColor(238, 243, 251));
    panel->setPalette(light);
    panel->setGeometry(toQRect(design.panel));
    panel_ = panel;

    // Placed in panel coordinates at a fixed size; the layout never moves or resizes it.
    textBox(panel, "编辑框1", message)->setGeometry(16, 17, 385, 98);

    QPushButton* detailButton =
        button(panel, "按钮3", QStringLiteral("详细 >>"), QRect(16, 122, 88, 22));
    okButton_ = button(panel, "按钮1", QStringLiteral("确定(&O)"), QRect(222, 122, 88, 22));
    QPushButton* exitButton =
        button(panel, "按钮2", QStringLiteral("退出程序(&C)"), QRect(312, 122, 88, 22));
    // The left-to-right order of buttonCycle_ is what Left and Right step through. Each button's
    // key presses reach eventFilter first.
    buttonCycle_ = {detailButton, okButton_, exitButton};
    for (QPushButton* b : buttonCycle_) b->installEventFilter(this);
    // okButton_ starts as the default, so Enter answers 确定 until the arrows move the mark.
    okButton_->setDefault(true);

    connect(detailButton, &QPushButton::clicked, this, &InfoDialog::toggleDetail);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // Ends the program on the spot: no exit steps of the main window run.
    connect(exitButton, &QPushButton::clicked, [] { std::exit(0); });

    // Placed at its design rectangle. The layout below, at the collapsed height, clamps its height
    // to 0 and hides it.
    detailBox_ = textBox(panel, "编辑框2", detail);
    detailBox_->setGeometry(toQRect(design.detailBox));

    setFixedSize(kInfoDialogWidth, kInfoDialogCollapsedHeight);
    layoutInfoDialog();
    okButton_->setFocus();
}

// Reads the widgets' live geometry, so layoutInfoDialog keeps their current lefts and tops and
// recomputes only sizes and the close picture's left.
InfoDialogRects InfoDialog::currentRects() const {
    return {fromQRect(frame_->geometry()), fromQRect(panel_->geometry()),
            fromQRect(closePicture_->geometry()), fromQRect(titleStrip_->geometry()),
            fromQRect(detailBox_->geometry())};
}

void InfoDialog::applyRects(const InfoDialogRects& rects) {
    frame_->setGeometry(toQRect(rects.frame));
    panel_->setGeometry(toQRect(rects.panel));
    closePicture_->setGeometry(toQRect(rects.closePicture));
    titleStrip_->setGeometry(toQRect(rects.titleStrip));
    detailBox_->setGeometry(toQRect(rects.detailBox));
    // With no height left the detail box is out of sight; hidden, it cannot take the focus either.
    detailBox_->setVisible(rects.detailBox.height > 0);
}

// Trace with the design offsets: for a client height h, the frame is h−4, the panel h−21 and the
// detail box h−207, clamped at 0. Any height up to 207 therefore keeps the detail box hidden.
void InfoDialog::layoutInfoDialog() {
    applyRects(atrium::layoutInfoDialog(width(), height(), currentRects()));
}

void InfoDialog::toggleDetail() {
    // Any height other than the expanded one switches to expanded, so the first click opens the
    // detail.
    const int height = this->height() == kInfoDialogExpandedHeight ? kInfoDialogCollapsedHeight
                                                                   : kInfoDialogExpandedHeight;
    // Fixing both limits keeps the user from resizing the dialog to other heights.
    setFixedSize(kInfoDialogWidth, height);
    layoutInfoDialog();
}

void InfoDialog::moveAlongButtons(QPushButton* from, int step) {
    const int count = static_cast<int>(buttonCycle_.size());
    // The filter is installed only on the three buttons, so the search below finds `from`.
    int index = 0;
    while (buttonCycle_[index] != from) ++index;
    // Adding count keeps the index non-negative: from 详细 (index 0) with step −1, (0−1+3)%3 = 2,
    // the exit button; from OK with +1 it is index 2.
    QPushButton* to = buttonCycle_[(index + step + count) % count];
    // Moving the default mark along with the focus makes Enter press the button just reached.
    from->setDefault(false);
    to->setDefault(true);
    to->setFocus(Qt::OtherFocusReason);
}

bool InfoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // Arrow presses are consumed so the button never sees them; other keys pass on.
            moveAlongButtons(static_cast<QPushButton*>(watched), key == Qt::Key_Right ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InfoDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Every resize lays the widgets out again from their current geometry.
    layoutInfoDialog();
}

void InfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus is set again on each showing, so 确定 holds it whenever the dialog appears.
    okButton_->setFocus(Qt::ActiveWindowFocusReason);
}

void showInfoDialog(const std::string& message, const std::string& detail, QWidget* parent) {
    if (logInsteadOfShowing(message, detail)) return;
    // Without a widget application (a command-line tool) there is no window to show: the
    // report goes to standard error and the caller carries on, as after "确定(&O)".
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "信息: %s\n%s\n", message.c_str(), detail.c_str());
        return;
    }
    InfoDialog dialog(QString::fromStdString(message), QString::fromStdString(detail), parent);
    // exec blocks until 确定 or the close cross accepts. 退出程序(&C) ends the process from inside it,
    // so in that case this call never returns.
    dialog.exec();
}

}  // namespace atrium
