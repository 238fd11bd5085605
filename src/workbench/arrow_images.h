#pragma once
// The four arrow pictures of the flow pages, 24 x 24 grey JPEG images built into the program.
#include <string>
#include <string_view>

namespace atrium {

enum class ArrowDirection { Up, Down, Left, Right };

// "1" up, "2" down, "3" left, any other text right.
ArrowDirection arrowDirectionOf(std::string_view direction);

// The bytes of the built-in JPEG picture of the direction the text names.
std::string arrowImage(std::string_view direction);

}  // namespace atrium
