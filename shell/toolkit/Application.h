#pragma once

// What the program says about itself, and the set-up every window relies on.

#include <QFont>
#include <QString>

#include <string_view>

class QApplication;
class QIcon;

namespace app {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

/// The application title, "Velkor1": the title of every message box.
QString title();

/// Prepares the application object: name, version, fonts, and the program's own rule for when it
/// ends (no window loaded and no handler running) in place of Qt's last-window rule.
void setUp(QApplication &application);

/// The application icon, in the sizes a title bar and a task switcher use; empty when the
/// program's pictures are not linked in.
QIcon windowIcon();

/// A font by its Korean family name ("돋움", "굴림") at a size in points; where the machine has no
/// font of that name, the nearest installed Hangul face of the same style stands in. The size is
/// held in pixels, as the points measure at 96 dots per inch, and every property of the font is
/// its own, so that neither the screen's DPI nor a desktop's font settings change it.
QFont koreanFont(const QString &family, qreal pointSize);

/// The font of every window and its controls: "굴림" at 9 points (12 px).
QFont windowFont();

/// UTF-8 text from the window-free code as a QString.
QString text(std::string_view utf8);

} // namespace app
