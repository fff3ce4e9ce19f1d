#include "shell/toolkit/WindowManagerChange.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace toolkit {

namespace {

// Follows the active modal window's X window through a change of window manager. A window
// manager that ends, or is replaced, gives every window back to the root window; the next one
// takes it into a frame of its own. Then the modal window asks to be the active window until
// the X input focus is on it: a request that reaches the window manager while it is still
// starting may be lost (openbox then leaves the focus on no window), one that comes after is
// granted. The asking ends after three seconds at most, so that it cannot go on taking the focus
// from a window manager that keeps it elsewhere on purpose. On a window's first showing, or while
// the same window manager runs, nothing happens.
class ModalWindowRefocus final : public QObject, public QAbstractNativeEventFilter
{
public:
    ModalWindowRefocus(xcb_connection_t *connection, QObject *parent)
        : QObject(parent)
        , m_connection(connection)
    {
        for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
             xcb_screen_next(&screens))
            m_roots.push_back(screens.data->root);
        m_retry.setInterval(100);
        QObject::connect(&m_retry, &QTimer::timeout, this, &ModalWindowRefocus::askForFocus);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY)
            return false;
        const auto *reparent = static_cast<const xcb_reparent_notify_event_t *>(message);
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->internalWinId() != reparent->window)
            return false;
        if (isRoot(reparent->parent)) {
            m_released = modal; // the window manager let it go
        } else if (m_released == modal) {
            m_released = nullptr; // and a new one has taken it
            m_modal = modal;
            m_deadline.setRemainingTime(3000);
            // The requests go out from the event loop, not from inside Qt's handling of events.
            m_retry.start();
        }
        return false;
    }

private:
    void askForFocus()
    {
        if (!m_modal || !m_modal->isVisible() || hasInputFocus(m_modal->internalWinId())
            || m_deadline.hasExpired()) {
            m_retry.stop();
            return;
        }
        m_modal->activateWindow();
    }

    bool isRoot(xcb_window_t window) const
    {
        for (const xcb_window_t root : m_roots)
            if (root == window)
                return true;
        return false;
    }

    bool hasInputFocus(WId window) const
    {
        xcb_get_input_focus_reply_t *reply
            = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const bool focused = reply && reply->focus == window;
        std::free(reply);
        return focused;
    }

    xcb_connection_t *m_connection;
    std::vector<xcb_window_t> m_roots;
    QPointer<QWidget> m_released;
    QPointer<QWidget> m_modal;
    QTimer m_retry;
    QDeadlineTimer m_deadline;
};

} // namespace

void refocusModalWindowOnWindowManagerChange(QGuiApplication &application)
{
    // Other platforms may offer the X11 interface too (the offscreen one does, with no
    // connection).
    auto *x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    const QString name = u"ModalWindowRefocus"_s;
    if (QGuiApplication::platformName() != u"xcb"_s || !x11 || !x11->connection()
        || application.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new ModalWindowRefocus(x11->connection(), &application);
    filter->setObjectName(name);
    application.installNativeEventFilter(filter);
}

} // namespace toolkit
