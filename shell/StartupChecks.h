#pragma once

// What the program checks while it starts, so that a display it cannot use or a bus that never
// answers ends in one plain line on standard error, rather than in Qt's abort with a core dump,
// a crash in the first paint, or a silent wait for ever. Each check costs next to nothing on a
// working desktop.

namespace startup {

/// False, after one line on standard error, when no display is named at all.
bool displayNamed();

/// Call it just before the application object is made, which opens the display: from here on
/// whatever is written to standard error is held back, and the fatal message Qt gives when it
/// cannot open the display ends the program at once, with one line naming the display and
/// status 2 in place of Qt's abort.
void openingDisplay();

/// Call it once the application object is made: writes out what was held back and leaves Qt's
/// messages to Qt again.
void displayOpened();

/// False, after one line on standard error, when the screen has too few colours for the windows
/// (Qt cannot paint on a screen of 8 bits a pixel). Needs the application object.
bool enoughColours();

/// On a screen of fewer than 24 bits a pixel, has every face drawn antialiased, the only way Qt
/// draws small text right there. Needs the application object; call it before the first window.
void smoothTextOnFewColours();

/// Probes, each with a short time-out, the D-Bus buses that Qt would otherwise wait on for ever
/// while it makes the first window: the session bus and an accessibility bus named in the
/// environment. A bus that does not answer is left out, with one line on standard error saying
/// so, and the program starts without it. Call it before the application object is made.
void leaveOutSilentBuses();

/// The same for the accessibility bus that the X display or the session bus names. Call it once
/// the application object is made, before the first window.
void leaveOutSilentAccessibilityBus();

} // namespace startup
