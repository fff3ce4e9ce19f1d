// The road of one test through the real windows, on the offscreen platform: start window, four
// pages, result window, a new run, and the ways the program ends.

#include "engine/TestState.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Utf8.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// Returns the radio button at position `index` of the page's Option1 array. answerPage treats
// 2*pair as the first pole of a pair and 2*pair+1 as the second, so a page has 20 of them for its
// 10 pairs.
QRadioButton *option(FormWindow *page, int index)
{
    return findArrayItem<QRadioButton>(page, u"Option1"_s, index);
}

// Looks up a push button by object name anywhere under `window`. Qt's findChild returns null when
// nothing matches, so callers that go on to click it rely on the name being present.
QPushButton *button(QWidget *window, const QString &name)
{
    return window->findChild<QPushButton *>(name);
}

// Answers the page on screen: the first `firstPole` pairs for the first pole, the rest for the
// second, by clicking the option buttons.
void answerPage(FormWindow *page, int firstPole, int pairs = 10)
{
    // Worked example: firstPole 5 clicks indices 0, 2, 4, 6, 8 for pairs 0–4 and 11, 13, 15, 17,
    // 19 for pairs 5–9. With `pairs` below 10, the last pairs are left untouched, which is how the
    // tests make incomplete pages. Each click lands at the fixed point (8, 12) inside the button.
    for (int pair = 0; pair < pairs; ++pair)
        QTest::mouseClick(option(page, 2 * pair + (pair < firstPole ? 0 : 1)), Qt::LeftButton, {},
                          QPoint(8, 12));
}

QList<bool> selections(FormWindow *page)
{
    QList<bool> states;
    // Reads the 20 buttons (10 pairs of two) in array order, so two snapshots of the same page can
    // be compared with QCOMPARE.
    for (int index = 0; index < 20; ++index)
        states << option(page, index)->isChecked();
    return states;
}

} // namespace

// Drives the shell through its real windows. Each slot gets a fresh ProgramSession, a fresh
// DialogScript and a cleared TestState from init(), and cleanup() must be able to close everything
// afterwards.
class FlowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, on the QApplication that QTEST_MAIN creates, before any slot.
    void initTestCase() { app::setUp(*qApp); }
    void init();
    void cleanup();

    void wholeRoadOfOneTest();
    void incompletePageKeepsItsSelections();
    void secondRunStartsAfresh();
    void nameIsTakenAsTyped_data();
    void nameIsTakenAsTyped();
    void programLivesWhileNamePromptIsOpen();
    void realInputBoxAndMessageBox();
    void titleBarCloseOfAPageEndsTheProgram();
    void titleBarCloseOfTheResultWindowKeepsTheCode();
    void endFromTheMenu();
    void endFromTheResultWindow();
    void wholeRunByKeyboard();
    void menuKeys();
    void queuedSecondClickDoesNothing();
    void clickWhileItsHandlerRunsDoesNothing();

private:
    // Starts the program as main() does, answering the name prompt with `name`.
    void start(const QString &name = u"홍길동"_s);
    // From the start window, answers all four pages with `firstPole` first-pole answers each.
    void runQuestionnaire(int firstPole);

    // Held in optionals so init() and cleanup() can build and destroy them around every slot. Some
    // slots also replace them midway.
    std::optional<ProgramSession> m_session;
    // While present it answers the name prompt and message boxes. realInputBoxAndMessageBox resets
    // it to get the real dialogs.
    std::optional<DialogScript> m_script;
};

void FlowTest::init()
{
    // The type code lives in TestState, outside the session, so a code left by an earlier slot
    // would leak into this one without this clear.
    engine::TestState::clear();
    m_session.emplace();
    m_script.emplace();
}

// The script goes first, then the session must report that it closed everything; otherwise the
// slot fails here. TestState is cleared last so no slot sees another's code.
void FlowTest::cleanup()
{
    m_script.reset();
    QVERIFY(m_session->closeEverything());
    m_session.reset();
    engine::TestState::clear();
}

