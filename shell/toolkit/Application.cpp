#include "shell/toolkit/Application.h"

#include "shell/toolkit/WindowManagerChange.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace toolkit::app {

namespace {

// Hangul faces that stand in for the two named Korean system fonts, nearest style first. The
// Baekmuk faces are small single-face files, which keeps font set-up cheap at start-up.
const QStringList &dotumStandIns()
{
    static const QStringList families {u"Dotum"_s, u"Baekmuk Dotum"_s, u"UnDotum"_s,
                                       u"NanumGothic"_s};
    return families;
}

const QStringList &gulimStandIns()
{
    static const QStringList families {u"Gulim"_s, u"Baekmuk Gulim"_s, u"NanumGothic"_s,
                                       u"Baekmuk Dotum"_s};
    return families;
}

// The nearest of `families` that is installed; all of them when none is, so that the font matcher
// still finds the closest face. Naming the one installed face alone matters for start-up time:
// for a missing family, and for every name after the first, the matcher asks fontconfig for a
// sorted list of substitutes, a search through every font on the machine. Glyphs the face lacks
// still come from fontconfig's fallbacks, looked up when they are first needed.
QStringList nearestInstalled(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    return families;
}

// Qt's own words (a text box's context menu, a scroll bar's menu) in Korean, like every other
// word on screen, whatever language the desktop speaks. Where the translations are not installed
// those words stay in English; nothing else depends on them.
void installToolkitTranslation(QApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(u"qtbase_ko"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString version()
{
    return u"" VELKOR_VERSION ""_s;
}

QString title()
{
    return u"Velkor1"_s;
}

void setUp(QApplication &application)
{
    // No application display name: on X11 Qt appends it to every window title, and each window
    // must show its own caption alone ("…님의 MBTI검사", "Form6", …).
    QApplication::setApplicationName(title());
    QApplication::setApplicationVersion(version());
    QApplication::setQuitOnLastWindowClosed(false);

    // Every window shows the application icon, and the desktop learns the name of the program's
    // menu entry, by which it matches the windows to the entry and its icon.
    QGuiApplication::setDesktopFileName(u"" VELKOR_APP_ID ""_s);
    QApplication::setWindowIcon(windowIcon());

    installToolkitTranslation(application);

    QFont::insertSubstitutions(u"돋움"_s, dotumStandIns());
    QFont::insertSubstitutions(u"굴림"_s, gulimStandIns());

    // Message and input boxes take the application font; the windows hold their own, which a
    // platform theme that sets the application font later cannot replace (see windowFont()).
    application.setFont(windowFont());

    refocusModalWindowOnWindowManagerChange(application);
}

QIcon windowIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(u":/icon/%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

QFont koreanFont(const QString &family, qreal pointSize)
{
    QFont font;
    font.setFamilies(nearestInstalled(QStringList {family}
                                      + (family == u"돋움"_s ? dotumStandIns() : gulimStandIns())));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Points would grow with the screen's DPI where Qt does not scale the whole window (a
    // desktop at 144 dpi with scaling off), while every control keeps its size in pixels.
    font.setPixelSize(qRound(pointSize * 96 / 72));
    // A widget takes from its parent or from the application font whatever its own font leaves
    // unset, such as a style name ("Bold") or a hinting preference from a platform theme.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QFont windowFont()
{
    // Every window uses the platform's user-interface font, which must show Hangul: the
    // Gulim-style face at 9 points, as Korean desktops of this kind use. The fixed layouts are
    // measured for it, so a window holds it as its own font rather than taking the application
    // font, which a platform theme or a desktop may set to anything at any time.
    static const QFont font = koreanFont(u"굴림"_s, 9);
    return font;
}

} // namespace toolkit::app
