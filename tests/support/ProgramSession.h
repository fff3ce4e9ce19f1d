#pragma once

// A fresh program session for each test, and finders for the program's windows.

#include "shell/toolkit/Forms.h"

#include <QStringList>

#include <memory>

class QObject;

/// A program session for one test: nothing loaded at the start; End and the last window closing
/// set `ended` instead of quitting the test's event loop.
///
/// While it lives it also holds the program to one main window at a time: whenever the start
/// window, a page or the result window comes on screen while another of them is still visible,
/// the running test fails (outside a Qt Test function the process aborts).
class ProgramSession
{
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    /// Unloads whatever is still open, destroys it, and reports top-level widgets left behind.
    bool closeEverything();

    bool ended = false;

private:
    std::unique_ptr<QObject> m_oneMainWindowCheck;
};

/// The loaded window named `name`, or nullptr.
toolkit::FormWindow *form(const QString &name);

/// Names of the program's visible windows.
QStringList visibleForms();
