// Endurance run: many complete runs of the test in one process, through the real windows, with
// the name prompt and the message boxes answered by script. After a warm-up it compares resident
// memory, live QObjects and top-level widgets between two moments in the same state (the start
// window on screen, no type window open) and fails when any of them grew.
//
//   velkor_soak [--runs N] [--warm-up W] [--no-limits]
//
// --no-limits reports the figures without judging them (for runs under valgrind, where resident
// memory means little).

#include "engine/TestState.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ProgramSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace toolkit;

// Qt's table of hooks for debugging tools, exported by QtCore: Qt calls entry 3 on every QObject
// construction and entry 4 on every destruction. Entry 0 is the table's version, 1 its size.
extern quintptr Q_DECL_IMPORT qtHookData[];

namespace {

constexpr std::size_t kHookVersion = 0;
constexpr std::size_t kHookSize = 1;
constexpr std::size_t kAddObject = 3;
constexpr std::size_t kRemoveObject = 4;

std::atomic<long> g_liveObjects {0};

void countAdded(QObject *)
{
    ++g_liveObjects;
}

void countRemoved(QObject *)
{
    --g_liveObjects;
}

bool installObjectCounter()
{
    if (qtHookData[kHookVersion] < 1 || qtHookData[kHookSize] <= kRemoveObject
        || qtHookData[kAddObject] || qtHookData[kRemoveObject])
        return false;
    qtHookData[kAddObject] = reinterpret_cast<quintptr>(&countAdded);
    qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&countRemoved);
    return true;
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct Sample
{
    double residentMb; // as the process holds it
    double trimmedMb; // after the allocator has given its free pages back
    double heapMb; // allocated and not freed
    long liveObjects;
    qsizetype topLevelWidgets;
};

// Resident memory right after freeing a few megabytes says more about where the allocator's
// free lists happen to end than about the program: glibc keeps freed pages inside its heap (how
// many depends on the order of allocations, which Qt's randomised hashing changes from run to
// run). So the limit applies to resident memory after malloc_trim, which returns those pages, and
// both figures are reported.
Sample sample()
{
    Sample s {};
    s.residentMb = residentMegabytes();
    malloc_trim(0);
    s.trimmedMb = residentMegabytes();
    s.heapMb = heapInUseMegabytes();
    s.liveObjects = g_liveObjects.load();
    s.topLevelWidgets = QApplication::topLevelWidgets().size();
    return s;
}

const QStringList kNames
    = {u"홍길동"_s, u"김영희"_s, u"이철수"_s, u"박지성"_s, u"Kim"_s, u"최"_s, u"정다은"_s, u"😀"_s};

// Drives the windows one complete run per turn of the event loop, so that windows unloaded in a
// run are destroyed by the loop between runs, as in the program.
class Soak : public QObject
{
public:
    Soak(int runs, int warmUp, bool limits)
        : m_runs(runs)
        , m_warmUp(warmUp)
        , m_limits(limits)
    {
    }

    int exec()
    {
        QTimer::singleShot(0, this, [this] { start(); });
        m_clock.start();
        QApplication::exec();
        return report();
    }

private:
    void start()
    {
        m_script.answerInput(kNames[0]);
        Forms::runHandler([] { flow::showStartWindow(); });
        next();
    }

    void next()
    {
        if (m_done == m_warmUp || m_done == m_runs) {
            closeTypeWindows();
            // One more turn of the loop destroys what was just closed; then the sample.
            QTimer::singleShot(0, this, [this] {
                (m_done == m_warmUp ? m_afterWarmUp : m_atEnd) = sample();
                if (m_done == m_runs)
                    finish();
                else
                    QTimer::singleShot(0, this, [this] { runOnce(); });
            });
            return;
        }
        QTimer::singleShot(0, this, [this] { runOnce(); });
    }

    // From the start window to the result window and back through "처음으로".
    void runOnce()
    {
        const int run = m_done;
        // The code of this run: each letter's pole from one bit of a counter that runs through
        // all sixteen types, with a different number of answers for that pole each time.
        const int type = run % 16;
        std::string code;
        FormWindow *form1 = Forms::find(u"Form1"_s);
        if (!form1 || Forms::ended()) {
            fail(run, "the start window is not there");
            return;
        }
        click(form1->findChild<QPushButton *>(u"Command1"_s));
        const char poles[4][2] = {{'E', 'I'}, {'S', 'N'}, {'T', 'F'}, {'J', 'P'}};
        for (int ordinal = 1; ordinal <= 4; ++ordinal) {
            FormWindow *page = Forms::find(u"Form%1"_s.arg(ordinal + 1));
            if (!page) {
                fail(run, "a page is missing");
                return;
            }
            const bool second = (type >> (4 - ordinal)) & 1;
            const int firstPole = second ? (run + ordinal) % 5 : 6 + (run + ordinal) % 5;
            code += poles[ordinal - 1][second ? 1 : 0];
            for (int pair = 0; pair < 10; ++pair)
                click(findArrayItem<QRadioButton>(page, u"Option1"_s,
                                                  2 * pair + (pair < firstPole ? 0 : 1)));
            click(page->findChild<QPushButton *>(u"Command1"_s));
        }

        FormWindow *result = Forms::find(u"Form6"_s);
        const QString sentence = u"당신의 성격은 "_s + QString::fromStdString(code) + u"형입니다"_s;
        if (!result || result->findChild<QLabel *>(u"Label1"_s)->text() != sentence
            || m_script.messages.size() != 4) {
            fail(run, "the result is not the one answered");
            return;
        }
        // The script's records are the harness's, not the program's: they must not grow.
        m_script.messages.clear();
        m_script.inputs.clear();

        // "결과", sometimes twice; every third type window is closed again at once, the others
        // stay open beside the next runs until the next sample.
        click(result->findChild<QPushButton *>(u"Command1"_s));
        if (run % 4 == 1)
            click(result->findChild<QPushButton *>(u"Command1"_s));
        FormWindow *typeWindow = Forms::find(QString::fromStdString(code));
        if (!typeWindow || !typeWindow->isVisible()) {
            fail(run, "the type window did not open");
            return;
        }
        if (run % 3 == 0)
            typeWindow->close();

        m_script.answerInput(kNames[(run + 1) % kNames.size()]);
        click(result->findChild<QPushButton *>(u"Command2"_s));
        if (!engine::TestState::TypeCode().empty() || !Forms::find(u"Form1"_s)) {
            fail(run, "처음으로 did not lead back to the start window");
            return;
        }
        ++m_done;
        next();
    }

