/*
 * Stands in for the toolkit's dialog hook from construction until destruction, when it puts the
 * previous hook back; message boxes are recorded, and input boxes are recorded and answered from
 * the queue in order.
 */
#include "tests/support/DialogScript.h"

DialogScript::DialogScript()
    : m_previous(toolkit::setDialogHook(this))
{
}

DialogScript::~DialogScript()
{
    toolkit::setDialogHook(m_previous);
}

void DialogScript::answerInput(const QString &text)
{
    m_answers << text;
}

void DialogScript::onMessage(std::function<void(const QString &)> look)
{
    m_look = std::move(look);
}

void DialogScript::message(const QString &text)
{
    messages << text;
    if (m_look)
        m_look(text);
}

QString DialogScript::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    inputs << Input {prompt, title, defaultText};
    // With no answer queued, the box counts as unexpected and gets a null QString, the same as
    // Cancel.
    if (m_answers.isEmpty()) {
        ++unexpectedInputs;
        return QString();
    }
    return m_answers.takeFirst();
}
