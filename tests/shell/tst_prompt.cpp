// The name prompt as the program builds it, which takes shortcuts for a quick start: it must look
// exactly like the same dialog built the plain Qt way, under icon themes with and without
// pictures of their own for its buttons; and a name typed into it in any script must be drawn,
// with no glyph missing, from the first key on.

#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"

#include <QDir>
#include <QGlyphRun>
#include <QIcon>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

constexpr QRgb kThemePicture = 0xffff00ff; // a colour no built-in picture has

// The prompt as it was first built, the plain Qt way: every Qt default left as it is.
QImage plainPrompt()
{
    QInputDialog box;
    box.setWindowTitle(u"이름입력"_s);
    box.setLabelText(u"이름을 입력하세요"_s);
    box.setTextValue(u"이름"_s);
    box.setOkButtonText(u"확인"_s);
    box.setCancelButtonText(u"취소"_s);
    box.setInputMode(QInputDialog::TextInput);
    box.show();
    box.activateWindow();
    if (!QTest::qWaitForWindowActive(&box))
        return {};
    return box.grab().toImage();
}

bool contains(const QImage &image, QRgb colour)
{
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) == colour)
                return true;
    return false;
}

// An icon theme folder: `name`/index.theme with one folder of 16-pixel action pictures, holding
// a plain square of kThemePicture for each of `pictures`.
void makeTheme(const QString &root, const QString &name, const QString &inherits,
               const QStringList &pictures)
{
    const QString folder = root + u'/' + name + u"/16x16/actions"_s;
    QVERIFY(QDir().mkpath(folder));
    QFile index(root + u'/' + name + u"/index.theme"_s);
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8() + "\n");
    if (!inherits.isEmpty())
        index.write("Inherits=" + inherits.toUtf8() + "\n");
    index.write("Directories=16x16/actions\n\n[16x16/actions]\nSize=16\nContext=Actions\n"
                "Type=Fixed\n");
    index.close();
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(kThemePicture);
    for (const QString &picture : pictures)
        QVERIFY(square.save(folder + u'/' + picture + u".png"_s));
    // Something unrelated beside them, as an application's icon would be.
    QVERIFY(square.save(folder + u"/some-application.png"_s));
}

} // namespace

class PromptTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::setUp(*qApp);
        // A steady text cursor, so that two grabs of the same box are the same.
        QApplication::setCursorFlashTime(0);
        m_searchPaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
        m_fallbackThemeName = QIcon::fallbackThemeName();
    }
    void init() { m_session.emplace(); }
    void cleanup()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setFallbackThemeName(m_fallbackThemeName);
        QIcon::setThemeName(m_themeName);
        QVERIFY(m_session->closeEverything());
        m_session.reset();
    }

    void namesInEveryScriptAreDrawn_data();
    void namesInEveryScriptAreDrawn();
    void looksLikeThePlainDialog_data();
    void looksLikeThePlainDialog();

private:
    std::optional<ProgramSession> m_session;
    QStringList m_searchPaths;
    QString m_themeName;
    QString m_fallbackThemeName;
};

void PromptTest::namesInEveryScriptAreDrawn_data()
{
    QTest::addColumn<QString>("name");
    // The first row is the first text this process draws in the prompt.
    QTest::newRow("Hangul") << u"홍길동"_s;
    QTest::newRow("Latin") << u"Zoë Müller"_s;
    QTest::newRow("Hebrew") << u"שָׁלוֹם"_s;
    QTest::newRow("Georgian") << u"ნინო"_s;
    QTest::newRow("emoji") << u"😀👍🏽"_s;
    QTest::newRow("all at once") << u"김 Zoë שלום ნინო 😀"_s;
}

void PromptTest::namesInEveryScriptAreDrawn()
{
    QFETCH(QString, name);
    QList<quint32> glyphs;
    QString inBox;
    whenModalShows(QString(), [&](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>();
        QVERIFY(edit);
        typeAsInputMethod(edit, name);
        inBox = edit->text();
        // The box lays its text out with its font and Qt's fallbacks for what the font lacks,
        // as this layout does; a glyph of index 0 is the font's box for a missing character.
        QTextLayout layout(inBox, edit->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += run.glyphIndexes();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Forms::runHandler([] { flow::showStartWindow(); });

    QCOMPARE(inBox, name);
    QVERIFY(!glyphs.isEmpty());
    QVERIFY2(!glyphs.contains(0u), "a character is drawn as the missing-glyph box");
}

void PromptTest::looksLikeThePlainDialog_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("inherits");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<bool>("themePictureShown");
    // No desktop theme: the fallback theme alone, without and with pictures for the buttons.
    QTest::newRow("fallback theme without button pictures")
        << u"hicolor"_s << QString() << QStringList() << false;
    QTest::newRow("fallback theme with an OK picture")
        << u"hicolor"_s << QString() << QStringList {u"dialog-ok"_s} << true;
    QTest::newRow("fallback theme with a shorter name's picture")
        << u"hicolor"_s << QString() << QStringList {u"process"_s} << true;
    // A desktop theme of its own, which inherits the fallback theme.
    QTest::newRow("desktop theme with a Cancel picture")
        << u"velkor-test"_s << u"hicolor"_s << QStringList {u"dialog-cancel"_s} << true;
    // The icon themes this machine has, as the platform names them.
    QTest::newRow("this machine's themes") << QString() << QString() << QStringList() << false;
}

void PromptTest::looksLikeThePlainDialog()
{
    QFETCH(QString, theme);
    QFETCH(QString, inherits);
    QFETCH(QStringList, pictures);
    QFETCH(bool, themePictureShown);

    QTemporaryDir root;
    if (!theme.isEmpty()) {
        QVERIFY(root.isValid());
        makeTheme(root.path(), u"hicolor"_s, QString(),
                  theme == u"hicolor" ? pictures : QStringList());
        if (theme != u"hicolor")
            makeTheme(root.path(), theme, inherits, pictures);
        QIcon::setThemeSearchPaths({root.path()});
        QIcon::setFallbackThemeName(u"hicolor"_s);
        QIcon::setThemeName(theme);
    }

    const QImage plain = plainPrompt();
    QImage program;
    whenModalShows(QString(), [&](QWidget *modal) {
        modal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(modal));
        program = modal->grab().toImage();
        QTest::keyClick(modal->findChild<QLineEdit *>(), Qt::Key_Return);
    });
    Forms::runHandler([] { flow::showStartWindow(); });

    QVERIFY(!program.isNull());
    QVERIFY(!plain.isNull());
    // Where the style draws no pictures on dialog buttons, the themes are never asked.
    QVERIFY2(qApp->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons),
             "the buttons show no pictures here: run in an X server");
    QCOMPARE(program.size(), plain.size());
    if (program.convertToFormat(QImage::Format_ARGB32)
        != plain.convertToFormat(QImage::Format_ARGB32)) {
        program.save(QDir::temp().filePath(u"prompt-program.png"_s));
        plain.save(QDir::temp().filePath(u"prompt-plain.png"_s));
        QFAIL("the prompt differs from the plain dialog (both saved in the temporary folder)");
    }
    if (!theme.isEmpty())
        QCOMPARE(contains(program, kThemePicture), themePictureShown);
}

QTEST_MAIN(PromptTest)
#include "tst_prompt.moc"
