#pragma once

// Test helpers for the program's windows: scripted answers for the message and input boxes, a
// fresh program session per test, and small finders for controls.

#include "shell/toolkit/Dialogs.h"
#include "shell/toolkit/Forms.h"

#include <QStringList>

#include <functional>

/// Answers the boxes while it lives and records what they showed; restores the previous hook when
/// it goes out of scope.
class DialogScript final : public DialogHook
{
public:
    struct Input
    {
        QString prompt;
        QString title;
        QString defaultText;
    };

    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    /// The next input box returns `text` (a null QString stands for Cancel).
    void answerInput(const QString &text);
    /// Runs while each message box is "open", to look at the program at that moment.
    void onMessage(std::function<void(const QString &)> look);

    QStringList messages;
    QList<Input> inputs;
    int unexpectedInputs = 0;

    void message(const QString &text) override;
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override;

private:
    DialogHook *m_previous;
    QStringList m_answers;
    std::function<void(const QString &)> m_look;
};

/// A program session for one test: nothing loaded at the start; End and the last window closing
/// set `ended` instead of quitting the test's event loop.
class ProgramSession
{
public:
    ProgramSession();
    ~ProgramSession();

    /// Unloads whatever is still open, destroys it, and reports top-level widgets left behind.
    bool closeEverything();

    bool ended = false;
};

/// The loaded window named `name`, or nullptr.
FormWindow *form(const QString &name);

/// Names of the program's visible windows.
QStringList visibleForms();

/// Runs `answer` on the modal window named `name` (any modal window when `name` is empty) once it
/// is on screen, while the call that opened it waits; gives up after `timeoutMs`.
void whenModalShows(const QString &name, std::function<void(QWidget *)> answer,
                    int timeoutMs = 10000);