    void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 12));
    }

    void closeTypeWindows()
    {
        for (std::string_view code : engine::kTypeCodes)
            if (FormWindow *window = Forms::find(QString::fromUtf8(code.data(), code.size())))
                window->close();
    }

    void fail(int run, const char *what)
    {
        std::fprintf(stderr, "velkor_soak: run %d: %s\n", run + 1, what);
        m_failed = true;
        finish();
    }

    void finish()
    {
        m_seconds = double(m_clock.elapsed()) / 1000.0;
        m_session.closeEverything();
        QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    }

    int report() const
    {
        if (m_failed)
            return 1;
        const double growthMb = m_atEnd.trimmedMb - m_afterWarmUp.trimmedMb;
        const long objectGrowth = m_atEnd.liveObjects - m_afterWarmUp.liveObjects;
        const qsizetype widgetGrowth = m_atEnd.topLevelWidgets - m_afterWarmUp.topLevelWidgets;
        std::printf("velkor_soak: %d complete runs in %.1f s (%.2f ms a run), %d of them to warm "
                    "up\n",
                    m_runs, m_seconds, 1000.0 * m_seconds / m_runs, m_warmUp);
        std::printf("                     after warm-up   at the end   growth\n");
        std::printf("  resident memory    %8.2f MB    %8.2f MB  %+8.3f MB (limit +1 MB)\n",
                    m_afterWarmUp.trimmedMb, m_atEnd.trimmedMb, growthMb);
        std::printf("   (before trimming  %8.2f MB    %8.2f MB  %+8.3f MB)\n",
                    m_afterWarmUp.residentMb, m_atEnd.residentMb,
                    m_atEnd.residentMb - m_afterWarmUp.residentMb);
        std::printf("  heap in use        %8.2f MB    %8.2f MB  %+8.3f MB\n", m_afterWarmUp.heapMb,
                    m_atEnd.heapMb, m_atEnd.heapMb - m_afterWarmUp.heapMb);
        std::printf("  live QObjects      %8ld       %8ld     %+8ld\n", m_afterWarmUp.liveObjects,
                    m_atEnd.liveObjects, objectGrowth);
        std::printf("  top-level widgets  %8lld       %8lld     %+8lld\n",
                    static_cast<long long>(m_afterWarmUp.topLevelWidgets),
                    static_cast<long long>(m_atEnd.topLevelWidgets),
                    static_cast<long long>(widgetGrowth));
        bool ok = objectGrowth <= 0 && widgetGrowth <= 0;
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps freed memory in quarantine and has an allocator of its own, so
        // the memory figures say nothing of leaks there; LeakSanitizer checks them at exit.
        std::printf("  (memory figures not judged under AddressSanitizer)\n");
#else
        ok = ok && growthMb < 1.0;
#endif
        if (!m_limits)
            return 0;
        std::printf("velkor_soak: %s\n", ok ? "PASS" : "FAIL");
        return ok ? 0 : 1;
    }

    int m_runs;
    int m_warmUp;
    bool m_limits;
    int m_done = 0;
    bool m_failed = false;
    double m_seconds = 0;
    QElapsedTimer m_clock;
    ProgramSession m_session;
    DialogScript m_script;
    Sample m_afterWarmUp {};
    Sample m_atEnd {};
};

bool flag(int argc, char *argv[], const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == name)
            return true;
    return false;
}

// The offscreen platform says on every window that it cannot raise it or pass on size hints;
// thousands of runs would bury everything else under that.
QtMessageHandler g_defaultHandler = nullptr;

void quietOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(u"This plugin does not support"_s))
        return;
    g_defaultHandler(type, context, text);
}

int argument(int argc, char *argv[], const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name)
            return std::stoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argument(argc, argv, "--runs", 100);
    const int warmUp = argument(argc, argv, "--warm-up", runs / 5);
    if (runs < 1 || warmUp < 0 || warmUp >= runs) {
        std::fprintf(stderr,
                     "usage: velkor_soak [--runs N] [--warm-up W] [--no-limits], "
                     "0 <= W < N\n");
        return 2;
    }
    if (!installObjectCounter()) {
        std::fprintf(stderr, "velkor_soak: cannot count QObjects (Qt's hook table is in use)\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(quietOffscreenNotices);
    QApplication application(argc, argv);
    app::setUp(application);
    Soak soak(runs, warmUp, !flag(argc, argv, "--no-limits"));
    return soak.exec();
}
