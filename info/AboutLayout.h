#pragma once

// What the help and developer dialogs share: the frame of a fixed dialog, the OK and
// system-information buttons, a black-text label and the two-line separator.

#include "shell/toolkit/Controls.h"

class QLabel;
class QPushButton;

namespace toolkit {
class FormWindow;
} // namespace toolkit

namespace info {

/// Makes `window` a fixed dialog whose client area of `size` (twips) lies at `clientAt` (pixels),
/// with the light grey face its black texts and separator are drawn for, whatever the desktop's
/// palette.
void makeFixedDialog(toolkit::FormWindow *window, QPoint clientAt, toolkit::TwipsRect size);

/// "확인" at `ok`, the default and cancel button that unloads the dialog, and
/// "시스템 정보(&S)..." at `sysInfo`, which starts the system-information tool.
void addAboutButtons(toolkit::FormWindow *window, toolkit::TwipsRect ok,
                     toolkit::TwipsRect sysInfo);

/// A label in black text that wraps at its width.
QLabel *addBlackLabel(toolkit::FormWindow *window, const QString &name, toolkit::TwipsRect rect,
                      const QString &caption);

/// The separator: Line1(1), grey and one pixel wide, then Line1(0), white and two pixels wide.
/// Points are in twips.
void addSeparator(toolkit::FormWindow *window, QPoint greyFrom, int greyTo, QPoint whiteFrom,
                  int whiteTo);

} // namespace info
