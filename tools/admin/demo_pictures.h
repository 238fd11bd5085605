#pragma once
// Pictures of the demo installation (PNG bytes): the shell's own artwork for the logo and the
// platform panel, and a light background for the business tree. The first two need a
// QGuiApplication.
#include <string>

namespace atrium::admin {

std::string demoLogoPng();           // 50 x 50 header logo
std::string demoHomePicturePng();    // information panel of the home page
std::string demoBusinessPanelPng();  // background behind the business tree

}  // namespace atrium::admin
