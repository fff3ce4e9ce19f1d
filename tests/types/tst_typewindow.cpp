// The sixteen type windows on real widgets: how "결과" opens them, their layout and letters,
// their text boxes, and how they keep the program alive.

#include "engine/TestState.h"
#include "shell/ResultWindow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Utf8.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ProgramSession.h"
#include "types/TypeDescriptions.h"
#include "types/TypeWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// Clears the engine state, then passes the first letter to setFirstLetter and appends the rest in
// order, so the engine holds exactly `code`.
void setTypeCode(const QString &code)
{
    engine::TestState::clear();
    const QByteArray letters = code.toLatin1();
    for (int i = 0; i < letters.size(); ++i)
        i == 0 ? engine::TestState::setFirstLetter(letters[i])
               : engine::TestState::appendLetter(letters[i]);
}

QPlainTextEdit *textBox(QWidget *window, int n)
{
    return window->findChild<QPlainTextEdit *>(u"Text%1"_s.arg(n));
}

PictureBox *picture(QWidget *window, int n)
{
    return window->findChild<PictureBox *>(u"Picture%1"_s.arg(n));
}

// The text boxes hold line breaks as "\n", so the record's CR LF breaks are converted before
// comparing.
QString stored(std::string_view text)
{
    return fromUtf8(text).replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

// init gives each test a new ProgramSession and DialogScript. cleanup drops the script, fails the
// test if any form window is left, and then resets the session and the engine state.
class TypeWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::setUp(*qApp); }
    void init();
    void cleanup();

    void resultButtonOpensTheTypeOnce();
    void closedWindowReopensWithStoredTexts();
    void twoRunsLeaveTwoWindows();
    void layout_data();
    void layout();
    void textBoxes();
    void resizingMovesNothing();
    void typeWindowsKeepTheProgramAlive();
    void endClosesTypeWindows();

private:
    FormWindow *resultWindowFor(const QString &code);
    FormWindow *openType(const QString &code);

    std::optional<ProgramSession> m_session;
    std::optional<DialogScript> m_script;
};

void TypeWindowTest::init()
{
    m_session.emplace();
    m_script.emplace();
}

void TypeWindowTest::cleanup()
{
    m_script.reset();
    // closeEverything must report no form window left behind, or the test fails here.
    QVERIFY(m_session->closeEverything());
    m_session.reset();
    engine::TestState::clear();
}

// Loads and shows the result window inside a handler for the code just set, and returns the form
// named "Form6", which can be null.
FormWindow *TypeWindowTest::resultWindowFor(const QString &code)
{
    setTypeCode(code);
    Forms::runHandler([] { Forms::show(Forms::load<ResultWindow>()); });
    return form(u"Form6"_s);
}

