// What every window looks like on a desktop that is not the one the layouts were measured on: a
// platform theme that sets its own application font after start-up and a dark palette. The
// statements stay clear of their frames' lines, every caption shows whole, the menu bar shows all
// its menus, and every text keeps its contrast. The same run is repeated under other scales, DPI
// settings and platform themes (see CMakeLists.txt).

#include "engine/TestState.h"
#include "info/InfoWindows.h"
#include "shell/QuestionPage.h"
#include "shell/ResultWindow.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"
#include "types/TypeWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

const QStringList kWindows {u"Form1"_s,     u"Form2"_s,  u"Form3"_s, u"Form4"_s,
                            u"Form5"_s,     u"Form6"_s,  u"ENFP"_s,  u"frmAbout"_s,
                            u"frmAbout1"_s, u"Ver_Up"_s, u"Form7"_s};

QString describe(const QWidget *w)
{
    const QVariant index = w->property("index");
    return index.isValid() ? u"%1(%2)"_s.arg(w->objectName()).arg(index.toInt()) : w->objectName();
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor &colour)
{
    auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour behind a control that paints no background of its own: that of the nearest widget
// that does, the window at the latest.
QColor faceBehind(const QWidget *w)
{
    const QWidget *painter = w;
    while (!painter->isWindow() && !painter->autoFillBackground())
        painter = painter->parentWidget();
    return painter->palette().color(painter->backgroundRole());
}

// The statement's text and the face it is drawn on, for every control that shows text.
std::optional<std::pair<QColor, QColor>> textAndFace(const QWidget *w)
{
    if (auto *box = qobject_cast<const QPlainTextEdit *>(w)) {
        const QWidget *viewport = box->viewport();
        return std::pair(viewport->palette().color(QPalette::Text),
                         viewport->palette().color(viewport->backgroundRole()));
    }
    if (qobject_cast<const QPushButton *>(w))
        return std::pair(w->palette().color(QPalette::ButtonText),
                         w->palette().color(QPalette::Button));
    if (auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty())
        return std::pair(w->palette().color(w->foregroundRole()), faceBehind(w));
    if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QGroupBox *>(w))
        return std::pair(w->palette().color(w->foregroundRole()), faceBehind(w));
    return std::nullopt;
}

// Why `w`'s caption does not show whole in its rectangle, or an empty string when it does.
QString clippedCaption(const QWidget *w)
{
    const QFontMetrics metrics = w->fontMetrics();
    auto needs = [&](QRect room, const QString &text) {
        const QRect needed = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, text);
        return needed.width() <= room.width() && needed.height() <= room.height()
            ? QString()
            : u"\"%1\" needs %2x%3 in %4x%5"_s.arg(text)
                  .arg(needed.width())
                  .arg(needed.height())
                  .arg(room.width())
                  .arg(room.height());
    };
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return QString();
        if (label->wordWrap())
            return needs(label->contentsRect(), label->text());
        return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width()
                && metrics.height() <= label->contentsRect().height()
            ? QString()
            : u"\"%1\" does not fit on its line"_s.arg(label->text());
    }
    if (auto *option = qobject_cast<const QRadioButton *>(w)) {
        // Two lines of the shipped font overfill the button by a pixel above and below; the
        // glyphs' own leading keeps that free of ink.
        const int room = option->width() - 20;
        return needs(QRect(0, -1, room, option->height() + 2), option->text());
    }
    if (auto *button = qobject_cast<const QPushButton *>(w)) {
        const QRect room = button->rect().adjusted(3, 3, -3, -3);
        if (qobject_cast<const WrappingButton *>(w))
            return needs(room, button->text());
        const QRect needed
            = metrics.boundingRect(room, Qt::TextSingleLine | Qt::TextShowMnemonic, button->text());
        return needed.width() <= room.width() && needed.height() <= room.height()
            ? QString()
            : u"\"%1\" does not fit on its line"_s.arg(button->text());
    }
    if (auto *frame = qobject_cast<const QGroupBox *>(w))
        return metrics.horizontalAdvance(frame->title()) <= frame->width() / 2
            ? QString()
            : u"\"%1\" is wider than its frame allows"_s.arg(frame->title());
    return QString();
}

