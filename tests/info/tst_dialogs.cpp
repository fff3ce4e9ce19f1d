// The information windows on real widgets: opened from the start window's menu, their layout and
// texts, Esc/Enter/Alt+S, modality, the picture window over the developer dialog, and reopening.

#include "engine/TestState.h"
#include "info/InfoTexts.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Utf8.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// The text expected whenever the system-information tool cannot be started; message lists are
// compared by equality, so it must match the program's text exactly.
const QString kUnavailable = u"지금은 시스템 정보를 사용할 수 없습니다."_s;

QWidget *child(QWidget *window, const QString &name)
{
    return window->findChild<QWidget *>(name);
}

QString labelText(QWidget *window, const QString &name)
{
    return window->findChild<QLabel *>(name)->text();
}

// Texts as the edit control holds them: decoded from UTF-8 with each CRLF turned into LF, so they
// compare equal to toPlainText.
QString stored(std::string_view text)
{
    return fromUtf8(text).replace(u"\r\n"_s, u"\n"_s);
}

// The focusable controls in tab order, starting from `first`.
QStringList tabOrder(QWidget *window, QWidget *first)
{
    QStringList order;
    QWidget *w = first;
    do {
        // Only controls that take focus, would be visible with the window, and are not the window
        // itself count; the cap of 50 ends the walk if the chain never returns to first.
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window) && w != window)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && order.size() < 50);
    return order;
}

struct Rect
{
    const char *name;
    QRect rect;
};

// A missing child fails with its name; a wrong geometry fails with the actual position and size.
void compareRects(QWidget *window, std::initializer_list<Rect> rects)
{
    for (const Rect &r : rects) {
        QWidget *c = child(window, QString::fromLatin1(r.name));
        QVERIFY2(c, r.name);
        QVERIFY2(c->geometry() == r.rect,
                 qPrintable(u"%1: %2,%3 %4x%5"_s.arg(QString::fromLatin1(r.name))
                                .arg(c->x())
                                .arg(c->y())
                                .arg(c->width())
                                .arg(c->height())));
    }
}

// A click delivered the way the window system delivers it, so that modality applies to it.
void clickThroughWindowSystem(QWidget *target)
{
    QWidget *window = target->window();
    const QPoint at = target->mapTo(window, target->rect().center());
    // The click is sent to the top-level window handle, at the target's centre in window
    // coordinates, so it passes through the window system where an open modal window can block it,
    // which a click sent straight to the widget would not.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    // Lets the click be handled before the caller checks what it did.
    QCoreApplication::processEvents();
}

LineControl *line(QWidget *window, int index)
{
    // An index into the Line1 control array; the tests use 0 and 1.
    return findArrayItem<LineControl>(window, u"Line1"_s, index);
}

} // namespace

// init and cleanup give each test a fresh session and dialog script; a test starts the program up
// to the start window, opens a window from its menu, and makes its checks inside the callback
// while that window is open.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::setUp(*qApp); }
    void init();
    void cleanup();

    void helpDialog();
    void helpDialogKeys();
    void developerDialogAndPictureWindow();
    void versionHistory();
    void shortcutsOpenTheirWindows_data();
    void shortcutsOpenTheirWindows();

private:
    // Starts the program up to the start window and makes it the active window.
    FormWindow *startWindow();
    // Opens a window from the start window's menu; `inside` runs while it is open and must close
    // it. Returns when the menu's call has returned.
    void openFromMenu(const QString &item, const QString &window,
                      std::function<void(QWidget *)> inside);

    // Held in optionals so init can build them anew for each test and cleanup can destroy them in
    // a fixed order.
    std::optional<ProgramSession> m_session;
    std::optional<DialogScript> m_script;
};

void DialogsTest::init()
{
    m_session.emplace();
    m_script.emplace();
}

void DialogsTest::cleanup()
{
    // The script goes first, then every window must close, then the session and the engine's test
    // state are cleared for the next test.
    m_script.reset();
    QVERIFY(m_session->closeEverything());
    m_session.reset();
    engine::TestState::clear();
}

FormWindow *DialogsTest::startWindow()
{
    // The answer is queued before the start flow asks for a name; the title checked in
    // openFromMenu begins with this same text.
    m_script->answerInput(u"이름"_s);
    Forms::runHandler([] { flow::showStartWindow(); });
    FormWindow *form1 = form(u"Form1"_s);
    // Any failure returns null, so callers can QVERIFY the result.
    if (!form1 || !QTest::qWaitForWindowExposed(form1))
        return nullptr;
    // Made active so that key clicks and shortcuts sent later reach it.
    QApplication::setActiveWindow(form1);
    if (!QTest::qWaitForWindowActive(form1))
        return nullptr;
    return form1;
}

