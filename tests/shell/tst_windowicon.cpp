// The application icon on the windows: every window of the program, the boxes included, shows
// the icon that the package installs into the icon theme.

#include "info/DeveloperDialog.h"
#include "info/HelpDialog.h"
#include "info/PhotoWindow.h"
#include "info/VersionHistoryWindow.h"
#include "shell/QuestionPage.h"
#include "shell/ResultWindow.h"
#include "shell/StartWindow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Dialogs.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"
#include "types/TypeDescriptions.h"
#include "types/TypeWindow.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// The same picture: same size and the same colour in every pixel. (Pixmaps keep their colours
// premultiplied by alpha, so both are compared that way.)
bool samePicture(const QImage &a, const QImage &b)
{
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class WindowIconTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::setUp(*qApp); }

    void cleanup()
    {
        QVERIFY(m_session.closeEverything());
        Forms::startSession([this] { m_session.ended = true; });
    }

    // The icon of the windows is the one installed for the menu entry, in the sizes that title
    // bars and task switchers ask for.
    void iconIsTheInstalledOne_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64})
            QTest::addRow("%d px", size) << size;
    }

    void iconIsTheInstalledOne()
    {
        QFETCH(int, size);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage installed(u"%1/packaging/icons/%2x%2/%3.png"_s.arg(
            QStringLiteral(VELKOR_SOURCE_DIR), QString::number(size),
            QStringLiteral(VELKOR_APP_ID)));
        QVERIFY2(!installed.isNull(), "the icon-theme picture is missing");
        QVERIFY(samePicture(icon.pixmap(QSize(size, size)).toImage(), installed));
    }

    void desktopFileNameIsTheMenuEntry()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VELKOR_APP_ID));
    }

    // Each window of the program shows the application icon; none sets one of its own.
    void everyWindowShowsIt_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("open");
        QTest::addRow("Form1") << std::function<QWidget *()>([] {
            DialogScript boxes;
            boxes.answerInput(u"이름"_s);
            return Forms::load<StartWindow>();
        });
        for (int ordinal = 1; ordinal <= 4; ++ordinal)
            QTest::addRow("page %d", ordinal) << std::function<QWidget *()>(
                [ordinal] { return Forms::load<QuestionPage>(ordinal); });
        QTest::addRow("Form6") << std::function<QWidget *()>(
            [] { return Forms::load<ResultWindow>(); });
        for (const auto &description : types::typeDescriptions())
            QTest::addRow("%s", description.code.data()) << std::function<QWidget *()>(
                [&description] { return Forms::load<types::TypeWindow>(description); });
        QTest::addRow("frmAbout") << std::function<QWidget *()>(
            [] { return Forms::load<info::HelpDialog>(); });
        QTest::addRow("frmAbout1")
            << std::function<QWidget *()>([] { return Forms::load<info::DeveloperDialog>(); });
        QTest::addRow("Form7") << std::function<QWidget *()>(
            [] { return Forms::load<info::PhotoWindow>(); });
        QTest::addRow("Ver_Up") << std::function<QWidget *()>(
            [] { return Forms::load<info::VersionHistoryWindow>(); });
    }

    void everyWindowShowsIt()
    {
        QFETCH(std::function<QWidget *()>, open);
        QWidget *window = open();
        QVERIFY(window);
        QVERIFY(!window->testAttribute(Qt::WA_SetWindowIcon));
        QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    // The name prompt and the message box, shown for real, show it as well.
    void boxesShowIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<void()>>("open");
        QTest::addRow("input box") << u"InputBox"_s << std::function<void()>([] {
            inputBox(u"이름을 입력하세요"_s, u"이름입력"_s, u"이름"_s);
        });
        QTest::addRow("message box")
            << u"MessageBox"_s
            << std::function<void()>([] { messageBox(u"두번째는 S형입니다."_s); });
    }

    void boxesShowIt()
    {
        QFETCH(QString, name);
        QFETCH(std::function<void()>, open);
        bool shown = false;
        whenModalShows(name, [&shown](QWidget *box) {
            shown = true;
            const auto key = box->windowIcon().cacheKey();
            const bool ownIcon = box->testAttribute(Qt::WA_SetWindowIcon);
            box->close();
            QVERIFY(!ownIcon);
            QCOMPARE(key, QApplication::windowIcon().cacheKey());
        });
        open();
        QVERIFY(shown);
    }

private:
    ProgramSession m_session;
};

QTEST_MAIN(WindowIconTest)
#include "tst_windowicon.moc"