// Rows (or columns) of `image` that a border line crosses: more than half their pixels differ
// from the background.
QList<int> lineRows(const QImage &image, QRgb background, bool columns)
{
    QList<int> lines;
    const int count = columns ? image.width() : image.height();
    const int length = columns ? image.height() : image.width();
    for (int i = 0; i < count; ++i) {
        int marked = 0;
        for (int j = 0; j < length; ++j)
            marked += (columns ? image.pixel(i, j) : image.pixel(j, i)) != background;
        if (2 * marked > length)
            lines << i;
    }
    return lines;
}

QRgb mostCommon(const QImage &image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

} // namespace

class AppearanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statementsStayClearOfFrameLines();
    void windowsHoldTheirFonts_data() { windowTable(); }
    void windowsHoldTheirFonts();
    void menuBarShowsEveryMenu();
    void textsKeepTheirContrast_data() { windowTable(); }
    void textsKeepTheirContrast();
    void textBoxMenusSpeakKorean_data();
    void textBoxMenusSpeakKorean();

private:
    void windowTable();
    // Opens the window `name` the way the program does, runs `look` on it while it is on screen,
    // then takes it off the screen.
    void lookAt(const QString &name, const std::function<void(QWidget *)> &look);

    std::optional<ProgramSession> m_session;
    std::optional<DialogScript> m_script;
};

void AppearanceTest::initTestCase()
{
    app::setUp(*qApp);
    // What a platform theme does once the program has set itself up (qt6ct sets the application
    // font from its settings as soon as the event loop runs): a desktop font of GNOME's kind and,
    // unless the run brings a dark theme of its own, a dark palette.
    QApplication::setFont(QFont(u"Cantarell"_s, 11));
    if (QApplication::palette().color(QPalette::Window).lightness() > 128)
        QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
}

void AppearanceTest::init()
{
    m_session.emplace();
    m_script.emplace();
    engine::TestState::clear();
}

void AppearanceTest::cleanup()
{
    m_script.reset();
    QVERIFY(m_session->closeEverything());
    m_session.reset();
    engine::TestState::clear();
}

void AppearanceTest::windowTable()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : kWindows)
        QTest::newRow(qPrintable(name)) << name;
}

void AppearanceTest::lookAt(const QString &name, const std::function<void(QWidget *)> &look)
{
    const std::map<QString, void (*)()> modal {
        {u"frmAbout"_s, info::showHelpDialog},
        {u"frmAbout1"_s, info::showDeveloperDialog},
        {u"Ver_Up"_s, info::showVersionHistory},
        {u"Form7"_s, info::showPictureWindow},
    };
    if (const auto open = modal.find(name); open != modal.end()) {
        bool ran = false;
        whenModalShows(name, [&ran, &look](QWidget *w) {
            ran = true;
            look(w);
            w->close();
        });
        Forms::runHandler(open->second);
        QVERIFY2(ran, qPrintable(name + u" did not open"_s));
        return;
    }
    Forms::runHandler([name, this] {
        if (name == u"Form1") {
            m_script->answerInput(u"이름"_s);
            flow::showStartWindow();
        } else if (name == u"Form6") {
            engine::TestState::setFirstLetter('E');
            for (char letter : {'S', 'T', 'J'})
                engine::TestState::appendLetter(letter);
            Forms::show(Forms::load<ResultWindow>());
        } else if (name.startsWith(u"Form")) {
            Forms::show(Forms::load<QuestionPage>(name.mid(4).toInt() - 1));
        } else {
            types::showTypeWindow(name.toStdString());
        }
    });
    FormWindow *w = form(name);
    QVERIFY2(w, qPrintable(name + u" did not open"_s));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    look(w);
    // Off the screen again, so that the next main window opened here is the only one on it.
    w->hide();
}

// Each frame is drawn with and without its two statements; whatever the statements add must keep
// a pixel's distance from every border line the frame draws.
void AppearanceTest::statementsStayClearOfFrameLines()
{
    for (int page = 2; page <= 5; ++page) {
        lookAt(u"Form%1"_s.arg(page), [](QWidget *w) {
            for (int k = 0; k < 10; ++k) {
                auto *frame = findArrayItem<QGroupBox>(w, u"Frame1"_s, k);
                QVERIFY(frame);
                QRadioButton *options[]
                    = {findArrayItem<QRadioButton>(frame, u"Option1"_s, 2 * k),
                       findArrayItem<QRadioButton>(frame, u"Option1"_s, 2 * k + 1)};
                const QImage drawn = frame->grab().toImage();
                QStringList statements;
                for (QRadioButton *option : options) {
                    statements << option->text();
                    option->setText(QString());
                }
                const QImage bare = frame->grab().toImage();
                for (int i = 0; i < 2; ++i)
                    options[i]->setText(statements[i]);

                const QRgb background = mostCommon(bare);
                const QList<int> rows = lineRows(bare, background, false);
                const QList<int> columns = lineRows(bare, background, true);
                const QString where = u"%1 Frame1(%2)"_s.arg(w->objectName()).arg(k);
                QVERIFY2(rows.size() >= 2 && columns.size() >= 2,
                         qPrintable(where + u": no border lines found"_s));
                auto nearLine = [](const QList<int> &lines, int at) {
                    return std::any_of(lines.begin(), lines.end(),
                                       [at](int line) { return std::abs(line - at) <= 1; });
                };
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (drawn.pixel(x, y) != bare.pixel(x, y))
                            QVERIFY2(
                                !nearLine(rows, y) && !nearLine(columns, x),
                                qPrintable(u"%1: a statement touches a line at %2,%3"_s.arg(where)
                                               .arg(x)
                                               .arg(y)));
            }
        });
    }
}

