// Hostile names typed into the real name prompt, in process: the text reaches the box as an
// input method commits it, so that also what no X keyboard or clipboard can carry, a lone
// surrogate, gets there. The caption holds the name whole, UTF-16 unit for unit, and the program
// goes on.

#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

class HostileNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::setUp(*qApp); }
    void init() { m_session.emplace(); }
    void cleanup()
    {
        QVERIFY(m_session->closeEverything());
        m_session.reset();
    }

    void nameIsHeldWhole_data();
    void nameIsHeldWhole();

private:
    std::optional<ProgramSession> m_session;
};

void HostileNamesTest::nameIsHeldWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("ten thousand characters") << u"가나다라마바사아자차"_s.repeated(1000);
    QTest::newRow("control characters and line breaks") << u"탭\t종\a벨\r\n줄\n바꿈\x1b끝\x7f"_s;
    QTest::newRow("right to left") << u"שלום 홍길동 مرحبا"_s;
    QTest::newRow("outside the basic plane") << u"😀👍🏽𝄞𠜎🀄"_s;
    QTest::newRow("lone high surrogate") << u"가"_s + QChar(0xD800) + u"나"_s;
    QTest::newRow("lone low surrogate at the end") << u"끝"_s + QChar(0xDC00);
    QTest::newRow("placeholders and ampersands") << u"%1 & %2 &&X <b>굵게</b>"_s;
}

void HostileNamesTest::nameIsHeldWhole()
{
    QFETCH(QString, name);
    QString inBox;
    whenModalShows(QString(), [&name, &inBox](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        auto *edit = box->findChild<QLineEdit *>();
        QVERIFY(edit);
        typeAsInputMethod(edit, name);
        inBox = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Forms::runHandler([] { flow::showStartWindow(); });

    QCOMPARE(inBox, name);
    FormWindow *form1 = Forms::find(u"Form1"_s);
    QVERIFY(form1);
    QCOMPARE(form1->windowTitle(), name + u"님의 MBTI검사"_s);

    // The program goes on: the questionnaire opens as usual.
    QTest::mouseClick(form1->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    QVERIFY(Forms::find(u"Form2"_s));
    QVERIFY(!m_session->ended);
}

QTEST_MAIN(HostileNamesTest)
#include "tst_hostile_names.moc"