// Shows the type window through the same entry point the program uses. The result is null when
// nothing was loaded under `code` or the window never became exposed.
FormWindow *TypeWindowTest::openType(const QString &code)
{
    Forms::runHandler([code] { types::showTypeWindow(code.toStdString()); });
    FormWindow *window = form(code);
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TypeWindowTest::resultButtonOpensTheTypeOnce()
{
    FormWindow *result = resultWindowFor(u"INFJ"_s);
    QVERIFY(result);
    auto *button = result->findChild<QPushButton *>(u"Command1"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    FormWindow *type = form(u"INFJ"_s);
    QVERIFY(type);
    QVERIFY(QTest::qWaitForWindowExposed(type));
    QCOMPARE(type->windowTitle(), u"INFJ형이란?"_s);
    QVERIFY(form(u"Form6"_s)); // the result window stays
    QCOMPARE(type->focusWidget(), picture(type, 1));

    textBox(type, 2)->setPlainText(u"내가 적은 메모"_s);
    // A second click must reuse the loaded window: the same object, the note typed into Text2
    // kept, and no other form loaded.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(form(u"INFJ"_s), type);
    QCOMPARE(textBox(type, 2)->toPlainText(), u"내가 적은 메모"_s);
    QCOMPARE(Forms::loadedNames(), (QStringList {u"Form6"_s, u"INFJ"_s}));
}

void TypeWindowTest::closedWindowReopensWithStoredTexts()
{
    FormWindow *type = openType(u"ESTP"_s);
    QVERIFY(type);
    textBox(type, 1)->setPlainText(u"바뀐 요약"_s);
    QVERIFY(resultWindowFor(u"ESTP"_s)); // keeps the program alive while the window is closed
    type->close();
    QVERIFY(!form(u"ESTP"_s));
    QTest::mouseClick(form(u"Form6"_s)->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    FormWindow *again = form(u"ESTP"_s);
    QVERIFY(again);
    // After the window was closed, the reopened one shows the stored summary again and not the
    // edited one.
    QCOMPARE(textBox(again, 1)->toPlainText(), stored(types::findTypeDescription("ESTP")->summary));
}

void TypeWindowTest::twoRunsLeaveTwoWindows()
{
    // The answer is queued before the clicks, so the input prompt they lead to is answered without
    // a person.
    m_script->answerInput(u"이름"_s);
    FormWindow *result = resultWindowFor(u"ISTJ"_s);
    QTest::mouseClick(result->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    QTest::mouseClick(result->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(form(u"Form1"_s));
    QVERIFY(form(u"ISTJ"_s));
    // The start window closing does not end the session while the ISTJ window is still loaded.
    form(u"Form1"_s)->close();
    QVERIFY(!m_session->ended);

    result = resultWindowFor(u"ENFP"_s);
    QTest::mouseClick(result->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    // The first run's type window outlives the second run's result window; the expected list also
    // holds only one Form6.
    QCOMPARE(Forms::loadedNames(), (QStringList {u"ISTJ"_s, u"Form6"_s, u"ENFP"_s}));
}

// The same sixteen rows as the record values in TypeDescriptionsTest, checked here on the real
// widgets.
void TypeWindowTest::layout_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("text1Height");
    QTest::addColumn<int>("text2Top");
    QTest::addColumn<int>("text2Height");
    const struct
    {
        const char *code;
        int text1Height, text2Top, text2Height;
    } rows[] = {
        {"ISTJ", 33, 72, 137}, {"ISFJ", 33, 72, 137}, {"INFJ", 33, 72, 137}, {"INTJ", 33, 72, 137},
        {"ISTP", 49, 88, 137}, {"ISFP", 33, 72, 137}, {"INFP", 33, 72, 137}, {"INTP", 33, 72, 145},
        {"ESTP", 33, 72, 137}, {"ESFP", 33, 72, 153}, {"ENFP", 33, 72, 137}, {"ENTP", 33, 72, 169},
        {"ESTJ", 33, 72, 169}, {"ESFJ", 33, 72, 169}, {"ENFJ", 33, 72, 145}, {"ENTJ", 33, 72, 161},
    };
    for (const auto &row : rows)
        QTest::newRow(row.code) << QString::fromLatin1(row.code) << row.text1Height << row.text2Top
                                << row.text2Height;
}

void TypeWindowTest::layout()
{
    QFETCH(QString, code);
    QFETCH(int, text1Height);
    QFETCH(int, text2Top);
    QFETCH(int, text2Height);
    FormWindow *w = openType(code);
    QVERIFY(w);
    // The window has a fixed start size of 643×554 but stays resizable: both size hints are set
    // and the minimum and maximum sizes differ.
    QCOMPARE(w->size(), QSize(643, 554));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w->minimumSize() != w->maximumSize());
    QVERIFY(!w->parentWidget());

    // Each letter stands at its place, exactly the size of its picture.
    const QMap<QChar, int> widths {{u'I', 29}, {u'E', 68}, {u'S', 59}, {u'N', 61},
                                   {u'T', 72}, {u'F', 68}, {u'J', 56}, {u'P', 73}};
    // Picture k shows letter k of the code at places[k-1]. For example, in ISTP, Picture2 shows S
    // at (96, 8), so its geometry is (96, 8, 59, 120).
    const QPoint places[] = {{16, 8}, {96, 8}, {8, 136}, {96, 136}};
    for (int k = 1; k <= 4; ++k) {
        PictureBox *p = picture(w, k);
        QVERIFY(p);
        const QChar letter = code.at(k - 1);
        QCOMPARE(p->resource(), u":/pictures/letter_%1.gif"_s.arg(letter));
        QCOMPARE(p->geometry(), QRect(places[k - 1], QSize(widths[letter], 120)));
        QCOMPARE(p->pixmap().size(), QSize(widths[letter], 120));
        QCOMPARE(p->frameWidth(), 0);
    }

    QCOMPARE(textBox(w, 1)->geometry(), QRect(216, 24, 321, text1Height));
    QCOMPARE(textBox(w, 2)->geometry(), QRect(216, text2Top, 321, text2Height));
    QCOMPARE(textBox(w, 3)->geometry(), QRect(8, 280, 329, 225));
    QCOMPARE(textBox(w, 4)->geometry(), QRect(352, 280, 281, 137));

    // No two controls overlap, and the description ends above the lists.
    QList<QWidget *> controls;
    for (int k = 1; k <= 4; ++k)
        controls << picture(w, k) << textBox(w, k);
    // Checks all 28 pairs of the eight controls for overlap; the failure message names both
    // controls.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + u" / "_s + controls[j]->objectName()));
    // bottom() is top + height − 1, so ISTJ's box ends at 72 + 137 − 1 = 208.
    QVERIFY(textBox(w, 2)->geometry().bottom() < 280);

    // Tab runs through the four letters, then the four texts.
    QCOMPARE(w->focusWidget(), picture(w, 1));
    QStringList order;
    QWidget *c = picture(w, 1);
    // Follows the focus chain from Picture1 and collects eight names. It skips widgets that take
    // no focus, widgets hidden inside the window, and the window itself.
    for (int i = 0; i < 8; ++i) {
        order << c->objectName();
        do
            c = c->nextInFocusChain();
        while (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(w) || c == w);
    }
    QCOMPARE(order,
             (QStringList {u"Picture1"_s, u"Picture2"_s, u"Picture3"_s, u"Picture4"_s, u"Text1"_s,
                           u"Text2"_s, u"Text3"_s, u"Text4"_s}));

    // The summary wraps inside its box: two lines, three in the taller box.
    QPlainTextEdit *summary = textBox(w, 1);
    const int lines = summary->document()->firstBlock().layout()->lineCount();
    QCOMPARE(lines, code == u"ISTP" ? 3 : 2);
    // Height the wrapped summary needs: one line spacing per laid-out line, plus the document
    // margin and the frame on both sides. It must fit inside the fetched Text1 height.
    const int needed = lines * summary->fontMetrics().lineSpacing()
        + 2 * int(summary->document()->documentMargin()) + 2 * summary->frameWidth();
    QVERIFY2(needed <= text1Height, qPrintable(u"needs %1 px"_s.arg(needed)));
}

void TypeWindowTest::textBoxes()
{
    FormWindow *w = openType(u"ENFP"_s);
    QVERIFY(w);
    const types::TypeDescription *d = types::findTypeDescription("ENFP");
    const std::string_view texts[] = {d->summary, d->description, d->traits, d->suggestions};
    for (int k = 1; k <= 4; ++k) {
        QPlainTextEdit *box = textBox(w, k);
        QCOMPARE(box->toPlainText(), stored(texts[k - 1]));
        QVERIFY(!box->isReadOnly());
        // Every text ends with a line break, so the last line is empty and takes the caret.
        QVERIFY(box->document()->lastBlock().text().isEmpty());
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        box->setTextCursor(cursor);
        QCOMPARE(box->textCursor().block(), box->document()->lastBlock());
        QVERIFY(!box->accessibleName().isEmpty());
        // Text1 and Text2 wrap at the widget width with no scroll bars; the two lists never wrap
        // and always show both bars.
        const bool wraps = k <= 2;
        QCOMPARE(box->lineWrapMode(), wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        const Qt::ScrollBarPolicy bars = wraps ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
        QCOMPARE(box->horizontalScrollBarPolicy(), bars);
        QCOMPARE(box->verticalScrollBarPolicy(), bars);
    }
    // The lists keep one stored line per visual line: a long trait is reached by scrolling.
    QPlainTextEdit *traits = textBox(w, 3);
    // With NoWrap, every block lays out as exactly one line, however long the trait.
    for (QTextBlock b = traits->document()->firstBlock(); b.isValid(); b = b.next())
        QCOMPARE(b.layout()->lineCount(), 1);
    QCOMPARE(traits->document()->firstBlock().text(), u"* 일반적인 특성 *"_s);
    QCOMPARE(traits->document()->firstBlock().next().text(), u" "_s);

    // Typing goes into the box.
    QPlainTextEdit *suggestions = textBox(w, 4);
    suggestions->setFocus();
    // Ctrl+End puts the caret at the end of the document, so the typed text lands after the stored
    // suggestions.
    QTest::keyClick(suggestions, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(suggestions, u"memo"_s);
    QVERIFY(suggestions->toPlainText().endsWith(u"memo"_s));
}

void TypeWindowTest::resizingMovesNothing()
{
    FormWindow *w = openType(u"INTP"_s);
    QVERIFY(w);
    QList<QRect> before;
    const auto children = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *c : children)
        before << c->geometry();
    // Both a larger and a smaller size are tried. QTRY_COMPARE waits until the resize has applied,
    // then every direct child must keep its first geometry.
    for (const QSize size : {QSize(1000, 800), QSize(200, 150)}) {
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        for (int i = 0; i < children.size(); ++i)
            QCOMPARE(children[i]->geometry(), before[i]);
    }
}

void TypeWindowTest::typeWindowsKeepTheProgramAlive()
{
    FormWindow *result = resultWindowFor(u"ESTJ"_s);
    QTest::mouseClick(result->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    QVERIFY(form(u"ESTJ"_s));
    // With the result window closed, the type window is the only form loaded, and it alone keeps
    // the session alive until it closes too.
    result->close();
    QVERIFY(!m_session->ended);
    QCOMPARE(Forms::loadedNames(), QStringList {u"ESTJ"_s});
    form(u"ESTJ"_s)->close();
    QVERIFY(m_session->ended);
}

void TypeWindowTest::endClosesTypeWindows()
{
    for (const QString &code : {u"ISFP"_s, u"ENTJ"_s})
        QVERIFY(openType(code));
    FormWindow *result = resultWindowFor(u"ISFP"_s);
    // Command3 ends the program: the session is marked ended and no form stays visible, including
    // both type windows.
    QTest::mouseClick(result->findChild<QPushButton *>(u"Command3"_s), Qt::LeftButton);
    QVERIFY(m_session->ended);
    QCOMPARE(visibleForms(), QStringList());

    // A code that is none of the sixteen opens nothing.
    m_session->closeEverything();
    m_session.reset();
    m_session.emplace();
    for (const char *code : {"", "istj", "ISTJ ", "ABCD"})
        types::showTypeWindow(code);
    QCOMPARE(Forms::loadedNames(), QStringList());
}

// QTEST_MAIN creates the application and runs every private slot of TypeWindowTest as a test, with
// init and cleanup around each one.
QTEST_MAIN(TypeWindowTest)
#include "tst_typewindow.moc"
