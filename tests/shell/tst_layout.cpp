// The main windows as they are laid out: client areas, control rectangles, captions, fonts, tab
// order, window kinds and accessible names.

#include "engine/Questionnaire.h"
#include "engine/TestState.h"
#include "shell/QuestionPage.h"
#include "shell/ResultWindow.h"
#include "shell/StartWindow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ProgramSession.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// Returns "name(index)" when the widget carries an "index" property, and the bare object name
// otherwise. For example, the fourth option button gives "Option1(3)". Both tabOrder and the
// accessible-name failure messages use these labels.
QString describe(const QWidget *w)
{
    const QVariant index = w->property("index");
    return index.isValid() ? u"%1(%2)"_s.arg(w->objectName()).arg(index.toInt()) : w->objectName();
}

// The controls that take the focus, in tab order, starting from the window's first focus. (Within
// a group of option buttons Qt lets Tab stop at the chosen one only; the order is the same.)
QStringList tabOrder(QWidget *window, QWidget *first)
{
    // Walks nextInFocusChain from `first` until the chain returns to it. It keeps only widgets
    // that take focus, are visible within the window and are not the window itself.
    QStringList order;
    QWidget *w = first;
    do {
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window) && w != window)
            order << describe(w);
        w = w->nextInFocusChain();
    } while (w != first && order.size() < 100);
    return order;
}

// An index of 0 or more looks up one member of a control array by name and index. The default of
// -1 means a plain object-name lookup, matching the -1 rows in controlRectangles_data.
QWidget *control(QWidget *window, const QString &name, int index = -1)
{
    if (index >= 0)
        return findArrayItem<QWidget>(window, name, index);
    return window->findChild<QWidget *>(name);
}

bool hasHangul(const QFont &font)
{
    // Asks about the family the font actually resolved to through QFontInfo, not the one
    // requested. A missing face that falls back to a non-Korean font therefore fails.
    return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Korean);
}

} // namespace

// Each test function, and each data row, runs with a fresh ProgramSession, DialogScript and
// cleared TestState, all built in init and torn down in cleanup. Every window is reached through
// open().
class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlRectangles_data();
    void controlRectangles();
    void startWindow();
    void pages();
    void resultWindow();
    void everyControlHasAnAccessibleName();

private:
    FormWindow *open(const QString &name);

    // Both are optional so that init can construct them and cleanup can destroy them, once per
    // row.
    std::optional<ProgramSession> m_session;
    std::optional<DialogScript> m_script;
};

void LayoutTest::initTestCase()
{
    app::setUp(*qApp);
}

void LayoutTest::init()
{
    m_session.emplace();
    m_script.emplace();
    // Clears letters left by an earlier test, so that Form6 starts from the exact four letters
    // open() sets.
    engine::TestState::clear();
}

void LayoutTest::cleanup()
{
    m_script.reset();
    // Fails the test if any window opened by the test could not be closed.
    QVERIFY(m_session->closeEverything());
    m_session.reset();
    engine::TestState::clear();
}

