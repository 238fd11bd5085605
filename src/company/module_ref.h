#pragma once
// What names a plug-in module, and what a navigation surface asks the launcher to start.
#include <optional>
#include <string>

namespace atrium {

// A module by its name (`模块名称`) and id (`模块身份证`, the decimal text of an integer). Tree and
// list items that stand for modules carry the name as their text and the id as their value.
struct ModuleRef {
    std::string name;
    std::string id;

    friend bool operator==(const ModuleRef&, const ModuleRef&) = default;
};

// A module to start. An override that is set replaces the module's own third or fourth argument,
// even when it is empty.
struct LaunchRequest {
    ModuleRef ref;
    std::optional<std::string> thirdOverride;
    std::optional<std::string> fourthOverride;

    friend bool operator==(const LaunchRequest&, const LaunchRequest&) = default;
};

}  // namespace atrium