void FlowTest::start(const QString &name)
{
    // The answer is queued before the handler runs, because showStartWindow asks for the name
    // itself before Form1 appears.
    m_script->answerInput(name);
    // The start window is shown through Forms::runHandler, the same way main() starts the program.
    Forms::runHandler([] { flow::showStartWindow(); });
    QVERIFY(form(u"Form1"_s));
    // Later mouse and key clicks need a window that is actually exposed on the offscreen platform.
    QVERIFY(QTest::qWaitForWindowExposed(form(u"Form1"_s)));
}

void FlowTest::runQuestionnaire(int firstPole)
{
    // Begins on the start window; each press of a page's Command1 loads the next form, Form2
    // through Form5, then Form6.
    QTest::mouseClick(button(form(u"Form1"_s), u"Command1"_s), Qt::LeftButton);
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        // Pages are named Form2 to Form5, one above their ordinal.
        FormWindow *page = form(u"Form%1"_s.arg(ordinal + 1));
        QVERIFY2(page, qPrintable(u"page %1 missing"_s.arg(ordinal)));
        answerPage(page, firstPole);
        QTest::mouseClick(button(page, u"Command1"_s), Qt::LeftButton);
    }
    QVERIFY(form(u"Form6"_s));
}

void FlowTest::wholeRoadOfOneTest()
{
    start();
    FormWindow *form1 = form(u"Form1"_s);
    // The caption is built from the name the script answered, with 님의 MBTI검사 appended.
    QCOMPARE(form1->windowTitle(), u"홍길동님의 MBTI검사"_s);
    QCOMPARE(m_script->inputs.size(), 1);
    QCOMPARE(m_script->inputs[0].prompt, u"이름을 입력하세요"_s);
    QCOMPARE(m_script->inputs[0].title, u"이름입력"_s);
    QCOMPARE(m_script->inputs[0].defaultText, u"이름"_s);

    // Each letter is announced while its page is still on screen and before the code changes.
    QStringList seenAtMessage;
    // Runs each time a message is shown. It records which forms are visible and the type code at
    // that moment, which proves the letter is announced before it is appended.
    m_script->onMessage([&seenAtMessage](const QString &) {
        seenAtMessage << visibleForms().join(u',') + u' ' + fromUtf8(engine::TestState::TypeCode());
    });

    QTest::mouseClick(button(form1, u"Command1"_s), Qt::LeftButton);
    QCOMPARE(visibleForms(), QStringList {u"Form2"_s});
    // Pressing start does more than hide Form1: form() no longer finds it.
    QVERIFY(!form(u"Form1"_s));

    // Worked numbers for the four pages: 5 of 10 is a tie and gives E, so a tie goes to the first
    // pole; 6 gives S; 4 gives F (second pole); 10 gives J, so the code is ESFJ.
    const int answers[] = {5, 6, 4, 10};
    const QString captions[] = {
        u"성격유형 검사1 [E(외향) - I(내향)]"_s,
        u"성격유형 검사2 [S(감각) - N(직관)]"_s,
        u"성격유형 검사3 [T(사고) - F(감정)]"_s,
        u"성격유형 검사4 [J(판단) - P(인식)]"_s,
    };
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        const QString name = u"Form%1"_s.arg(ordinal + 1);
        FormWindow *page = form(name);
        QVERIFY(page);
        QCOMPARE(visibleForms(), QStringList {name});
        QCOMPARE(page->windowTitle(), captions[ordinal - 1]);
        // Every page opens with none of its 20 buttons chosen.
        QCOMPARE(selections(page), QList<bool>(20, false));
        answerPage(page, answers[ordinal - 1]);
        QTest::mouseClick(button(page, u"Command1"_s), Qt::LeftButton);
        QVERIFY(!form(name));
    }

    QCOMPARE(m_script->messages,
             (QStringList {u"첫번째는 E형입니다."_s, u"두번째는 S형입니다."_s,
                           u"세번째는 F형입니다."_s, u"네번째는 J형입니다."_s}));
    // At the first message only Form2 is up and the code is still empty, hence the trailing space.
    // Each later entry shows one letter fewer than the message just announced.
    QCOMPARE(seenAtMessage,
             (QStringList {u"Form2 "_s, u"Form3 E"_s, u"Form4 ES"_s, u"Form5 ESF"_s}));
    QCOMPARE(engine::TestState::TypeCode(), std::string("ESFJ"));

    FormWindow *form6 = form(u"Form6"_s);
    QVERIFY(form6);
    QCOMPARE(visibleForms(), QStringList {u"Form6"_s});
    QCOMPARE(form6->windowTitle(), u"Form6"_s);
    QCOMPARE(form6->findChild<QLabel *>(u"Label1"_s)->text(), u"당신의 성격은 ESFJ형입니다"_s);

    // "결과" changes nothing about the test; the result window stays.
    QTest::mouseClick(button(form6, u"Command1"_s), Qt::LeftButton);
    // Pressing 결과 (Command1 on Form6) leaves both the code and the window as they were, and the
    // program keeps running.
    QCOMPARE(engine::TestState::TypeCode(), std::string("ESFJ"));
    QVERIFY(form(u"Form6"_s));
    QVERIFY(!m_session->ended);
}

