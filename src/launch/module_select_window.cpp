#include "launch/module_select_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "app/message.h"
#include "config/role.h"
#include "db/open_connection.h"
#include "platform/program_dir.h"
#include "text/number.h"

namespace atrium {
namespace {

const QColor kBlue(42, 102, 201);
constexpr int kModuleIdRole = Qt::UserRole;

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}
Rect fromQRect(const QRect& r) {
    return Rect{r.x(), r.y(), r.width(), r.height()};
}

QLinearGradient titleShade(int height) {
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0x4D, 0x84, 0xDD));
    shade.setColorAt(1, kBlue);
    return shade;
}

// `界面外形标题`: a left or right button pressed on it drags the window, as its caption would.
// The window system does the move where it can; elsewhere the window follows the mouse until the
// button is released.
class TitleBar : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
            return QLabel::mousePressEvent(event);
        QWidget* w = window();
        if (QWindow* handle = w->windowHandle(); handle && handle->startSystemMove()) return;
        dragFrom_ = event->globalPosition().toPoint() - w->pos();
        dragging_ = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (dragging_) window()->move(event->globalPosition().toPoint() - dragFrom_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::NoButton) dragging_ = false;
    }

  private:
    bool dragging_ = false;
    QPoint dragFrom_;  // the press point relative to the window's position
};

// `界面外形关闭`: a white cross on the title colour, red under the mouse.
class CloseButton : public QAbstractButton {
  public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse())
            p.fillRect(rect(), isDown() ? QColor(160, 30, 30) : QColor(210, 50, 45));
        else
            p.fillRect(rect(), titleShade(height()));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QRectF cross = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QAbstractButton::event(e);
    }
};

// Names a control; controls that show no text of their own also get it as accessible name.
template <typename W>
W* named(W* widget, const char* name, bool accessible) {
    widget->setObjectName(QString::fromUtf8(name));
    if (accessible) widget->setAccessibleName(widget->objectName());
    return widget;
}

