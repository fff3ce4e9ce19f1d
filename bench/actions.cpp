// How long the program takes to answer each user action, from the input event to the end of the
// first paint of the window that the action opens.
//
// Plays complete tests through the real windows, on the real window system: a mouse click on the
// start window's "MBTI 시작!", on each page's button, on "결과" and on "처음으로", and on each item
// of the help menu (and, in the developer dialog, on the picture button). The clock starts just
// before the mouse button goes down and stops when the next window has painted itself for the
// first time and handed the result to the window system. The name prompt and the letter messages
// are answered by script at once, so the figures hold the program's own work alone; each type
// window is closed again after its figure, so that every "결과" builds its window afresh.
//
//   velkor_bench_actions [ROUNDS]      (default 32: two tests for each type code)
//
// Prints one line per action: name, count and median, 90th percentile and maximum in ms.

#include "bench/BenchSupport.h"
#include "engine/Questionnaire.h"
#include "engine/TestState.h"
#include "shell/QuestionPage.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Dialogs.h"
#include "shell/toolkit/Forms.h"
#include "shell/toolkit/Utf8.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// Answers the name prompt with the default name and closes each message at once.
class ScriptedBoxes final : public DialogHook
{
public:
    ScriptedBoxes() { setDialogHook(this); }
    ~ScriptedBoxes() override { setDialogHook(nullptr); }
    void message(const QString &) override { }
    QString input(const QString &, const QString &, const QString &defaultText) override
    {
        return defaultText;
    }
};

// The action being timed: what it is, the window it opens and when the input began.
struct Timing
{
    QString action;
    QString window;
    bench::Clock::time_point start;
    bool done = true;
};

class ActionBench
{
public:
    explicit ActionBench(int rounds);
    void play(std::function<void(bool)> finished) { m_script.play(std::move(finished), 20000); }
    void report() const;

private:
    void addRound(std::string_view code);
    void addMenuItem(const QString &item, const QString &dialog);
    // Steps that click `button` of `window` once `window` is painted, timing until `next` is.
    void clickAndTime(const QString &action, const QString &window, const QString &button,
                      const QString &next, std::function<void()> before = {});
    void begin(const QString &action, const QString &next);
    void onPainted(QWidget *window, bench::Clock::time_point at);
    bool isPainted(const QString &name) const;

    bench::PaintWatch m_watch;
    bench::Script m_script;
    Timing m_timing;
    std::map<QString, std::vector<double>> m_figures;
    std::vector<QString> m_order;
};

ActionBench::ActionBench(int rounds)
{
    m_watch.onPainted(
        [this](QWidget *window, bench::Clock::time_point at) { onPainted(window, at); });
    for (int round = 0; round < rounds; ++round) {
        addRound(engine::kTypeCodes[static_cast<std::size_t>(round) % engine::kTypeCodes.size()]);
        addMenuItem(u"about_MBTI"_s, u"frmAbout"_s);
        addMenuItem(u"about_programer"_s, u"frmAbout1"_s);
        addMenuItem(u"version_up"_s, u"Ver_Up"_s);
    }
}

bool ActionBench::isPainted(const QString &name) const
{
    const FormWindow *window = Forms::find(name);
    return window && m_watch.painted(window);
}

void ActionBench::begin(const QString &action, const QString &next)
{
    if (std::find(m_order.begin(), m_order.end(), action) == m_order.end())
        m_order.push_back(action);
    m_timing = {action, next, bench::Clock::now(), false};
}