void AppearanceTest::windowsHoldTheirFonts()
{
    QFETCH(QString, window);
    lookAt(window, [](QWidget *w) {
        QStringList clipped;
        for (const QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(w))
                continue;
            if (const QString why = clippedCaption(c); !why.isEmpty())
                clipped << describe(c) + u": "_s + why;
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"; "_s)));

        // Whatever the application font became, the controls keep the window font in pixels.
        QCOMPARE(QFontInfo(w->font()).pixelSize(), 12);
        QCOMPARE(w->font().family(), app::windowFont().family());
    });
}

void AppearanceTest::menuBarShowsEveryMenu()
{
    lookAt(u"Form1"_s, [](QWidget *w) {
        auto *menuBar = w->findChild<QMenuBar *>();
        QVERIFY(menuBar);
        QWidget *client = w->findChild<QWidget *>(u"ClientArea"_s);
        auto everyMenuShows = [menuBar, client, w] {
            for (QAction *action : menuBar->actions()) {
                const QRect at = menuBar->actionGeometry(action);
                if (at.isEmpty() || !menuBar->rect().contains(at))
                    return false;
            }
            auto *extension = menuBar->findChild<QToolButton *>(u"qt_menubar_ext_button"_s);
            return (!extension || !extension->isVisible())
                && menuBar->geometry().bottom() + 1 == client->y()
                && client->size() == QSize(558, 417)
                && w->height() == client->geometry().bottom() + 1;
        };
        QVERIFY(everyMenuShows());
        // The menu bar's height is not measured once: a font that changes later (the user picks
        // another in the desktop's settings) gets the height it needs, and the window follows.
        QFont larger = w->font();
        larger.setPixelSize(2 * larger.pixelSize());
        menuBar->setFont(larger);
        QTRY_VERIFY(everyMenuShows());
    });
}

void AppearanceTest::textsKeepTheirContrast()
{
    QFETCH(QString, window);
    lookAt(window, [](QWidget *w) {
        QStringList faint;
        for (const QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(w))
                continue;
            const auto colours = textAndFace(c);
            if (!colours)
                continue;
            const double ratio = contrast(colours->first, colours->second);
            if (ratio < 4.5)
                faint << u"%1 %2 on %3 (%4:1)"_s
                             .arg(describe(c), colours->first.name(), colours->second.name())
                             .arg(ratio, 0, 'f', 1);
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u"; "_s)));
    });
}

void AppearanceTest::textBoxMenusSpeakKorean_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"ENFP", "frmAbout", "Ver_Up"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The menu a right click opens on a text box comes from Qt, in Qt's words: Korean ones too.
void AppearanceTest::textBoxMenusSpeakKorean()
{
    QFETCH(QString, window);
    lookAt(window, [](QWidget *w) {
        const auto boxes = w->findChildren<QPlainTextEdit *>();
        QVERIFY(!boxes.isEmpty());
        for (QPlainTextEdit *box : boxes) {
            const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
            QStringList english;
            for (const QAction *action : menu->actions()) {
                const QString text = action->text();
                if (!action->isSeparator() && std::none_of(text.begin(), text.end(), [](QChar c) {
                        return c >= u'가' && c <= u'힣';
                    }))
                    english << text;
            }
            QVERIFY2(!menu->actions().isEmpty() && english.isEmpty(),
                     qPrintable(u"%1: %2"_s.arg(describe(box), english.join(u", "_s))));
        }
    });
}

QTEST_MAIN(AppearanceTest)
#include "tst_appearance.moc"
