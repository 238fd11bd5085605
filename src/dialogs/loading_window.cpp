#include "dialogs/loading_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

namespace atrium {
namespace {

const QColor kBlue(42, 102, 201);

// The picture of the window: a blue tile holding four blocks, the last one still being put in
// place, for the components that are being loaded.
QPixmap componentsEmblem(int side, qreal ratio) {
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF tile(1, 1, side - 2, side - 2);
    QLinearGradient shade(tile.topLeft(), tile.bottomRight());
    shade.setColorAt(0, kBlue.lighter(135));
    shade.setColorAt(1, kBlue.darker(115));
    p.setPen(QPen(kBlue.darker(130), 1));
    p.setBrush(shade);
    p.drawRoundedRect(tile, 12, 12);

    const qreal block = 19, gap = 6;
    const qreal origin = (side - 2 * block - gap) / 2;
    for (int i = 0; i < 4; ++i) {
        QRectF r(origin + (i % 2) * (block + gap), origin + (i / 2) * (block + gap), block, block);
        if (i == 3) {
            // Arriving: lifted out of its place, outlined only.
            r.translate(3, 3);
            p.setPen(QPen(Qt::white, 2, Qt::DashLine));
            p.setBrush(QColor(255, 255, 255, 60));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
        }
        p.drawRoundedRect(r, 4, 4);
    }
    return pixmap;
}

}  // namespace

LoadingWindow::LoadingWindow(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("外形框1"));
    frame->setAccessibleName(frame->objectName());
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette line = frame->palette();
    line.setColor(QPalette::WindowText, kBlue);
    frame->setPalette(line);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(0, 0, 419, 110);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("图片框1"));
    picture->setAccessibleName(picture->objectName());
    picture->setPixmap(componentsEmblem(64, devicePixelRatioF()));
    picture->setGeometry(10, 10, 64, 64);

    auto* label = new QLabel(QStringLiteral("正在加载动态组件，构建系统运行环境，请稍候 ……"), this);
    label->setObjectName(QStringLiteral("标签1"));
    QFont small = label->font();
    small.setPixelSize(12);
    label->setFont(small);
    label->setGeometry(88, 56, 315, 16);

    // A flat green bar on white, without the percentage text.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("进度条1"));
    progress_->setAccessibleName(progress_->objectName());
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setStyleSheet(
        QStringLiteral("QProgressBar { background: #FFFFFF; border: 1px solid #A0A0A0; }"
                       "QProgressBar::chunk { background: #008000; }"));
    progress_->setGeometry(12, 86, 395, 11);

    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

// The bar behaves as the native one does: the position always lies within 0..maximum, and a
// new maximum keeps the position (clamped) instead of resetting the bar. A maximum below 1 is
// taken as 1, since an empty range would turn the bar into a busy indicator.
void LoadingWindow::setProgressMaximum(int maximum) {
    const int position = progressPosition();
    progress_->setRange(0, std::max(maximum, 1));
    progress_->setValue(std::clamp(position, 0, progress_->maximum()));
}

void LoadingWindow::setProgressPosition(int position) {
    progress_->setValue(std::clamp(position, 0, progress_->maximum()));
}

int LoadingWindow::progressPosition() const {
    return progress_->value();
}

}  // namespace atrium
