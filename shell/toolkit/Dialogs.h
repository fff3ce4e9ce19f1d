#pragma once

// Toolkit (namespace toolkit), the bottom layer: types/, info/ and shell/ build on it, and it
// builds on Qt alone. It lives under shell/ but depends on nothing above it.
//
// The program's two kinds of box, behind one thin seam.
//
// In the program they are real Qt dialogs. Tests install a DialogHook that answers them (and
// records what was shown), or leave the hook out and drive the real dialogs.

#include <QString>

#include <functional>

namespace toolkit {

/// The message box: the text, an OK button alone, no icon, titled with the application title;
/// application-modal; returns when it has been closed.
void messageBox(const QString &text);

/// The input box: prompt, title and a pre-filled default text; returns the text on OK and the
/// empty text on Cancel. `whileShown`, when given, runs once from the box's event loop after the
/// box has been painted, while it waits for the user (not at all when a hook answers the box).
QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 const std::function<void()> &whileShown = {});

class DialogHook
{
public:
    virtual ~DialogHook() = default;
    virtual void message(const QString &text) = 0;
    virtual QString input(const QString &prompt, const QString &title, const QString &defaultText)
        = 0;
};

/// Routes both boxes to `hook` (nullptr: the real dialogs); returns the hook it replaces.
DialogHook *setDialogHook(DialogHook *hook);

} // namespace toolkit
