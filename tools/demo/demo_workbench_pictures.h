#pragma once
// The pictures of the demo workbench, stored in the database as the hexadecimal text of PNG
// files: each workbench button has its own picture (normal, a lighter one under the mouse, a grey
// one when disabled), and the flow buttons of a page share a document picture in the colour of
// their workbench. The pictures are image files compiled in (resources/workbench/).
#include <string>
#include <vector>

namespace atrium::demo {

// The update statements that store the pictures of the demo's workbenches and flow buttons.
std::vector<std::string> demoWorkbenchPictureStatements();

}  // namespace atrium::demo