// Builds and shows a window by its form name, since each one needs different setup. Form1 needs a
// queued answer for its name prompt before loading. Form6 needs four letters in TestState. Any
// other name is taken as a question page. Returns nullptr if the window is never exposed, so
// callers' QVERIFY fails.
FormWindow *LayoutTest::open(const QString &name)
{
    FormWindow *window = nullptr;
    if (name == u"Form1") {
        m_script->answerInput(u"이름"_s);
        window = Forms::load<StartWindow>();
    } else if (name == u"Form6") {
        // 'E' starts the code and the others are appended, giving "ESTJ", the type that
        // resultWindow expects in its label.
        for (char letter : {'E', 'S', 'T', 'J'})
            letter == 'E' ? engine::TestState::setFirstLetter(letter)
                          : engine::TestState::appendLetter(letter);
        window = Forms::load<ResultWindow>();
    } else {
        // Takes the digits after "Form" and subtracts one. For example, "Form3".mid(4) is "3",
        // which gives ordinal 2.
        const int ordinal = name.mid(4).toInt() - 1;
        window = Forms::load<QuestionPage>(ordinal);
    }
    Forms::show(window);
    // Geometry and focus checks are only meaningful once the window is really on screen.
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void LayoutTest::controlRectangles_data()
{
    // Each row names a window, a control, its array index (-1 for none) and its geometry relative
    // to its parent.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");

    // Start window, relative to the area below the menu bar.
    QTest::newRow("Form1 Command1") << u"Form1"_s << u"Command1"_s << -1 << QRect(232, 288, 97, 57);
    QTest::newRow("Form1 Label1") << u"Form1"_s << u"Label1"_s << -1 << QRect(160, 104, 247, 55);
    QTest::newRow("Form1 Picture1") << u"Form1"_s << u"Picture1"_s << -1 << QRect(112, 96, 40, 59);
    QTest::newRow("Form1 Label2") << u"Form1"_s << u"Label2"_s << -1 << QRect(416, 160, 65, 17);
    QTest::newRow("Form1 Label3") << u"Form1"_s << u"Label3"_s << -1 << QRect(416, 176, 137, 17);

    // The four pages: frames in two columns, two option buttons in each frame.
    for (int page = 2; page <= 5; ++page) {
        const QString window = u"Form%1"_s.arg(page);
        for (int k = 0; k < 10; ++k) {
            // Frames 0–4 form the left column at x 8 and frames 5–9 the right column at x 328,
            // each 96 px further down. For example, k = 7 gives (328, 192). Option rectangles are
            // relative to their frame, so every pair sits at y 16 and y 56.
            const QRect frame(k < 5 ? 8 : 328, 96 * (k % 5), 313, 89);
            QTest::addRow("%s Frame1(%d)", qPrintable(window), k)
                << window << u"Frame1"_s << k << frame;
            QTest::addRow("%s Option1(%d)", qPrintable(window), 2 * k)
                << window << u"Option1"_s << 2 * k << QRect(8, 16, 297, 25);
            QTest::addRow("%s Option1(%d)", qPrintable(window), 2 * k + 1)
                << window << u"Option1"_s << 2 * k + 1 << QRect(8, 56, 297, 25);
        }
        QTest::addRow("%s Command1", qPrintable(window))
            << window << u"Command1"_s << -1 << QRect(248, 496, 153, 49);
    }

    // Result window; its label takes the size of its sentence and is checked on its own.
    QTest::newRow("Form6 Picture1")
        << u"Form6"_s << u"Picture1"_s << -1 << QRect(120, 120, 304, 304);
    QTest::newRow("Form6 Command1") << u"Form6"_s << u"Command1"_s << -1 << QRect(216, 56, 113, 49);
    QTest::newRow("Form6 Command2")
        << u"Form6"_s << u"Command2"_s << -1 << QRect(216, 432, 121, 49);
    QTest::newRow("Form6 Command3") << u"Form6"_s << u"Command3"_s << -1 << QRect(424, 432, 89, 49);
}

void LayoutTest::controlRectangles()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    // Each row opens its window anew in the session that init built for that row.
    FormWindow *w = open(window);
    QVERIFY(w);
    QWidget *c = control(w, name, index);
    QVERIFY(c);
    // geometry() is relative to the parent widget. Option buttons are therefore measured inside
    // their frame, and Form1 controls inside the client area.
    QCOMPARE(c->geometry(), rect);
}

