#pragma once

// Scripted answers for the program's message and input boxes.

#include "shell/toolkit/Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

/// Answers the boxes while it lives and records what they showed; restores the previous hook when
/// it goes out of scope.
class DialogScript final : public toolkit::DialogHook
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
    toolkit::DialogHook *m_previous;
    QStringList m_answers;
    std::function<void(const QString &)> m_look;
};