void DialogsTest::openFromMenu(const QString &item, const QString &window,
                               std::function<void(QWidget *)> inside)
{
    FormWindow *form1 = form(u"Form1"_s);
    bool ran = false;
    // ran shows that the callback ran at all; the checks after trigger run only once the menu's
    // call has returned.
    whenModalShows(window, [&ran, inside](QWidget *w) {
        ran = true;
        inside(w);
    });
    form1->findChild<QAction *>(item)->trigger();
    QVERIFY2(ran, qPrintable(window + u" did not open"_s));
    // After return the window must be gone, and the start window must be the same object with the
    // same title.
    QVERIFY2(!form(window), qPrintable(window + u" is still open"_s));
    QCOMPARE(form(u"Form1"_s), form1); // the start window is as it was
    QCOMPARE(form1->windowTitle(), u"이름님의 MBTI검사"_s);
}

void DialogsTest::helpDialog()
{
    QVERIFY(startWindow());
    openFromMenu(u"about_MBTI"_s, u"frmAbout"_s, [](QWidget *w) {
        QCOMPARE(w->windowTitle(), u"도움말"_s);
        QCOMPARE(labelText(w, u"lblTitle"_s), u"MBTI란?"_s);
        QCOMPARE(labelText(w, u"lblDisclaimer"_s), QString());
        // A fixed size and screen position; equal minimum and maximum sizes mean the dialog cannot
        // be resized.
        QCOMPARE(w->size(), QSize(411, 302));
        QCOMPARE(w->mapToGlobal(QPoint(0, 0)), QPoint(328, 221));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->windowType(), Qt::Dialog);
        QVERIFY(
            !(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        compareRects(w,
                     {{"cmdOK", {275, 224, 106, 23}},
                      {"picIcon", {16, 16, 18, 18}},
                      {"cmdSysInfo", {275, 253, 106, 23}},
                      {"lblDisclaimer", {25, 223, 234, 55}},
                      {"lblTitle", {70, 16, 259, 32}},
                      {"Text1", {64, 56, 281, 97}}});
        // The two lines share an origin: index 1 is grey and one pixel tall, index 0 white and two
        // pixels tall.
        QCOMPARE(line(w, 1)->geometry(), QRect(16, 216, 372, 1));
        QCOMPARE(line(w, 1)->colour(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(line(w, 0)->geometry(), QRect(16, 216, 371, 2));
        QCOMPARE(line(w, 0)->colour(), QColor(Qt::white));
        QCOMPARE(w->findChild<QPushButton *>(u"cmdOK"_s)->text(), u"확인"_s);
        QCOMPARE(w->findChild<QPushButton *>(u"cmdSysInfo"_s)->text(), u"시스템 정보(&S)..."_s);
        // A 14x14 picture inside an 18x18 box.
        QCOMPARE(static_cast<PictureBox *>(child(w, u"picIcon"_s))->pixmap().size(), QSize(14, 14));

        auto *text = w->findChild<QPlainTextEdit *>(u"Text1"_s);
        QCOMPARE(text->toPlainText(), stored(info::kHelpText));
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The text is editable; the second opening below shows that edits are not kept.
        QVERIFY(!text->isReadOnly());

        QCOMPARE(w->focusWidget(), child(w, u"cmdOK"_s));
        QCOMPARE(tabOrder(w, child(w, u"cmdOK"_s)),
                 (QStringList {u"cmdOK"_s, u"picIcon"_s, u"cmdSysInfo"_s, u"Text1"_s}));

        // While the dialog is open the start window takes no input.
        clickThroughWindowSystem(form(u"Form1"_s)->findChild<QPushButton *>(u"Command1"_s));
        // The blocked click had no effect: the start window is still there and Form2 never opened.
        QVERIFY(form(u"Form1"_s));
        QVERIFY(!form(u"Form2"_s));

        // This edit must not survive into the next opening.
        text->setPlainText(u"지운 도움말"_s);
        QTest::mouseClick(w->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    });

    // Each opening starts again from the stored text.
    openFromMenu(u"about_MBTI"_s, u"frmAbout"_s, [](QWidget *w) {
        QCOMPARE(w->findChild<QPlainTextEdit *>(u"Text1"_s)->toPlainText(),
                 stored(info::kHelpText));
        // Closing from the title bar also returns through openFromMenu's checks.
        w->close(); // the title-bar button
    });
    // Neither way of closing ends the program session.
    QVERIFY(!m_session->ended);
}

void DialogsTest::helpDialogKeys()
{
    QVERIFY(startWindow());

    // Esc closes the dialog from any control.
    for (const QString &control : {u"cmdOK"_s, u"cmdSysInfo"_s, u"Text1"_s}) {
        // The control gets the focus before Esc, so the key is tested from each one.
        openFromMenu(u"about_MBTI"_s, u"frmAbout"_s, [control](QWidget *w) {
            child(w, control)->setFocus();
            QTest::keyClick(child(w, control), Qt::Key_Escape);
        });
    }

    // Enter closes it unless another button has the focus, which Enter then presses.
    openFromMenu(u"about_MBTI"_s, u"frmAbout"_s,
                 [](QWidget *w) { QTest::keyClick(child(w, u"Text1"_s), Qt::Key_Return); });
    // Enter presses a focused cmdSysInfo at once, so the message can be compared without waiting,
    // and the dialog stays open.
    openFromMenu(u"about_MBTI"_s, u"frmAbout"_s, [this](QWidget *w) {
        // Cleared first, so only the presses made here are counted.
        m_script->messages.clear();
        child(w, u"cmdSysInfo"_s)->setFocus();
        QTest::keyClick(child(w, u"cmdSysInfo"_s), Qt::Key_Return);
        QCOMPARE(m_script->messages, QStringList {kUnavailable});
        QVERIFY(form(u"frmAbout"_s));

        // Alt+S presses the system-information button from any control; on this system the tool
        // cannot be found, so each press ends in the message, and the dialog stays open.
        // (An access key presses its button the way a click does, a moment later.)
        int presses = 1;
        for (const QString &control : {u"Text1"_s, u"cmdOK"_s, u"picIcon"_s}) {
            child(w, control)->setFocus();
            QTest::keyClick(child(w, control), Qt::Key_S, Qt::AltModifier);
            ++presses;
            // The count starts at one for the Enter press and must reach each new total within two
            // seconds.
            QTRY_COMPARE_WITH_TIMEOUT(m_script->messages.size(), presses, 2000);
        }
        // One Enter press and three Alt+S presses give four messages.
        QCOMPARE(m_script->messages.count(kUnavailable), 4);
        QVERIFY(form(u"frmAbout"_s));
        // Esc closes the dialog, which lets openFromMenu return.
        QTest::keyClick(w, Qt::Key_Escape);
    });
}

void DialogsTest::developerDialogAndPictureWindow()
{
    QVERIFY(startWindow());
    openFromMenu(u"about_programer"_s, u"frmAbout1"_s, [this](QWidget *w) {
        QCOMPARE(w->windowTitle(), u"Velkor1 정보"_s);
        QCOMPARE(labelText(w, u"lblTitle"_s), u"Velkor1"_s);
        QCOMPARE(labelText(w, u"lblVersion"_s), u"버전 1.0.0"_s);
        QCOMPARE(labelText(w, u"lblDescription"_s), fromUtf8(info::kDeveloperRemark));
        QCOMPARE(labelText(w, u"lblDisclaimer"_s), fromUtf8(info::kDeveloperIdentification));
        QCOMPARE(w->size(), QSize(392, 258));
        // Unlike the help dialog, its lines are one pixel apart: (6,163) and (7,164).
        QCOMPARE(w->mapToGlobal(QPoint(0, 0)), QPoint(156, 129));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        compareRects(w,
                     {{"cmdOK", {267, 176, 106, 23}},
                      {"cmdSysInfo", {267, 205, 106, 23}},
                      {"lblDescription", {70, 75, 259, 78}},
                      {"lblDisclaimer", {17, 175, 234, 55}},
                      {"lblTitle", {70, 16, 259, 32}},
                      {"lblVersion", {70, 52, 259, 15}},
                      {"Command1", {8, 16, 49, 57}}});
        QCOMPARE(line(w, 1)->geometry(), QRect(6, 163, 372, 1));
        QCOMPARE(line(w, 0)->geometry(), QRect(7, 164, 371, 2));
        QCOMPARE(w->findChild<QPushButton *>(u"Command1"_s)->text(), u"마지막   표정"_s);
        QCOMPARE(tabOrder(w, child(w, u"cmdOK"_s)),
                 (QStringList {u"cmdOK"_s, u"cmdSysInfo"_s, u"Command1"_s}));
        QCOMPARE(w->focusWidget(), child(w, u"cmdOK"_s));

        // The picture window, opened and closed again; the dialog waits for it each time.
        for (int round = 0; round < 3; ++round) {
            bool shown = false;
            whenModalShows(u"Form7"_s, [&shown, w](QWidget *picture) {
                shown = true;
                QCOMPARE(picture->windowTitle(), u"Form7"_s);
                QCOMPARE(picture->size(), QSize(579, 604));
                auto *photo = picture->findChild<PictureBox *>(u"Picture1"_s);
                QCOMPARE(photo->geometry(), QRect(0, 0, 579, 604));
                QCOMPARE(photo->pixmap().size(), QSize(575, 600));
                // Unlike the dialogs, the picture window can be resized.
                QVERIFY(picture->minimumSize() != picture->maximumSize());
                // The developer dialog takes no input meanwhile.
                clickThroughWindowSystem(w->findChild<QPushButton *>(u"cmdOK"_s));
                QVERIFY(form(u"frmAbout1"_s));
                // Resizing never scales the picture.
                picture->resize(800, 700);
                // The resize goes through the window system, so the size is awaited instead of
                // read at once.
                QTRY_COMPARE(picture->size(), QSize(800, 700));
                // The picture box keeps its size and position, so the picture is not scaled.
                QCOMPARE(photo->geometry(), QRect(0, 0, 579, 604));
                picture->close();
            });
            // The click returns only once the callback has closed Form7, so shown can be checked
            // right after.
            QTest::mouseClick(w->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
            QVERIFY(shown);
            QVERIFY(!form(u"Form7"_s));
        }

        m_script->messages.clear();
        // After the picture window closes, the dialog is made active again so Alt+S reaches it.
        QApplication::setActiveWindow(w); // back from the picture window
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(m_script->messages, QStringList {kUnavailable}, 2000);
        QVERIFY(form(u"frmAbout1"_s));
        // Enter on OK closes the dialog, which ends openFromMenu's callback.
        QTest::keyClick(child(w, u"cmdOK"_s), Qt::Key_Return);
    });
}

void DialogsTest::versionHistory()
{
    QVERIFY(startWindow());
    openFromMenu(u"version_up"_s, u"Ver_Up"_s, [](QWidget *w) {
        QCOMPARE(w->windowTitle(), u"Version Upgrade"_s);
        QCOMPARE(w->size(), QSize(553, 418));
        QVERIFY(w->minimumSize() != w->maximumSize());
        auto *text = w->findChild<QPlainTextEdit *>(u"Text1"_s);
        QCOMPARE(text->geometry(), QRect(0, 0, 553, 417));
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w->focusWidget(), text);

        // Splitting at LF gives 13 entries, blank lines included; the last one is empty after the
        // final line break.
        const QStringList lines = text->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.first(), u"ver 1.00"_s);
        QCOMPARE(lines[5], QString());
        QCOMPARE(lines[6], u"ver 1.01"_s);
        QCOMPARE(lines.last(), QString());
        // The view starts at the top, not scrolled to the end.
        QCOMPARE(text->verticalScrollBar()->value(), 0); // shown from the first line

        w->resize(700, 600);
        QTRY_COMPARE(w->size(), QSize(700, 600));
        // The text control keeps its geometry when the window grows.
        QCOMPARE(text->geometry(), QRect(0, 0, 553, 417));
        QCOMPARE(w->windowTitle(), u"Version Upgrade"_s);
        // This change must not survive: the second opening compares against the stored history.
        text->setPlainText(u"바뀐 기록"_s);
        w->close();
    });
    openFromMenu(u"version_up"_s, u"Ver_Up"_s, [](QWidget *w) {
        QCOMPARE(w->findChild<QPlainTextEdit *>(u"Text1"_s)->toPlainText(),
                 stored(info::kVersionHistory));
        w->close();
    });
}

// Each row pairs a letter pressed with Ctrl on the start window with the window it must open.
void DialogsTest::shortcutsOpenTheirWindows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << u"frmAbout"_s;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << u"frmAbout1"_s;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << u"Ver_Up"_s;
}

void DialogsTest::shortcutsOpenTheirWindows()
{
    QFETCH(int, key);
    QFETCH(QString, window);
    FormWindow *form1 = startWindow();
    QVERIFY(form1);
    bool opened = false;
    whenModalShows(window, [&opened](QWidget *w) {
        opened = true;
        w->close();
    });
    // Qt::Key(key) turns the column's int back into a key; the callback closes the window, so this
    // returns.
    QTest::keyClick(form1, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(opened);
    // The opened window is gone, and the start window is still open.
    QVERIFY(!form(window));
    QVERIFY(form(u"Form1"_s));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
