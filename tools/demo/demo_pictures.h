#pragma once
// Pictures of the demo installation (PNG bytes, from the resources): the shell's own logo and
// platform picture, and a light background for the business tree.
#include <string>

namespace atrium::demo {

std::string demoLogoPng();           // 50 x 50 header logo
std::string demoHomePicturePng();    // information panel of the home page
std::string demoBusinessPanelPng();  // background behind the business tree

}  // namespace atrium::demo
