/*
 * gtest picks these PrintTo overloads by argument type, so a failed QRect or QSize comparison
 * prints position and size instead of raw bytes.
 */
#pragma once
// Readable test failures for Qt geometry.
#include <QRect>
#include <QSize>
#include <ostream>

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << " x " << s.height() << ")";
}
