/*
 * Keeps a tag text on controls as a Qt property and reads the number a tag begins with, which is
 * used to find a control by number and to split a button tag into an id and a title. Only leading
 * digits count in every case.
 */
#include "workbench/control_tags.h"

#include <QVariant>
#include <QWidget>
#include <limits>

namespace atrium {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// "12ab" gives 12, "ab" gives 0; a number past long long's range stops at its maximum instead of
// overflowing.
long long tagNumberOf(std::string_view tag) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long number = 0;
    for (char c : tag) {
        if (!isDigit(c)) break;
        const int digit = c - '0';
        if (number > (kMax - digit) / 10) return kMax;
        number = number * 10 + digit;
    }
    return number;
}

// Tells a tag "0x" apart from a tag with no number, since tagNumberOf gives 0 for both.
bool tagHasNumber(std::string_view tag) {
    return !tag.empty() && isDigit(tag.front());
}

QString controlTag(const QObject* control) {
    return control ? control->property(kTagProperty).toString() : QString();
}

void setControlTag(QObject* control, const QString& tag) {
    if (control) control->setProperty(kTagProperty, tag);
}

QWidget* findTaggedControl(QWidget* window, long long tagNumber) {
    if (!window) return nullptr;
    // Searches all descendants, not only direct children, and returns the first match; a tag
    // without a leading digit never matches, even for 0.
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QByteArray tag = controlTag(control).toUtf8();
        const std::string_view text(tag.constData(), static_cast<std::size_t>(tag.size()));
        if (tagHasNumber(text) && tagNumberOf(text) == tagNumber) return control;
    }
    return nullptr;
}

ButtonTag splitButtonTag(std::string_view tag) {
    ButtonTag split;
    split.id = tagNumberOf(tag);
    // Every occurrence of the id's digits is removed, not only the leading one: "12Save12" gives
    // id 12 and title "Save".
    const std::string id = std::to_string(split.id);
    std::string_view rest = tag;
    for (std::size_t at = rest.find(id); at != std::string_view::npos; at = rest.find(id)) {
        split.title.append(rest.substr(0, at));
        rest.remove_prefix(at + id.size());
    }
    split.title.append(rest);
    return split;
}

}  // namespace atrium