void LayoutTest::startWindow()
{
    auto *w = static_cast<StartWindow *>(open(u"Form1"_s));
    QVERIFY(w);
    QWidget *client = w->clientArea();
    // The client area below the menu bar has a fixed size and screen position. Equal minimum and
    // maximum sizes make the window non-resizable.
    QCOMPARE(client->size(), QSize(558, 417));
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(32, 69));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(w->findChild<QPushButton *>(u"Command1"_s)->text(), u"MBTI 시작!"_s);
    const auto *label1 = w->findChild<QLabel *>(u"Label1"_s);
    const auto *label2 = w->findChild<QLabel *>(u"Label2"_s);
    const auto *label3 = w->findChild<QLabel *>(u"Label3"_s);
    QCOMPARE(label1->text(), u"성격테스트"_s);
    QCOMPARE(label2->text(), u"Ver 1.01.2"_s);
    QCOMPARE(label3->text(), u"(Ver 1.버전.컴파일횟수)"_s);

    // "돋움" 36 pt and "굴림" 8.25 pt, or the Hangul faces that stand in for them here.
    const QFontInfo title(label1->font());
    // Passes with any of the listed Hangul faces. The failure message prints the family that
    // actually resolved.
    QVERIFY2(
        QStringList({u"돋움"_s, u"Dotum"_s, u"Baekmuk Dotum"_s, u"UnDotum"_s, u"NanumGothic"_s})
            .contains(title.family()),
        qPrintable(title.family()));
    // The size must be exactly 36 pt as resolved, so a rounded size fails.
    QCOMPARE(title.pointSizeF(), 36.0);
    QVERIFY(!title.italic() && !title.underline() && !title.strikeOut());
    QCOMPARE(title.weight(), int(QFont::Normal));
    const QFontInfo small(label3->font());
    QVERIFY2(QStringList(
                 {u"굴림"_s, u"Gulim"_s, u"Baekmuk Gulim"_s, u"NanumGothic"_s, u"Baekmuk Dotum"_s})
                 .contains(small.family()),
             qPrintable(small.family()));
    QCOMPARE(small.pointSizeF(), 8.25);
    for (const QWidget *c :
         {static_cast<const QWidget *>(label1), static_cast<const QWidget *>(label3),
          static_cast<const QWidget *>(label2)})
        QVERIFY2(hasHangul(c->font()), qPrintable(c->objectName()));

    // The sunflower is exactly its picture, with no border.
    auto *picture = w->findChild<PictureBox *>(u"Picture1"_s);
    // The box takes the pixmap's own 40×59 size, as in controlRectangles.
    QCOMPARE(picture->pixmap().size(), QSize(40, 59));
    QCOMPARE(picture->frameWidth(), 0);

    // Picture1 takes focus too, so it follows Command1. Command1 holds the initial focus.
    QCOMPARE(tabOrder(w, w->findChild<QWidget *>(u"Command1"_s)),
             (QStringList {u"Command1"_s, u"Picture1"_s}));
    QCOMPARE(w->focusWidget(), w->findChild<QWidget *>(u"Command1"_s));
}

void LayoutTest::pages()
{
    for (int page = 2; page <= 5; ++page) {
        FormWindow *w = open(u"Form%1"_s.arg(page));
        QVERIFY(w);
        // Selects the same scale as the page's ordinal in open(). For example, Form2 uses
        // scale(1). Its caption and statements are UTF-8 bytes converted to QString.
        const auto &scale = engine::scale(page - 1);
        QCOMPARE(w->size(), QSize(649, 561));
        QCOMPARE(w->mapToGlobal(QPoint(0, 0)), QPoint(51, 60));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(w->windowTitle(),
                 QString::fromUtf8(scale.caption.data(), qsizetype(scale.caption.size())));
        QCOMPARE(w->findChild<QPushButton *>(u"Command1"_s)->text(), u"Command1"_s);

        // The walk starts at Option1(1), the initial focus, so Option1(0) comes next, then 2 to
        // 19, then Command1. Joining with spaces makes a mismatch print as one readable line.
        QStringList expectedTabs {u"Option1(1)"_s, u"Option1(0)"_s};
        for (int index = 2; index < 20; ++index)
            expectedTabs << u"Option1(%1)"_s.arg(index);
        expectedTabs << u"Command1"_s;
        QCOMPARE(tabOrder(w, control(w, u"Option1"_s, 1)).join(u' '), expectedTabs.join(u' '));
        QCOMPARE(w->focusWidget(), control(w, u"Option1"_s, 1));

        for (int k = 0; k < 10; ++k) {
            auto *frame = findArrayItem<QGroupBox>(w, u"Frame1"_s, k);
            QCOMPARE(frame->title(), u"%1번"_s.arg(k + 1));
            // Frames never take focus themselves, so they stay out of tabOrder.
            QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
            // Each frame holds its own pair, so each frame is its own group.
            QCOMPARE(control(w, u"Option1"_s, 2 * k)->parentWidget(), frame);
            QCOMPARE(control(w, u"Option1"_s, 2 * k + 1)->parentWidget(), frame);
        }
        for (int index = 0; index < 20; ++index) {
            auto *option = findArrayItem<QRadioButton>(w, u"Option1"_s, index);
            const auto statement = scale.statement(index);
            QCOMPARE(option->text(),
                     QString::fromUtf8(statement.data(), qsizetype(statement.size())));
            QVERIFY(!option->isChecked());
            QVERIFY(hasHangul(option->font()));
            // The statement fits the button: one line, or two when it is too wide for one.
            const int textWidth = option->width() - 20;
            const QRect needed = option->fontMetrics().boundingRect(
                QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, option->text());
            // Allows 2 px over the button height. With the 25 px button, text up to 27 px passes;
            // a third line would not.
            QVERIFY2(needed.height() <= option->height() + 2,
                     qPrintable(u"%1 needs %2 px"_s.arg(option->text()).arg(needed.height())));
        }
        // Hides this page before the next one is opened.
        w->hide(); // one main window on screen at a time, as the program shows them
    }
}

