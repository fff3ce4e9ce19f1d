#pragma once

// Toolkit (namespace toolkit), the bottom layer: types/, info/ and shell/ build on it, and it
// builds on Qt alone. It lives under shell/ but depends on nothing above it.
//
// What the program says about itself, and the set-up every window relies on.

#include <QFont>
#include <QString>

class QApplication;
class QIcon;

namespace toolkit::app {

/// The application's version, "major.minor.revision", as the build's project() states it.
QString version();

/// The application title, "Velkor1": the title of every message box.
QString title();

/// Prepares the application object: name, version, fonts, Qt's own texts in Korean, and the
/// program's own rule for when it ends (no window loaded and no handler running) in place of Qt's
/// last-window rule.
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

} // namespace toolkit::app