void FlowTest::incompletePageKeepsItsSelections()
{
    start();
    QTest::mouseClick(button(form(u"Form1"_s), u"Command1"_s), Qt::LeftButton);
    FormWindow *page1 = form(u"Form2"_s);
    // All first-pole answers on page 1 give E, so TypeCode is "E" from here until page 2 is
    // accepted.
    answerPage(page1, 10);
    QTest::mouseClick(button(page1, u"Command1"_s), Qt::LeftButton);
    FormWindow *page2 = form(u"Form3"_s);
    QVERIFY(page2);

    // Nothing answered, then nine of ten pairs: refused both times, the page unchanged.
    for (int pairs : {0, 9}) {
        // The clicks add up: the first round clicks nothing; the second answers pairs 0–2 with the
        // first pole and 3–8 with the second, leaving pair 9 (indices 18, 19) empty.
        answerPage(page2, 3, pairs);
        const QList<bool> before = selections(page2);
        m_script->messages.clear();
        QTest::mouseClick(button(page2, u"Command1"_s), Qt::LeftButton);
        QCOMPARE(m_script->messages, QStringList {u"체크되지 않은 항목이 있습니다."_s});
        QCOMPARE(form(u"Form3"_s), page2);
        QVERIFY(page2->isVisible());
        // A refused press must not clear or change any answer already given.
        QCOMPARE(selections(page2), before);
        QCOMPARE(engine::TestState::TypeCode(), std::string("E"));
    }

    // Changing an answer moves the selection within its frame only.
    QTest::mouseClick(option(page2, 0), Qt::LeftButton, {}, QPoint(8, 12));
    // Buttons 0 and 1 form one exclusive pair, while button 2 belongs to the next pair and keeps
    // its choice.
    QVERIFY(option(page2, 0)->isChecked() && !option(page2, 1)->isChecked());
    QTest::mouseClick(option(page2, 1), Qt::LeftButton, {}, QPoint(8, 12));
    QVERIFY(!option(page2, 0)->isChecked() && option(page2, 1)->isChecked());
    QVERIFY(option(page2, 2)->isChecked());
    // Clicking a selected statement leaves it selected.
    QTest::mouseClick(option(page2, 1), Qt::LeftButton, {}, QPoint(8, 12));
    QVERIFY(option(page2, 1)->isChecked());

    // Answering the missing pair and pressing again moves on once.
    QTest::mouseClick(option(page2, 18), Qt::LeftButton, {}, QPoint(8, 12));
    m_script->messages.clear();
    QTest::mouseClick(button(page2, u"Command1"_s), Qt::LeftButton);
    QCOMPARE(m_script->messages, QStringList {u"두번째는 N형입니다."_s});
    QCOMPARE(visibleForms(), QStringList {u"Form4"_s});
    QCOMPARE(engine::TestState::TypeCode(), std::string("EN"));
}

