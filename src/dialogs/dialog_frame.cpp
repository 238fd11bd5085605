/*
 * Builds the own-drawn frame of the borderless dialogs. A boxed QFrame, child of the dialog, holds
 * a gradient title strip, a painted close button and a light panel. Each is named through
 * namedControl and placed at the given design rectangles, so its coordinates are relative to the
 * frame. A StripDrag filter attached to the strip moves the whole window on mouse drags.
 * dialogFrameRects and placeDialogFrame read and set the four geometries, so the widget-free
 * layout code can compute new places for them.
 */
#include "dialogs/dialog_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "dialogs/named_control.h"
#include "dialogs/qt_rect.h"

namespace atrium {
namespace {

const QColor kBlue(42, 102, 201);

// The shading of the title strip, top to bottom, shared by the close picture beside it.
QLinearGradient titleShade(int height) {
    // A vertical gradient from 0 to `height`; below that height the end colour pads, so the strip
    // and the close picture match wherever their heights are equal.
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0x4D, 0x84, 0xDD));
    shade.setColorAt(1, kBlue);
    return shade;
}

// Watches the title strip for the presses that drag its window.
class StripDrag : public QObject {
  public:
    // Parented to the strip, the filter is deleted with it.
    explicit StripDrag(QWidget* strip) : QObject(strip), strip_(strip) {
        strip->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != strip_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // A left or right press starts a drag; any other button passes through to the
                // strip.
                return press(static_cast<QMouseEvent*>(event));
            case QEvent::MouseMove:
                if (!dragging_) return false;
                // The window moves by as much as the mouse has moved since the press: pressed at
                // (500,300) with the window at (100,100), a mouse at (520,310) puts the window at
                // (120,110).
                strip_->window()->move(
                    windowAt_ + static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                    pressedAt_);
                return true;
            case QEvent::MouseButtonRelease:
                // buttons() on a release no longer holds the released button, so the manual drag
                // ends only when no button stays down; the strip still sees the release.
                if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) dragging_ = false;
                return false;
            default:
                return false;
        }
    }

  private:
    bool press(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return false;
        QWidget* window = strip_->window();
        // When the window system accepts the move, no manual drag state is set and the press is
        // consumed. Without a native handle, or when the platform refuses, the window follows
        // MouseMove events instead.
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
            return true;
        dragging_ = true;
        // The drag origin is the mouse position and the window position, both at the moment of the
        // press.
        pressedAt_ = event->globalPosition().toPoint();
        windowAt_ = window->pos();
        return true;
    }

    QWidget* strip_;
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint windowAt_;
};

// The close picture in the top-right corner: a white cross on the title colour, red under the
// mouse. It never takes the focus, so it does not disturb the dialog's default button.
class ClosePicture : public QAbstractButton {
  public:
    explicit ClosePicture(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        // Enter and leave repaint the button so the red hover background appears and goes at once.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pressed is a darker red than hovered; otherwise the picture uses the strip's gradient
        // for its own height.
        if (isDown() || underMouse()) {
            p.fillRect(rect(), isDown() ? QColor(160, 30, 30) : QColor(210, 50, 45));
        } else {
            p.fillRect(rect(), titleShade(height()));
        }
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The cross is inset 4.5 px on each side: on a 15x15 picture each stroke spans 6 px.
        const QRectF cross = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
    void enterEvent(QEnterEvent* event) override {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }
};

}  // namespace

DialogFrame buildDialogFrame(QWidget& dialog, const QString& title,
                             const DialogFrameRects& design) {
    dialog.setWindowTitle(title);
    // Children created below inherit the 12-pixel font unless they set their own.
    QFont font = dialog.font();
    font.setPixelSize(12);
    dialog.setFont(font);
    // The dialog's own blue shows as the edge around the frame.
    dialog.setAutoFillBackground(true);
    QPalette blue = dialog.palette();
    blue.setColor(QPalette::Window, kBlue);
    dialog.setPalette(blue);

    DialogFrame parts;
    auto* frame = namedControl(new QFrame(&dialog), "界面外形父窗", true);
    // The frame's 1-pixel box is drawn in its WindowText colour, a lighter blue set just below.
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette line = frame->palette();
    line.setColor(QPalette::WindowText, kBlue.lighter(150));
    frame->setPalette(line);
    frame->setGeometry(toQRect(design.frame));
    parts.frame = frame;

    auto* strip = namedControl(new QLabel(title, frame), "界面外形标题", false);
    strip->setAutoFillBackground(true);
    QPalette shaded = strip->palette();
    // The gradient is built for the strip's design height.
    shaded.setBrush(QPalette::Window, titleShade(design.titleStrip.height));
    shaded.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(shaded);
    strip->setIndent(4);
    QFont bold = strip->font();
    bold.setBold(true);
    strip->setFont(bold);
    strip->setGeometry(toQRect(design.titleStrip));
    dragWindowByStrip(strip);
    parts.titleStrip = strip;

    parts.closePicture = namedControl(new ClosePicture(frame), "界面外形关闭", true);
    parts.closePicture->setGeometry(toQRect(design.closePicture));

    auto* panel = namedControl(new QWidget(frame), "界面外形背景", true);
    panel->setAutoFillBackground(true);
    QPalette light = panel->palette();
    light.setColor(QPalette::Window, QColor(238, 243, 251));
    // The frame's line colour is not the colour of the texts on the panel.
    light.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    panel->setPalette(light);
    panel->setGeometry(toQRect(design.panel));
    parts.panel = panel;
    return parts;
}

// The order matches the fields of DialogFrameRects: frame, title strip, close picture, panel.
DialogFrameRects dialogFrameRects(const DialogFrame& parts) {
    return {fromQRect(parts.frame->geometry()), fromQRect(parts.titleStrip->geometry()),
            fromQRect(parts.closePicture->geometry()), fromQRect(parts.panel->geometry())};
}

// All four parts must be set, as buildDialogFrame leaves them.
void placeDialogFrame(const DialogFrame& parts, const DialogFrameRects& rects) {
    parts.frame->setGeometry(toQRect(rects.frame));
    parts.titleStrip->setGeometry(toQRect(rects.titleStrip));
    parts.closePicture->setGeometry(toQRect(rects.closePicture));
    parts.panel->setGeometry(toQRect(rects.panel));
}

void dragWindowByStrip(QWidget* strip) {
    // The strip owns the filter through its QObject parent, so the pointer need not be kept.
    new StripDrag(strip);
}

}  // namespace atrium
