#include "bench/BenchSupport.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench {

PaintWatch::PaintWatch()
{
    qApp->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    qApp->removeEventFilter(this);
}

std::optional<Clock::time_point> PaintWatch::painted(const QWidget *window) const
{
    return m_windows.value(window);
}

bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow() && !m_windows.contains(watched)) {
        auto *window = static_cast<QWidget *>(watched);
        m_windows.insert(window, std::nullopt);
        // A window that goes away may leave its address to the next one.
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
        // Qt paints the window and all its controls and flushes the result before it goes back to
        // the event loop; a queued call runs right then.
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (!m_windows.contains(window))
                    return;
                const auto now = Clock::now();
                m_windows[window] = now;
                if (m_look)
                    m_look(window, now);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Script::add(const QString &what, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({what, std::move(ready), std::move(act)});
}

void Script::pause(int ms)
{
    m_steps.push_back({u"pause"_s, [] { return true; }, {}, ms});
}

void Script::play(std::function<void(bool)> finished, int timeoutMs)
{
    m_finished = std::move(finished);
    m_timeoutMs = timeoutMs;
    m_next = 0;
    m_stepStart = Clock::now();
    m_timer = startTimer(2);
}

void Script::timerEvent(QTimerEvent *)
{
    // A step's action may open a modal box, whose own event loop ticks this timer too.
    if (m_acting)
        return;
    if (m_next == m_steps.size()) {
        killTimer(m_timer);
        if (m_finished)
            m_finished(true);
        return;
    }
    const Step &step = m_steps[m_next];
    const double elapsedMs = millisecondsBetween(m_stepStart, Clock::now());
    if (elapsedMs < step.pauseMs)
        return;
    if (!step.ready()) {
        if (elapsedMs > m_timeoutMs) {
            std::fprintf(stderr, "bench: step not ready in time: %s\n", qPrintable(step.what));
            killTimer(m_timer);
            if (m_finished)
                m_finished(false);
        }
        return;
    }
    m_acting = true;
    if (step.act)
        step.act();
    m_acting = false;
    ++m_next;
    m_stepStart = Clock::now();
}

long statusKb(const QString &field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A file of /proc has no size, so it is read whole rather than line by line up to its end.
    const QByteArray prefix = field.toLatin1() + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> &values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
