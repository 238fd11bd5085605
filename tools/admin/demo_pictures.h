#pragma once
// Pictures of the demo installation, drawn at run time (PNG bytes).
#include <string>

namespace atrium::admin {

std::string demoLogoPng();           // 50 x 50 header logo
std::string demoHomePicturePng();    // information panel of the home page
std::string demoBusinessPanelPng();  // background behind the business tree

}  // namespace atrium::admin
