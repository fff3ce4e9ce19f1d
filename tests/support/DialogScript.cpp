#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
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

void whenModalShows(const QString &name, std::function<void(QWidget *)> answer, int timeoutMs)
{
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, name, answer, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool found
            = modal && modal->isVisible() && (name.isEmpty() || modal->objectName() == name);
        if (!found && clock->elapsed() < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (!found)
            return;
        QPointer<QWidget> guard(modal);
        // Shortcuts and access keys act in the active window only, as for a user.
        QApplication::setActiveWindow(modal);
        if (!QTest::qWaitForWindowActive(modal))
            qWarning("whenModalShows: %s did not become active", qPrintable(modal->objectName()));
        answer(modal);
        // A failed check inside `answer` returns early; close the window so the test goes on
        // to report the failure instead of waiting for an answer that never comes.
        if (QTest::currentTestFailed() && guard && guard->isVisible())
            guard->close();
    });
    timer->start();
}
