#pragma once

// Toolkit (namespace toolkit), the bottom layer: types/, info/ and shell/ build on it, and it
// builds on Qt alone. It lives under shell/ but depends on nothing above it.
//
// The forms layer: every window of the program is a FormWindow with one default instance,
// addressed by its name.
//
// Load builds a window afresh and runs its Load event; Show makes it visible, modeless or modal;
// Unload discards it (a later Load starts again from scratch); End closes everything at once.
// The program ends when no window is loaded and no handler is running, so a handler may unload
// its own window and then show the next one without the program ending in between.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAction;
class QPushButton;

namespace toolkit {

class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(const QString &name);

    /// Makes `button` the one that Enter presses when the focus is not on another button.
    void setDefaultButton(QPushButton *button);
    /// Makes `button` the one that Esc presses from any control.
    void setCancelButton(QPushButton *button);

signals:
    /// Emitted once, when the window has been unloaded (closed and discarded).
    void unloaded();

protected:
    /// The Load event: runs once per load, after the controls exist and before the first show.
    virtual void load() { }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Forms;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
    bool m_unloaded = false;
};

class Forms
{
public:
    /// The loaded default instance named `name`, or nullptr when it is not loaded.
    static FormWindow *find(const QString &name);

    /// The default instance of the window class `Window` named `Window::windowName(args...)`,
    /// loaded first when needed: `Window(args...)` builds the window and its controls, then its
    /// Load event runs. A loaded window is returned as it is. The class names its windows itself,
    /// so the name that finds a window is always the name it was built with.
    template<class Window, class... Args> static Window *load(const Args &...args)
    {
        if (auto *existing = find(Window::windowName(args...))) {
            Q_ASSERT(qobject_cast<Window *>(existing));
            return static_cast<Window *>(existing);
        }
        auto *window = new Window(args...);
        adopt(window);
        static_cast<FormWindow *>(window)->load();
        return window;
    }

    /// Shows a window modeless (it must be loaded) and brings it to the front.
    static void show(FormWindow *window);
    /// Shows a window application-modal and returns when it has been unloaded.
    static void showModal(FormWindow *window);
    /// Closes and discards a window, also the one whose handler is running; the handler goes on.
    static void unload(FormWindow *window);
    /// Ends the program at once: every window closes and no further handler runs.
    static void end();

    /// True while `window` is loaded: built and not yet unloaded.
    static bool isLoaded(const FormWindow *window);

    /// True once End has run.
    static bool ended();
    /// Names of the loaded windows, in the order they were loaded.
    static QStringList loadedNames();

    /// Runs `handler` as an event handler of the program: skipped after End, and the program may
    /// end when the last handler returns with no window loaded.
    static void runHandler(const std::function<void()> &handler);

    /// Called when the program may have nothing left to do; quits the event loop if so.
    static void checkForEnd();

    /// Starts afresh with nothing loaded and not ended; `onEnd` receives the end of the program
    /// (by default the application's event loop quits).
    static void startSession(std::function<void()> onEnd = {});

private:
    static void adopt(FormWindow *window);
};

/// Connects a button's click to a program handler.
QMetaObject::Connection onClick(QAbstractButton *button, std::function<void()> handler);

/// Connects a menu item to a program handler.
QMetaObject::Connection onTriggered(QAction *action, std::function<void()> handler);

} // namespace toolkit
