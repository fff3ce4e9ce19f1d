// The application icon on the windows: every window of the program, the boxes included, shows
// the icon that the package installs into the icon theme.

#include "info/Form7.h"
#include "info/Ver_Up.h"
#include "info/frmAbout.h"
#include "info/frmAbout1.h"
#include "shell/Form1.h"
#include "shell/Form6.h"
#include "shell/PageForm.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Dialogs.h"
#include "tests/support/DialogScript.h"
#include "types/TypeDescriptions.h"
#include "types/TypeWindow.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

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
            return Forms::load<Form1>(u"Form1"_s, [] { return new Form1; });
        });
        for (int ordinal = 1; ordinal <= 4; ++ordinal)
            QTest::addRow("page %d", ordinal) << std::function<QWidget *()>([ordinal] {
                return Forms::load<PageForm>(PageForm::windowName(ordinal),
                                             [ordinal] { return new PageForm(ordinal); });
            });
        QTest::addRow("Form6") << std::function<QWidget *()>(
            [] { return Forms::load<Form6>(u"Form6"_s, [] { return new Form6; }); });
        for (const auto &description : types::typeDescriptions())
            QTest::addRow("%s", description.code.data())
                << std::function<QWidget *()>([&description] {
                       return Forms::load<types::TypeWindow>(app::text(description.code), [&] {
                           return new types::TypeWindow(description);
                       });
                   });
        QTest::addRow("frmAbout") << std::function<QWidget *()>(
            [] { return Forms::load<frmAbout>(u"frmAbout"_s, [] { return new frmAbout; }); });
        QTest::addRow("frmAbout1") << std::function<QWidget *()>(
            [] { return Forms::load<frmAbout1>(u"frmAbout1"_s, [] { return new frmAbout1; }); });
        QTest::addRow("Form7") << std::function<QWidget *()>(
            [] { return Forms::load<Form7>(u"Form7"_s, [] { return new Form7; }); });
        QTest::addRow("Ver_Up") << std::function<QWidget *()>(
            [] { return Forms::load<Ver_Up>(u"Ver_Up"_s, [] { return new Ver_Up; }); });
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
