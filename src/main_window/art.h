#pragma once
// The pictures and icons the main window is designed with. The installation replaces some of
// them at start-up (the logo, the platform picture, the workbench images); the rest are the
// window's own artwork. All are image files compiled into the program (resources/), each icon at
// two scales so that it stays sharp on high-density screens.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace atrium {

// Logo of the header box `图片框1` until the installation's own is set.
QPixmap brandEmblem(int side, qreal ratio);

// Picture of the platform information panel `图片框2` until the installation's own is set.
QPixmap platformPicture(QSize size, qreal ratio);

// The three picture buttons of the left panel: 0 business, 1 management, 2 cooperation. Blue
// when not selected, white when selected.
QIcon navigationButtonIcon(int page);

// Round stepping buttons over the flow pages: previous or next workbench.
QIcon stepButtonIcon(bool forward);

// Small white icons for the blue buttons "返回" and "我的工作台".
QIcon returnButtonIcon();
QIcon workbenchButtonIcon();

// Default image of the workbench and flow-button templates, and the arrow template's picture.
QIcon workbenchTemplateIcon();
QIcon flowTemplateIcon();
QIcon arrowTemplateIcon();

// The image list of the cooperation tree: twelve icons, 0 the heading folder, the others one per
// kind of cooperation function. A null icon outside 0 to 11.
inline constexpr int kCooperationTreeIconCount = 12;
QIcon cooperationTreeIcon(int index);

}  // namespace atrium
