// Every picture of every window as the screen's scale wants it. Run once per scale (the test's
// QT_SCALE_FACTOR): at 1 each picture is its 1x file, decoded as it is; at 2 it is the variant
// drawn at twice the size with a device-pixel ratio of 2; at 1.5 that variant brought down to
// the screen's pixels. At every scale the picture and its box keep the 1x logical size. With two
// screens of different scales, a window moved across takes the pictures of its new screen.

#include "engine/TestState.h"
#include "info/InfoWindows.h"
#include "shell/ResultWindow.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"
#include "types/TypeWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

struct Picture
{
    QString control;
    QString resource;
    QSize size; // of the 1x picture, in logical pixels
};

QSize letterSize(QChar letter)
{
    static const QHash<QChar, int> widths {{u'I', 29}, {u'E', 68}, {u'S', 59}, {u'N', 61},
                                           {u'T', 72}, {u'F', 68}, {u'J', 56}, {u'P', 73}};
    return QSize(widths.value(letter), 120);
}

// The pictures a window shows, by control name.
QList<Picture> picturesOf(const QString &window)
{
    if (window == u"Form1")
        return {{u"Picture1"_s, u":/pictures/sunflower.gif"_s, QSize(40, 59)}};
    if (window == u"Form6")
        return {{u"Picture1"_s, u":/pictures/chart.gif"_s, QSize(300, 300)}};
    if (window == u"frmAbout")
        return {{u"picIcon"_s, u":/pictures/tree.gif"_s, QSize(14, 14)}};
    if (window == u"Form7")
        return {{u"Picture1"_s, u":/pictures/form7.jpg"_s, QSize(575, 600)}};
    QList<Picture> letters; // a type window, named by its code
    for (int k = 0; k < 4; ++k) {
        const QChar letter = window.at(k);
        letters.append({u"Picture%1"_s.arg(k + 1), u":/pictures/letter_%1.gif"_s.arg(letter),
                        letterSize(letter)});
    }
    return letters;
}

QString doubleSizeVariant(const QString &resource)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    return resource.left(dot) + u"@2x"_s + resource.mid(dot);
}

QImage pixelsOf(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPictureSuitsTheScreen_data();
    void everyPictureSuitsTheScreen();
    void followsItsWindowToAScreenOfAnotherScale();

private:
    void look(QWidget *window);

    std::optional<ProgramSession> m_session;
    std::optional<DialogScript> m_script;
    qreal m_ratio = 1.0;
};

void PicturesTest::initTestCase()
{
    app::setUp(*qApp);
    m_ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The run is at the scale it was started for, or the checks below would prove nothing.
    if (QGuiApplication::screens().size() == 1)
        QCOMPARE(m_ratio, qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble());
}

void PicturesTest::init()
{
    m_session.emplace();
    m_script.emplace();
    engine::TestState::clear();
}

void PicturesTest::cleanup()
{
    m_script.reset();
    QVERIFY(m_session->closeEverything());
    m_session.reset();
    engine::TestState::clear();
}

void PicturesTest::everyPictureSuitsTheScreen_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"Form1", "Form6", "frmAbout", "Form7"})
        QTest::newRow(name) << QString::fromLatin1(name);
    for (const char *code : {"ISTJ", "ISFJ", "INFJ", "INTJ", "ISTP", "ISFP", "INFP", "INTP", "ESTP",
                             "ESFP", "ENFP", "ENTP", "ESTJ", "ESFJ", "ENFJ", "ENTJ"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void PicturesTest::everyPictureSuitsTheScreen()
{
    QFETCH(QString, window);
    bool looked = false;
    const auto lookAndClose = [&](QWidget *w) {
        look(w);
        looked = true;
        w->close();
    };
    if (window == u"frmAbout" || window == u"Form7") {
        whenModalShows(window, lookAndClose);
        window == u"frmAbout" ? info::showHelpDialog() : info::showPictureWindow();
    } else {
        if (window == u"Form1") {
            m_script->answerInput(u"이름"_s);
            flow::showStartWindow();
        } else if (window == u"Form6") {
            engine::TestState::setFirstLetter('E');
            for (char letter : {'S', 'T', 'J'})
                engine::TestState::appendLetter(letter);
            Forms::show(Forms::load<ResultWindow>());
        } else {
            types::showTypeWindow(window.toStdString());
        }
        FormWindow *shown = form(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        lookAndClose(shown);
    }
    QVERIFY(looked);
}

// A window moved to a screen of another scale takes the pictures that suit that screen. Needs two
// screens of different scales (the offscreen platform's two-screen configuration); with one
// screen there is nothing to move to.
void PicturesTest::followsItsWindowToAScreenOfAnotherScale()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2
        || qFuzzyCompare(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio()))
        QSKIP("needs two screens of different scales");

    types::showTypeWindow("ESTJ");
    FormWindow *window = form(u"ESTJ"_s);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto *letter = window->findChild<QLabel *>(u"Picture1"_s);
    for (QScreen *screen : {screens[1], screens[0], screens[1]}) {
        window->move(screen->geometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(window->screen(), screen);
        QTRY_COMPARE(letter->pixmap().devicePixelRatio(), screen->devicePixelRatio());
        QCOMPARE(letter->pixmap().deviceIndependentSize().toSize(), QSize(68, 120));
        QCOMPARE(letter->contentsRect().size(), QSize(68, 120));
    }
}

void PicturesTest::look(QWidget *window)
{
    // Every label that shows a picture is one of the window's pictures, and all of them show.
    QStringList shown;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            shown << label->objectName();
    QStringList expected;
    const QList<Picture> pictures = picturesOf(window->objectName());
    for (const Picture &p : pictures)
        expected << p.control;
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);

    for (const Picture &p : pictures) {
        const auto *box = window->findChild<QLabel *>(p.control);
        const QPixmap pixmap = box->pixmap();
        const QString where = window->objectName() + u'.' + p.control;
        QVERIFY2(qFuzzyCompare(pixmap.devicePixelRatio(), m_ratio), qPrintable(where));
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), p.size);
        QCOMPARE(box->contentsRect().size(), p.size);
        QCOMPARE(pixmap.size(), (QSizeF(p.size) * m_ratio).toSize());
        // Only the file the screen needs was decoded, as it is: the 1x picture at scale 1, the
        // variant drawn at twice the size at scale 2 (not the 1x picture enlarged).
        if (m_ratio == 1.0)
            QVERIFY2(pixelsOf(pixmap.toImage()) == pixelsOf(QImage(p.resource)), qPrintable(where));
        if (m_ratio == 2.0)
            QVERIFY2(pixelsOf(pixmap.toImage()) == pixelsOf(QImage(doubleSizeVariant(p.resource))),
                     qPrintable(where));
    }
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