void FlowTest::secondRunStartsAfresh()
{
    start(u"첫째"_s);
    // With 10 first-pole answers on every page the code is ESTJ.
    runQuestionnaire(10);
    QCOMPARE(engine::TestState::TypeCode(), std::string("ESTJ"));

    // "처음으로": the code is cleared before the name is asked again, and the start window
    // comes back with the new name.
    std::string codeAtPrompt = "unset";
    QStringList formsAtPrompt;
    // Wraps the script: on the name prompt it records the code and the visible forms, then
    // forwards the call so the script still answers and logs it.
    struct Peek final : DialogHook
    {
        DialogHook *inner;
        std::string *code;
        QStringList *forms;
        void message(const QString &text) override { inner->message(text); }
        QString input(const QString &p, const QString &t, const QString &d) override
        {
            *code = engine::TestState::TypeCode();
            *forms = visibleForms();
            return inner->input(p, t, d);
        }
    } peek;
    peek.inner = &*m_script;
    peek.code = &codeAtPrompt;
    peek.forms = &formsAtPrompt;
    setDialogHook(&peek);
    m_script->answerInput(u"둘째"_s);
    QTest::mouseClick(button(form(u"Form6"_s), u"Command2"_s), Qt::LeftButton);
    // Puts the plain script back as the dialog hook; the local Peek goes out of scope at the end
    // of this slot.
    setDialogHook(&*m_script);

    QCOMPARE(codeAtPrompt, std::string());
    // At the prompt no form is visible, so Form6 is already gone before the new name is asked.
    QCOMPARE(formsAtPrompt, QStringList());
    // One prompt from start() and one from 처음으로.
    QCOMPARE(m_script->inputs.size(), 2);
    QVERIFY(form(u"Form1"_s));
    QCOMPARE(form(u"Form1"_s)->windowTitle(), u"둘째님의 MBTI검사"_s);
    QCOMPARE(visibleForms(), QStringList {u"Form1"_s});

    QTest::mouseClick(button(form(u"Form1"_s), u"Command1"_s), Qt::LeftButton);
    QCOMPARE(selections(form(u"Form2"_s)), QList<bool>(20, false));
    // An empty page is refused. The message goes to the script, and the loop below starts again at
    // Form2.
    QTest::mouseClick(button(form(u"Form2"_s), u"Command1"_s), Qt::LeftButton); // refused
    QVERIFY(form(u"Form2"_s));
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        FormWindow *page = form(u"Form%1"_s.arg(ordinal + 1));
        QVERIFY(page);
        QCOMPARE(selections(page), QList<bool>(20, false));
        // firstPole 0 picks the second pole in every pair, so the code is INFP.
        answerPage(page, 0);
        QTest::mouseClick(button(page, u"Command1"_s), Qt::LeftButton);
    }
    QCOMPARE(engine::TestState::TypeCode(), std::string("INFP"));
    QCOMPARE(form(u"Form6"_s)->findChild<QLabel *>(u"Label1"_s)->text(),
             u"당신의 성격은 INFP형입니다"_s);
}

void FlowTest::nameIsTakenAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("default") << u"이름"_s << u"이름님의 MBTI검사"_s;
    // A null QString stands for a cancelled prompt and yields an empty name in the caption.
    QTest::newRow("cancel") << QString() << u"님의 MBTI검사"_s;
    QTest::newRow("spaces kept") << u"  김철수 "_s << u"  김철수 님의 MBTI검사"_s;
    // The name is inserted literally: markup is not interpreted and %1 and %2 are not substituted.
    QTest::newRow("markup and placeholders")
        << u"<b>%1 & %2</b>"_s << u"<b>%1 & %2</b>님의 MBTI검사"_s;
}

void FlowTest::nameIsTakenAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    start(typed);
    QCOMPARE(form(u"Form1"_s)->windowTitle(), caption);
}

