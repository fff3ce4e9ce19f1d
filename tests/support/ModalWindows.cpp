#include "tests/support/ModalWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

void typeAsInputMethod(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
}
