#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

DialogScript::DialogScript()
    : m_previous(setDialogHook(this))
{
}

DialogScript::~DialogScript()
{
    setDialogHook(m_previous);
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
    if (m_answers.isEmpty()) {
        ++unexpectedInputs;
        return QString();
    }
    return m_answers.takeFirst();
}

ProgramSession::ProgramSession()
{
    Forms::startSession([this] { ended = true; });
}

ProgramSession::~ProgramSession()
{
    closeEverything();
    Forms::startSession();
}

bool ProgramSession::closeEverything()
{
    if (!Forms::ended())
        Forms::end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto left = QApplication::topLevelWidgets();
    return std::none_of(left.begin(), left.end(),
                        [](QWidget *w) { return qobject_cast<FormWindow *>(w) != nullptr; });
}

FormWindow *form(const QString &name)
{
    return Forms::find(name);
}

QStringList visibleForms()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<FormWindow *>(w) && w->isVisible())
            names << w->objectName();
    names.sort();
    return names;
}
