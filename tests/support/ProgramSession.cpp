/*
 * Gives each test a fresh program session, and makes the application fail a test when one main
 * window shows while another is still visible. The constructor installs an application-wide event
 * filter and starts a toolkit session whose end callback sets `ended`. closeEverything ends the
 * session if it is still running, flushes deferred deletes, and reports whether any form window is
 * left. The destructor runs closeEverything and then calls startSession with no callback. form and
 * visibleForms are free finders over the toolkit's forms and the top-level widgets.
 */
#include "tests/support/ProgramSession.h"

#include "shell/QuestionPage.h"
#include "shell/ResultWindow.h"
#include "shell/StartWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace {

// The start window, the question pages and the result window count as main windows; for an object
// of any other class every qobject_cast yields null, so the result is false.
bool isMainWindow(const QObject *object)
{
    return qobject_cast<const StartWindow *>(object) || qobject_cast<const QuestionPage *>(object)
        || qobject_cast<const ResultWindow *>(object);
}

// Watches every window that comes on screen. The screen flow hands over by unloading the window
// it leaves before it shows the next, so a main window never appears next to another one; if it
// does, the order of a hand-over is wrong even when every later state looks right.
class OneMainWindowCheck final : public QObject
{
public:
    OneMainWindowCheck() { qApp->installEventFilter(this); }
    ~OneMainWindowCheck() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Show events of main windows are inspected. Every path returns false, so the event
        // always reaches the window unchanged and the check never blocks a show.
        if (event->type() != QEvent::Show || !isMainWindow(watched))
            return false;
        QStringList others;
        // The window being shown is left out so it is never reported against itself; only other
        // main windows that are visible at this moment are collected.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != watched && isMainWindow(window) && window->isVisible())
                others << window->objectName();
        if (others.isEmpty())
            return false;
        const QByteArray message = (watched->objectName()
                                    + QStringLiteral(" came on screen while another main window "
                                                     "was still visible: ")
                                    + others.join(QStringLiteral(", ")))
                                       .toUtf8();
        // Inside a running Qt Test function the failure is recorded against that test. Outside
        // one, qFatal aborts the process.
        if (QTest::currentTestFunction())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            qFatal("%s", message.constData());
        return false;
    }
};

} // namespace

ProgramSession::ProgramSession()
    : m_oneMainWindowCheck(std::make_unique<OneMainWindowCheck>())
{
    // The callback runs when the session ends and sets `ended`, so End or the last window closing
    // is observable instead of quitting the test's event loop.
    toolkit::Forms::startSession([this] { ended = true; });
}

ProgramSession::~ProgramSession()
{
    closeEverything();
    toolkit::Forms::startSession();
}

bool ProgramSession::closeEverything()
{
    if (!toolkit::Forms::ended())
        toolkit::Forms::end();
    // Windows scheduled with deleteLater are destroyed here. Without this they would still be
    // listed among the top-level widgets and count as left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto left = QApplication::topLevelWidgets();
    // True only when no FormWindow remains among the top-level widgets; other leftover widgets do
    // not count.
    return std::none_of(left.begin(), left.end(), [](QWidget *w) {
        return qobject_cast<toolkit::FormWindow *>(w) != nullptr;
    });
}

toolkit::FormWindow *form(const QString &name)
{
    return toolkit::Forms::find(name);
}

QStringList visibleForms()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<toolkit::FormWindow *>(w) && w->isVisible())
            names << w->objectName();
    // Sorted so comparisons do not depend on the order of the top-level widget list.
    names.sort();
    return names;
}
