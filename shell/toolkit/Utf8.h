#pragma once

// Toolkit (namespace toolkit), the bottom layer: types/, info/ and shell/ build on it, and it
// builds on Qt alone. It lives under shell/ but depends on nothing above it.
//
// The one crossing from the window-free code's UTF-8 texts to Qt's strings.

#include <QString>

#include <string_view>

namespace toolkit {

/// UTF-8 text from the window-free code (a whole view, embedded zeros included) as a QString.
inline QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace toolkit