QListWidgetItem* addChoiceLine(QListWidget* list, const ModuleChoice& line) {
    auto* item = new QListWidgetItem(QString::fromStdString(line.name), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(kModuleIdRole, static_cast<qlonglong>(line.id));
    item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

std::vector<ModuleChoice> readModuleChoices(const QListWidget* list) {
    std::vector<ModuleChoice> lines;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        lines.push_back({item->text().toStdString(), item->data(kModuleIdRole).toLongLong(),
                         item->checkState() == Qt::Checked});
    }
    return lines;
}

void setModuleTicks(QListWidget* list, const std::vector<ModuleChoice>& lines) {
    for (int i = 0; i < list->count() && i < static_cast<int>(lines.size()); ++i)
        list->item(i)->setCheckState(lines[static_cast<size_t>(i)].ticked ? Qt::Checked
                                                                          : Qt::Unchecked);
}

void fillModuleChoices(DbConnection& db, QListWidget* list) {
    std::vector<ModuleChoice> lines;
    RecordSet rows = db.query(moduleChoicesQuery(currentRolePolicy(db)));
    for (bool more = rows.first(); more; more = rows.next())
        lines.push_back(
            {rows.readField("模块名称"), readWholeNumber(rows.readField("模块身份证")), false});
    rows.close();
    if (const auto records = readModuleFile(currentModuleFilePath()))
        tickFromModuleFile(lines, *records);
    list->clear();
    for (const ModuleChoice& line : lines) addChoiceLine(list, line);
}

ModuleSelectWindow::ModuleSelectWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    if (!openConnection(db_, installationDirectory())) failFatally(kConnectionFailedMessage);

    setWindowTitle(QStringLiteral("选择模块"));
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
    // The window's own blue shows as the edge around the frame.
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, kBlue);
    setPalette(blue);

    const ModuleSelectRects design = moduleSelectDesignRects();

    auto* frame = named(new QFrame(this), "界面外形父窗", true);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette line = frame->palette();
    line.setColor(QPalette::WindowText, kBlue.lighter(150));
    frame->setPalette(line);
    frame->setGeometry(toQRect(design.frame));
    frame_ = frame;

    auto* title = named(new TitleBar(QStringLiteral("选择模块"), frame), "界面外形标题", false);
    title->setAutoFillBackground(true);
    QPalette strip = title->palette();
    strip.setBrush(QPalette::Window, titleShade(design.titleBar.height));
    strip.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(strip);
    title->setIndent(4);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(toQRect(design.titleBar));
    titleBar_ = title;

    auto* close = named(new CloseButton(frame), "界面外形关闭", true);
    close->setGeometry(toQRect(design.closeButton));
    // Closing leaves the module file as it was.
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    closeButton_ = close;

    auto* background = named(new QWidget(frame), "界面外形背景", true);
    background->setAutoFillBackground(true);
    QPalette light = background->palette();
    light.setColor(QPalette::Window, QColor(238, 243, 251));
    // The frame's line colour is not the colour of the texts inside it.
    light.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    background->setPalette(light);
    background->setGeometry(toQRect(design.background));
    background_ = background;

    auto* selectAllBox =
        named(new QCheckBox(QStringLiteral("全选/反选"), background), "模块选择_选择框", false);
    selectAllBox->setGeometry(8, 8, 120, 20);
    connect(selectAllBox, &QCheckBox::clicked, this, &ModuleSelectWindow::selectAll);

    auto* ok =
        named(new QPushButton(QStringLiteral("确定"), background), "模块选择_确定_按钮", false);
    ok->setGeometry(258, 6, 80, 24);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ModuleSelectWindow::saveModuleChoices);

    checkList_ = named(new QListWidget(background), "选择列表框1", true);
    checkList_->setGeometry(toQRect(design.checkList));
    checkList_->setSelectionMode(QAbstractItemView::SingleSelection);

    fillModuleChoices(db_, checkList_);

    setFixedSize(kModuleSelectWidth, kModuleSelectHeight);
    layoutModuleSelectWindow();
}

ModuleSelectRects ModuleSelectWindow::currentRects() const {
    return {fromQRect(frame_->geometry()), fromQRect(titleBar_->geometry()),
            fromQRect(closeButton_->geometry()), fromQRect(background_->geometry()),
            fromQRect(checkList_->geometry())};
}

void ModuleSelectWindow::applyRects(const ModuleSelectRects& rects) {
    frame_->setGeometry(toQRect(rects.frame));
    titleBar_->setGeometry(toQRect(rects.titleBar));
    closeButton_->setGeometry(toQRect(rects.closeButton));
    background_->setGeometry(toQRect(rects.background));
    checkList_->setGeometry(toQRect(rects.checkList));
}

void ModuleSelectWindow::layoutModuleSelectWindow() {
    applyRects(atrium::layoutModuleSelectWindow(width(), height(), currentRects()));
}

void ModuleSelectWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutModuleSelectWindow();
}

void ModuleSelectWindow::selectAll(bool ticked) {
    std::vector<ModuleChoice> lines = readModuleChoices(checkList_);
    applySelectAll(lines, ticked);
    setModuleTicks(checkList_, lines);
}

void ModuleSelectWindow::saveModuleChoices() {
    if (saving_) return;
    saving_ = true;
    const std::vector<ModuleFileRecord> records =
        chosenModuleRecords(readModuleChoices(checkList_));
    // Timers and painting go on while the file is written; the user's input waits, so the
    // window cannot be closed or saved again half-way.
    const bool saved = writeModuleFile(currentModuleFilePath(), records, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    saving_ = false;
    if (saved)
        accept();
    else
        reject();
}

void openModuleSelectWindow(QWidget* owner) {
    ModuleSelectWindow window(owner);
    window.exec();
}

}  // namespace atrium