void FlowTest::programLivesWhileNamePromptIsOpen()
{
    // At start-up no window is loaded while the prompt is open, and after "처음으로" neither is
    // the result window: the program must not end in either moment.
    bool endedDuringPrompt = true;
    // Stands in for the prompt. It lets pending events run while the prompt is "open", so any
    // queued quit or close would happen now, then records whether either end flag was set.
    struct Watch final : DialogHook
    {
        bool *endedDuringPrompt;
        const bool *ended;
        void message(const QString &) override { }
        QString input(const QString &, const QString &, const QString &) override
        {
            // Without this, a deferred close posted when no window is loaded would not fire until
            // after the prompt returned.
            QCoreApplication::processEvents();
            *endedDuringPrompt = *ended || Forms::ended();
            return u"이름"_s;
        }
    } watch;
    watch.endedDuringPrompt = &endedDuringPrompt;
    watch.ended = &m_session->ended;
    setDialogHook(&watch);
    Forms::runHandler([] { flow::showStartWindow(); });
    QVERIFY(!endedDuringPrompt);
    QVERIFY(form(u"Form1"_s)->isVisible());
    setDialogHook(&*m_script);
    QVERIFY(!m_session->ended);
}

void FlowTest::realInputBoxAndMessageBox()
{
    // With no script, showStartWindow shows a real QInputDialog, which the callback below drives
    // by keys.
    m_script.reset(); // the real dialogs from here on

    QString promptSeen;
    // The callback is handed the modal widget once it is shown, and it has to dismiss it or the
    // handler would not return.
    whenModalShows(QString(), [&promptSeen](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        promptSeen = box->windowTitle() + u'|' + box->labelText() + u'|' + box->textValue();
        auto *edit = box->findChild<QLineEdit *>();
        QVERIFY(edit);
        // Selecting all first makes the typed text replace the default 이름 instead of being
        // appended to it.
        edit->selectAll();
        QTest::keyClicks(edit, u"Kim"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Forms::runHandler([] { flow::showStartWindow(); });
    QCOMPARE(promptSeen, u"이름입력|이름을 입력하세요|이름"_s);
    QCOMPARE(form(u"Form1"_s)->windowTitle(), u"Kim님의 MBTI검사"_s);

    QTest::mouseClick(button(form(u"Form1"_s), u"Command1"_s), Qt::LeftButton);
    QString messageSeen;
    whenModalShows(QString(), [&messageSeen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        messageSeen = box->windowTitle() + u'|' + box->text();
        // The box must show no icon and exactly one 확인 button, and be modal.
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), u"확인"_s);
        QVERIFY(box->isModal());
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(button(form(u"Form2"_s), u"Command1"_s), Qt::LeftButton);
    // The expected title and the message for an incomplete page.
    QCOMPARE(messageSeen, u"Velkor1|체크되지 않은 항목이 있습니다."_s);
    QVERIFY(form(u"Form2"_s));

    // Cancel at a real prompt gives the empty name.
    m_session->closeEverything();
    m_session.reset();
    m_session.emplace();
    // Escape cancels the real input dialog, which must give the empty name.
    whenModalShows(QString(), [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    Forms::runHandler([] { flow::showStartWindow(); });
    QCOMPARE(form(u"Form1"_s)->windowTitle(), u"님의 MBTI검사"_s);
    // A script is put back before cleanup runs.
    m_script.emplace();
}

void FlowTest::titleBarCloseOfAPageEndsTheProgram()
{
    start();
    runQuestionnaire(6);
    // Reaching the result window by itself does not end the program.
    QVERIFY(!m_session->ended);
    m_session->closeEverything();
    m_session.reset();
    m_session.emplace();
    // The session is replaced and the code cleared, so the second run starts from nothing, as
    // init() would.
    engine::TestState::clear();

    start();
    QTest::mouseClick(button(form(u"Form1"_s), u"Command1"_s), Qt::LeftButton);
    answerPage(form(u"Form2"_s), 8);
    QTest::mouseClick(button(form(u"Form2"_s), u"Command1"_s), Qt::LeftButton);
    FormWindow *page2 = form(u"Form3"_s);
    QVERIFY(page2);
    QVERIFY(!m_session->ended);
    // Simulates a title-bar close of a page halfway through the test.
    page2->close();
    QVERIFY(m_session->ended);
    QVERIFY(!form(u"Form3"_s));
    // Ending unloads every form, so nothing is left on screen.
    QCOMPARE(visibleForms(), QStringList());
}

void FlowTest::titleBarCloseOfTheResultWindowKeepsTheCode()
{
    start();
    // firstPole 6 on every page gives ESTJ.
    runQuestionnaire(6);
    form(u"Form6"_s)->close();
    QVERIFY(m_session->ended);
    // Closing the result window ends the program without clearing the code.
    QCOMPARE(engine::TestState::TypeCode(), std::string("ESTJ"));
}

void FlowTest::endFromTheMenu()
{
    start();
    auto *progEnd = form(u"Form1"_s)->findChild<QAction *>(u"prog_end"_s);
    QVERIFY(progEnd);
    QCOMPARE(progEnd->text(), u"종료(&X)"_s);
    // prog_end sits directly on the menu bar with no submenu, so one click at its rectangle in the
    // bar triggers it.
    QVERIFY(!progEnd->menu());
    auto *menuBar = form(u"Form1"_s)->findChild<QMenuBar *>();
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(progEnd).center());
    QVERIFY(m_session->ended);
    QCOMPARE(visibleForms(), QStringList());
    QVERIFY(!form(u"Form1"_s));
}

void FlowTest::endFromTheResultWindow()
{
    start();
    runQuestionnaire(3);
    // Command3 on the result window ends the program.
    QTest::mouseClick(button(form(u"Form6"_s), u"Command3"_s), Qt::LeftButton);
    QVERIFY(m_session->ended);
    QCOMPARE(visibleForms(), QStringList());
}

void FlowTest::wholeRunByKeyboard()
{
    start();
    FormWindow *form1 = form(u"Form1"_s);
    // On the offscreen platform focus and key events need an active window, so each form is
    // activated and waited for before keys are sent.
    QApplication::setActiveWindow(form1);
    QVERIFY(QTest::qWaitForWindowActive(form1));
    // Command1 must hold the initial focus on the start window, so Space presses it.
    QCOMPARE(QApplication::focusWidget(), button(form1, u"Command1"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        FormWindow *page = form(u"Form%1"_s.arg(ordinal + 1));
        QVERIFY(page);
        QApplication::setActiveWindow(page);
        QVERIFY(QTest::qWaitForWindowActive(page));
        // Tab to each wanted statement in turn and choose it with the space bar: the second pole
        // in pair 1 and the first pole everywhere else.
        for (int pair = 0; pair < 10; ++pair) {
            // Pair 0 takes index 1 (second pole) and every other pair takes 2*pair (first pole): 9
            // against 1 on each page gives ESTJ.
            QWidget *target = option(page, pair == 0 ? 1 : 2 * pair);
            // Capped at 40 Tabs so a broken tab order fails at the QCOMPARE instead of looping
            // forever.
            for (int step = 0; step < 40 && QApplication::focusWidget() != target; ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), target);
            QTest::keyClick(target, Qt::Key_Space);
        }
        QWidget *command1 = button(page, u"Command1"_s);
        for (int step = 0; step < 40 && QApplication::focusWidget() != command1; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Return is sent straight to Command1 once it has focus, or after 40 Tabs if it never got
        // it.
        QTest::keyClick(command1, Qt::Key_Return);
    }
    QCOMPARE(engine::TestState::TypeCode(), std::string("ESTJ"));

    FormWindow *form6 = form(u"Form6"_s);
    QVERIFY(form6);
    QApplication::setActiveWindow(form6);
    QVERIFY(QTest::qWaitForWindowActive(form6));
    QWidget *restart = button(form6, u"Command2"_s);
    for (int step = 0; step < 10 && QApplication::focusWidget() != restart; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), restart);
    // Queued before Return, because 처음으로 asks for the name again right away.
    m_script->answerInput(u"다시"_s);
    QTest::keyClick(restart, Qt::Key_Return);
    QVERIFY(form(u"Form1"_s));
    QCOMPARE(form(u"Form1"_s)->windowTitle(), u"다시님의 MBTI검사"_s);

    // Alt+X on the start window ends the program.
    QApplication::setActiveWindow(form(u"Form1"_s));
    QVERIFY(QTest::qWaitForWindowActive(form(u"Form1"_s)));
    // Alt+X reaches the menu action through the X mnemonic of 종료(&X).
    QTest::keyClick(form(u"Form1"_s), Qt::Key_X, Qt::AltModifier);
    QVERIFY(m_session->ended);
}

void FlowTest::menuKeys()
{
    start();
    FormWindow *form1 = form(u"Form1"_s);
    QApplication::setActiveWindow(form1);
    QVERIFY(QTest::qWaitForWindowActive(form1));

    const struct
    {
        QString name;
        QString caption;
        QKeySequence shortcut;
    } items[] = {
        {u"about_MBTI"_s, u"MBTI란?(&M)"_s, QKeySequence(u"Ctrl+M"_s)},
        {u"about_programer"_s, u"개발자(&A)"_s, QKeySequence(u"Ctrl+A"_s)},
        {u"version_up"_s, u"버전업단계"_s, QKeySequence(u"Ctrl+V"_s)},
    };
    auto *help = form1->findChild<QMenu *>(u"help"_s);
    QVERIFY(help);
    QCOMPARE(help->title(), u"도움말(&H)"_s);
    const auto actions = help->actions();
    QCOMPARE(actions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions[i]->objectName(), items[i].name);
        QCOMPARE(actions[i]->text(), items[i].caption);
        QCOMPARE(actions[i]->shortcut(), items[i].shortcut);
    }

    // Alt+H opens the help menu; Esc closes it again.
    QTest::keyClick(form1, Qt::Key_H, Qt::AltModifier);
    // The popup appears only after event processing, so QTRY polls for up to 2000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(help->isVisible(), 2000);
    QTest::keyClick(help, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!help->isVisible(), 2000);
    QVERIFY(!m_session->ended);
}

void FlowTest::queuedSecondClickDoesNothing()
{
    // A second click that reaches "MBTI 시작!" after the first one unloaded the start window
    // must not start the questionnaire again.
    start();
    QPushButton *start1 = button(form(u"Form1"_s), u"Command1"_s);
    // Calling click() directly runs the handler at once, without going through the event queue.
    start1->click();
    QCOMPARE(visibleForms(), QStringList {u"Form2"_s});
    FormWindow *page1 = form(u"Form2"_s);
    answerPage(page1, 4);
    // Form1 has been unloaded, but this button object still exists until the event loop deletes
    // it, so its handler can run a second time.
    start1->click(); // still alive until the event loop deletes it
    QCOMPARE(form(u"Form2"_s), page1);
    // Index 0 was chosen by answerPage(page1, 4), so the page has not been reloaded.
    QCOMPARE(selections(page1)[0], true);
    // No message means the stale click neither reached page 1's check nor started anything.
    QCOMPARE(m_script->messages, QStringList());
}

void FlowTest::clickWhileItsHandlerRunsDoesNothing()
{
    // The page's button pressed again while its handler waits on the letter message, or just
    // after the message closed, before the handler has moved on: Qt delivers such a click from
    // inside the message box's own event loop. It must not run the handler inside itself.
    start();
    QTest::mouseClick(button(form(u"Form1"_s), u"Command1"_s), Qt::LeftButton);
    FormWindow *page1 = form(u"Form2"_s);
    answerPage(page1, 10);
    QPushButton *command1 = button(page1, u"Command1"_s);
    int presses = 0;
    // The callback runs while the letter message is being shown. It clicks Command1 again on the
    // first message only; the counter stops it from repeating.
    m_script->onMessage([command1, &presses](const QString &) {
        if (presses++ == 0)
            command1->click();
    });
    command1->click();
    // Exactly one letter is announced and added, and the flow moves on to Form3 once.
    QCOMPARE(m_script->messages, QStringList {u"첫번째는 E형입니다."_s});
    QCOMPARE(engine::TestState::TypeCode(), std::string("E"));
    QCOMPARE(visibleForms(), QStringList {u"Form3"_s});
}

// Creates the QApplication and runs every private slot in declaration order, with init() and
// cleanup() around each one.
QTEST_MAIN(FlowTest)
#include "tst_flow.moc"
