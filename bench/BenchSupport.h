#pragma once

// What the in-process benchmarks share: a watch on the first paint of each window, a script of
// steps played from the program's event loop, and the process's memory figures.

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace bench {

using Clock = std::chrono::steady_clock;

/// Records when each top-level window has finished its first paint: the paint event has been
/// handled for the window and its controls and the result handed to the window system, which Qt
/// does in one go before it returns to the event loop.
class PaintWatch : public QObject
{
public:
    PaintWatch();
    ~PaintWatch() override;

    /// When `window` finished its first paint, if it has.
    std::optional<Clock::time_point> painted(const QWidget *window) const;
    /// Runs `look` once each window has finished its first paint.
    void onPainted(std::function<void(QWidget *, Clock::time_point)> look)
    {
        m_look = std::move(look);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<const QObject *, std::optional<Clock::time_point>> m_windows;
    std::function<void(QWidget *, Clock::time_point)> m_look;
};

/// A sequence of steps played from the program's own event loop, as a user's clicks arrive: each
/// step waits until it is ready, then acts. Acting from the top of the event loop matters: windows
/// unloaded by a click are deleted only when control is back there, as in the program.
class Script : public QObject
{
public:
    /// Adds a step: `ready` is asked every few milliseconds until it holds, then `act` runs once.
    void add(const QString &what, std::function<bool()> ready, std::function<void()> act = {});
    /// Adds a pause of `ms` milliseconds.
    void pause(int ms);
    /// Plays the steps; `finished` receives false, with the step's name on stderr, when a step is
    /// not ready within `timeoutMs`.
    void play(std::function<void(bool ok)> finished, int timeoutMs = 10000);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
        int pauseMs = 0;
    };
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_timer = 0;
    int m_timeoutMs = 0;
    bool m_acting = false;
    Clock::time_point m_stepStart;
    std::function<void(bool)> m_finished;
};

/// A field of /proc/self/status ("VmHWM", "VmRSS") in kB, or -1.
long statusKb(const QString &field);

/// Milliseconds between two points of the clock.
double millisecondsBetween(Clock::time_point from, Clock::time_point to);

/// The median of `values` (which it sorts); 0 for none.
double median(std::vector<double> &values);

} // namespace bench
