// Peak memory of the program with the result window and all sixteen type windows open.
//
// Starts the program as velkor1 does and plays sixteen complete tests through the real windows,
// one for each type code: name prompt, start window, the four pages with their letter messages,
// the result window and "결과", then "처음으로" for the next test. The name prompt and the message
// boxes are the real dialogs, each answered once it has been painted. With the result window and
// the sixteen type windows on screen and the program idle, prints
//   hwm_kb=... rss_kb=... windows=...
// and ends the program. Exits 1 when a window does not come.

#include "bench/BenchSupport.h"
#include "engine/Questionnaire.h"
#include "engine/TestState.h"
#include "shell/QuestionPage.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Forms.h"
#include "shell/toolkit/Utf8.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

bool painted(const bench::PaintWatch &watch, const QString &name)
{
    const FormWindow *window = Forms::find(name);
    return window && watch.painted(window);
}

void clickButton(const QString &window, const QString &button)
{
    Forms::find(window)->findChild<QPushButton *>(button)->click();
}

// One complete test that ends in the result window with the window of `code` open beside it;
// unless it is the last, "처음으로" then leads to the next test's name prompt and start window.
void addTest(bench::Script &script, const bench::PaintWatch &watch, std::string_view code,
             bool last)
{
    const auto shown
        = [&watch](const QString &name) { return [&watch, name] { return painted(watch, name); }; };
    script.add(u"start window"_s, shown(u"Form1"_s),
               [] { clickButton(u"Form1"_s, u"Command1"_s); });
    for (const engine::Scale &scale : engine::scales()) {
        const QString page = QuestionPage::windowName(scale.ordinal);
        const bool firstPole = code[static_cast<std::size_t>(scale.ordinal - 1)] == scale.firstPole;
        script.add(page, shown(page), [page, firstPole] {
            FormWindow *window = Forms::find(page);
            for (int pair = 0; pair < engine::kPairsPerScale; ++pair)
                findArrayItem<QRadioButton>(window, u"Option1"_s, 2 * pair + (firstPole ? 0 : 1))
                    ->click();
            // The letter's message box opens here and is answered once painted.
            clickButton(page, u"Command1"_s);
        });
    }
    script.add(u"result window"_s, shown(u"Form6"_s),
               [] { clickButton(u"Form6"_s, u"Command1"_s); }); // "결과"
    const QString type = fromUtf8(code);
    if (last)
        script.add(type, shown(type));
    else
        script.add(type, shown(type), [] { clickButton(u"Form6"_s, u"Command2"_s); }); // "처음으로"
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::setUp(application);

    bench::PaintWatch watch;
    // The name prompt and the letter messages are answered as a user would: OK, once on screen.
    watch.onPainted([](QWidget *window, bench::Clock::time_point) {
        if (auto *box = qobject_cast<QMessageBox *>(window))
            box->buttons().value(0)->click();
        else if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->accept();
    });

    bench::Script script;
    for (std::size_t i = 0; i < engine::kTypeCodes.size(); ++i)
        addTest(script, watch, engine::kTypeCodes[i], i + 1 == engine::kTypeCodes.size());
    // Let everything settle: the last paints, deferred deletions, a blink of the text cursor.
    script.pause(1000);

    int status = 1;
    Forms::runHandler([] { flow::showStartWindow(); });
    script.play([&status](bool ok) {
        const QStringList open = Forms::loadedNames();
        std::printf("hwm_kb=%ld rss_kb=%ld windows=%lld\n", bench::statusKb(u"VmHWM"_s),
                    bench::statusKb(u"VmRSS"_s), static_cast<long long>(open.size()));
        status = ok && open.size() == 17 ? 0 : 1;
        Forms::end();
    });
    if (!Forms::ended())
        QApplication::exec();
    return status;
}
