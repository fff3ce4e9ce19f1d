#include "shell/toolkit/Forms.h"

#include "shell/toolkit/Application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QWindow>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace toolkit {

namespace {

// The program's session: its loaded windows, its running handlers and whether it has ended.
struct Session
{
    std::vector<QPointer<FormWindow>> loaded;
    int runningHandlers = 0;
    bool ended = false;
    std::function<void()> onEnd;
};

Session &session()
{
    static Session s;
    return s;
}

void forgetDeadWindows()
{
    auto &loaded = session().loaded;
    std::erase_if(loaded, [](const QPointer<FormWindow> &w) { return w.isNull(); });
}

bool isTextEntry(QObject *object)
{
    return qobject_cast<QPlainTextEdit *>(object) || qobject_cast<QTextEdit *>(object);
}

} // namespace

FormWindow::FormWindow(const QString &name)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false); // unloading decides when the window goes
    setFont(app::windowFont());
}

void FormWindow::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    button->setDefault(true);
    // Multi-line text boxes would take Enter as a new line; the window's default button wins.
    for (QWidget *child : findChildren<QWidget *>())
        if (isTextEntry(child))
            child->installEventFilter(this);
}

void FormWindow::setCancelButton(QPushButton *button)
{
    m_cancelButton = button;
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar is an unload, and nothing else runs on it.
    event->accept();
    if (!m_unloaded)
        Forms::runHandler([this] { Forms::unload(this); });
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    const bool plain
        = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && event->key() == Qt::Key_Escape && m_cancelButton) {
        m_cancelButton->click();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && m_defaultButton) {
        m_defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isTextEntry(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier && m_defaultButton) {
            m_defaultButton->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FormWindow *Forms::find(const QString &name)
{
    for (const auto &window : session().loaded)
        if (window && !window->m_unloaded && window->objectName() == name)
            return window;
    return nullptr;
}

void Forms::adopt(FormWindow *window)
{
    forgetDeadWindows();
    session().loaded.emplace_back(window);
    // Buttons in a window take Enter when they have the focus, as buttons of dialogs do.
    for (auto *button : window->findChildren<QPushButton *>())
        button->setAutoDefault(true);
}

void Forms::show(FormWindow *window)
{
    if (!window || window->m_unloaded)
        return;
    // A window already on screen is brought to the front; a new one opens there anyway.
    const bool wasVisible = window->isVisible();
    window->show();
    if (window->isMinimized())
        window->showNormal();
    if (wasVisible)
        window->raise();
    window->activateWindow();
}

void Forms::showModal(FormWindow *window)
{
    if (!window || window->m_unloaded)
        return;
    QPointer<FormWindow> guard(window);
    QEventLoop loop;
    QObject::connect(window, &FormWindow::unloaded, &loop, &QEventLoop::quit);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    // A dialog belongs to the window it was opened from, so it stays above it and out of the
    // task bar; other modal windows stand on their own.
    if (window->windowType() == Qt::Dialog) {
        QWidget *opener = QApplication::activeWindow();
        if (opener && opener != window && opener->windowHandle()) {
            window->winId();
            window->windowHandle()->setTransientParent(opener->windowHandle());
        }
    }
    show(window);
    if (guard && !guard->m_unloaded && !ended())
        loop.exec(QEventLoop::DialogExec);
}

void Forms::unload(FormWindow *window)
{
    if (!window || window->m_unloaded)
        return;
    window->m_unloaded = true;
    window->hide();
    // The handler that asked for this may belong to the window itself, so the widget is
    // destroyed once control is back in the event loop; it already counts as unloaded.
    window->deleteLater();
    forgetDeadWindows();
    emit window->unloaded();
    checkForEnd();
}

void Forms::end()
{
    auto &r = session();
    if (r.ended)
        return;
    r.ended = true;
    const auto windows = r.loaded;
    for (const auto &window : windows) {
        if (!window || window->m_unloaded)
            continue;
        window->m_unloaded = true;
        window->hide();
        window->deleteLater();
        emit window->unloaded();
    }
    r.loaded.clear();
    if (r.onEnd)
        r.onEnd();
    else
        QCoreApplication::exit(0);
}

bool Forms::isLoaded(const FormWindow *window)
{
    return window && !window->m_unloaded && !session().ended;
}

bool Forms::ended()
{
    return session().ended;
}

QStringList Forms::loadedNames()
{
    QStringList names;
    for (const auto &window : session().loaded)
        if (window && !window->m_unloaded)
            names << window->objectName();
    return names;
}

void Forms::runHandler(const std::function<void()> &handler)
{
    auto &r = session();
    if (r.ended)
        return;
    ++r.runningHandlers;
    struct Leave
    {
        ~Leave()
        {
            --session().runningHandlers;
            Forms::checkForEnd();
        }
    } leave;
    handler();
}

void Forms::checkForEnd()
{
    auto &r = session();
    if (r.ended || r.runningHandlers > 0 || !loadedNames().isEmpty())
        return;
    r.ended = true;
    if (r.onEnd)
        r.onEnd();
    else
        QCoreApplication::exit(0);
}

void Forms::startSession(std::function<void()> onEnd)
{
    auto &r = session();
    r.onEnd = std::move(onEnd);
    r.ended = false;
    r.loaded.clear();
    r.runningHandlers = 0;
}

QMetaObject::Connection onClick(QAbstractButton *button, std::function<void()> handler)
{
    auto running = std::make_shared<bool>(false);
    return QObject::connect(button, &QAbstractButton::clicked, button,
                            [button, handler = std::move(handler), running = std::move(running)] {
                                // A click that was already queued when its window was unloaded must
                                // not run the handler a second time.
                                const auto *window = qobject_cast<FormWindow *>(button->window());
                                if (window && !Forms::isLoaded(window))
                                    return;
                                // Nor one that comes while the handler still runs: input queued
                                // behind the key that closes a message box is delivered before the
                                // box's exec() returns to the handler that opened it, which would
                                // then run again inside itself.
                                if (*running)
                                    return;
                                // The flag is held here too: the handler may cut this
                                // connection, and the lambda with it, before it returns.
                                const std::shared_ptr<bool> flag = running;
                                const QScopedValueRollback<bool> busy(*flag, true);
                                Forms::runHandler(handler);
                            });
}

QMetaObject::Connection onTriggered(QAction *action, std::function<void()> handler)
{
    return QObject::connect(action, &QAction::triggered, action,
                            [handler = std::move(handler)] { Forms::runHandler(handler); });
}

} // namespace toolkit