void LayoutTest::resultWindow()
{
    FormWindow *w = open(u"Form6"_s);
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(539, 505));
    QCOMPARE(w->windowTitle(), u"Form6"_s);
    // Unlike the start window and the pages, the result window can be resized and has maximize and
    // minimize buttons.
    QVERIFY(w->minimumSize() != w->maximumSize());
    QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);

    auto *label = w->findChild<QLabel *>(u"Label1"_s);
    QCOMPARE(label->text(), u"당신의 성격은 ESTJ형입니다"_s);
    QCOMPARE(label->pos(), QPoint(8, 8));
    // Equal to its size hint, with the width at least the sentence's advance, so no part of the
    // text is clipped.
    QCOMPARE(label->size(), label->sizeHint()); // auto-size: the sentence on one line, whole
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));

    auto *chart = w->findChild<PictureBox *>(u"Picture1"_s);
    QCOMPARE(chart->pixmap().size(), QSize(300, 300));
    // The chart box has a 2 px frame, where the start window's picture has none.
    QCOMPARE(chart->frameWidth(), 2);

    QCOMPARE(w->findChild<QPushButton *>(u"Command1"_s)->text(), u"결과"_s);
    QCOMPARE(w->findChild<QPushButton *>(u"Command2"_s)->text(), u"처음으로"_s);
    QCOMPARE(w->findChild<QPushButton *>(u"Command3"_s)->text(), u"종료(&X)"_s);
    // The walk starts at the chart, so its position in the focus chain comes first.
    QCOMPARE(tabOrder(w, chart),
             (QStringList {u"Picture1"_s, u"Command1"_s, u"Command2"_s, u"Command3"_s}));

    // Enlarging the window moves and scales nothing.
    QList<QRect> before;
    // Only direct children are recorded, in findChildren order. The same list indexes `before`
    // after the resize.
    const auto children = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *c : children)
        before << c->geometry();
    w->resize(900, 800);
    // QTRY_COMPARE waits because the window manager may apply the resize later.
    QTRY_COMPARE(w->size(), QSize(900, 800));
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);
}

void LayoutTest::everyControlHasAnAccessibleName()
{
    // Checks all six windows in turn, hiding each before the next opens.
    for (const QString &name :
         {u"Form1"_s, u"Form2"_s, u"Form3"_s, u"Form4"_s, u"Form5"_s, u"Form6"_s}) {
        FormWindow *w = open(name);
        QVERIFY(w);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w);
        QVERIFY(window);
        QVERIFY2(!window->text(QAccessible::Name).isEmpty(), qPrintable(name));
        for (QWidget *c : w->findChildren<QWidget *>()) {
            // Only labels, buttons and group boxes are required to have a name. Other widget kinds
            // are skipped.
            if (!qobject_cast<QLabel *>(c) && !qobject_cast<QAbstractButton *>(c)
                && !qobject_cast<QGroupBox *>(c))
                continue;
            // Controls hidden within the window are exempt.
            if (!c->isVisibleTo(w))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
            QVERIFY(iface);
            // The failure message names the window and the control, with its array index when it
            // has one.
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(name + u' ' + describe(c)));
        }
        w->hide(); // one main window on screen at a time, as the program shows them
    }
}

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
