#pragma once

// Toolkit (namespace toolkit), the bottom layer: it builds on Qt alone.
//
// What the program does when the window manager changes under it.

class QGuiApplication;

namespace toolkit {

/// On X11: when a new window manager takes over while a modal window is open and leaves the
/// keyboard focus on no window (as openbox does when it replaces another), the modal window, the
/// only one that takes input, asks to be the active window again. Elsewhere it does nothing.
void refocusModalWindowOnWindowManagerChange(QGuiApplication &application);

} // namespace toolkit
