#pragma once
// Control tags. Every control of the main window carries a text tag (the QObject property
// "tag"); its tag number is the whole number the text begins with. The workbench tags its
// buttons with their ids; a workbench row names the templates of its page by their tag numbers.
#include <QString>
#include <string>
#include <string_view>

class QObject;
class QWidget;

namespace atrium {

inline constexpr char kTagProperty[] = "tag";

// The number formed by the leading decimal digits of a tag; 0 without any. Numbers too large
// for a long long stop at its maximum.
long long tagNumberOf(std::string_view tag);

// Whether a tag carries a number at all: it begins with a decimal digit.
bool tagHasNumber(std::string_view tag);

QString controlTag(const QObject* control);
void setControlTag(QObject* control, const QString& tag);

// The control of `window` (searched through all its descendants, in creation order) whose tag
// begins with a number equal to `tagNumber`; the first one when several do, nullptr when none.
// Controls whose tag does not begin with a digit carry no number and are never found.
QWidget* findTaggedControl(QWidget* window, long long tagNumber);

// A workbench or flow button's tag is its id followed by its title. The id is the tag number;
// the title is the tag with every occurrence of the id's decimal text taken out (so a title
// that holds its own id loses it too: "12A12线" gives 12 and "A线").
struct ButtonTag {
    long long id = 0;
    std::string title;
    friend bool operator==(const ButtonTag&, const ButtonTag&) = default;
};
ButtonTag splitButtonTag(std::string_view tag);

}  // namespace atrium