void ActionBench::onPainted(QWidget *window, bench::Clock::time_point at)
{
    if (m_timing.done || window->objectName() != m_timing.window
        || !qobject_cast<FormWindow *>(window))
        return;
    m_timing.done = true;
    m_figures[m_timing.action].push_back(bench::millisecondsBetween(m_timing.start, at));

    // The modal windows are closed as soon as they are timed; the developer dialog first opens
    // its picture window.
    const QString name = window->objectName();
    if (name == u"frmAbout1"_s) {
        begin(u"developer dialog's picture button -> picture window"_s, u"Form7"_s);
        QTest::mouseClick(window->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    }
    if (name == u"frmAbout"_s || name == u"frmAbout1"_s || name == u"Ver_Up"_s
        || name == u"Form7"_s)
        window->close();
}

void ActionBench::clickAndTime(const QString &action, const QString &window, const QString &button,
                               const QString &next, std::function<void()> before)
{
    m_script.add(
        action, [this, window] { return m_timing.done && isPainted(window); },
        [this, action, window, button, next, before] {
            if (before)
                before();
            auto *target = Forms::find(window)->findChild<QPushButton *>(button);
            begin(action, next);
            QTest::mouseClick(target, Qt::LeftButton);
        });
}

void ActionBench::addRound(std::string_view code)
{
    clickAndTime(u"MBTI 시작! -> page 1"_s, u"Form1"_s, u"Command1"_s, QuestionPage::windowName(1));
    for (const engine::Scale &scale : engine::scales()) {
        const QString page = QuestionPage::windowName(scale.ordinal);
        const bool firstPole = code[static_cast<std::size_t>(scale.ordinal - 1)] == scale.firstPole;
        const bool last = scale.ordinal == engine::kScaleCount;
        clickAndTime(
            last ? u"page 4's button -> result window"_s : u"a page's button -> next page"_s, page,
            u"Command1"_s, last ? u"Form6"_s : QuestionPage::windowName(scale.ordinal + 1),
            [page, firstPole] {
                FormWindow *window = Forms::find(page);
                for (int pair = 0; pair < engine::kPairsPerScale; ++pair)
                    findArrayItem<QRadioButton>(window, u"Option1"_s,
                                                2 * pair + (firstPole ? 0 : 1))
                        ->setChecked(true);
            });
    }
    const QString type = fromUtf8(code);
    clickAndTime(u"결과 -> type window"_s, u"Form6"_s, u"Command1"_s, type);
    // Closes the type window again, untimed, so that the next "결과" builds one afresh.
    m_script.add(
        u"closing "_s + type, [this] { return m_timing.done; },
        [type] { Forms::unload(Forms::find(type)); });
    clickAndTime(u"처음으로 -> start window"_s, u"Form6"_s, u"Command2"_s, u"Form1"_s);
}

void ActionBench::addMenuItem(const QString &item, const QString &dialog)
{
    // Opens the help menu with a click on the menu bar (untimed) ...
    m_script.add(
        u"help menu"_s, [this] { return m_timing.done && isPainted(u"Form1"_s); },
        [] {
            FormWindow *start = Forms::find(u"Form1"_s);
            auto *bar = start->findChild<QMenuBar *>(u"MenuBar"_s);
            auto *help = start->findChild<QMenu *>(u"help"_s);
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(help->menuAction()).center());
        });
    // ... then clicks the item once the menu is on screen; the dialog is timed and closed while
    // the click waits in its modal loop.
    m_script.add(
        dialog,
        [this] {
            const auto *help = Forms::find(u"Form1"_s)->findChild<QMenu *>(u"help"_s);
            return help->isVisible() && m_watch.painted(help);
        },
        [this, item, dialog] {
            auto *help = Forms::find(u"Form1"_s)->findChild<QMenu *>(u"help"_s);
            QAction *action = help->findChild<QAction *>(item);
            begin(u"menu item -> %1"_s.arg(dialog), dialog);
            QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(action).center());
        });
}

void ActionBench::report() const
{
    for (const QString &action : m_order) {
        std::vector<double> values = m_figures.at(action);
        const double middle = bench::median(values);
        const double p90 = values[values.size() * 9 / 10];
        std::printf("action=\"%s\" n=%zu median_ms=%.2f p90_ms=%.2f max_ms=%.2f\n",
                    qPrintable(action), values.size(), middle, p90, values.back());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::setUp(application);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 32;

    ScriptedBoxes boxes;
    ActionBench bench(rounds);
    int status = 1;
    Forms::runHandler([] { flow::showStartWindow(); });
    bench.play([&](bool ok) {
        bench.report();
        status = ok ? 0 : 1;
        Forms::end();
    });
    if (!Forms::ended())
        QApplication::exec();
    return status;
}
