// Every text the program shows in a box shows whole at the program's own font (the Gulim-style
// face at 9 points, 12 px): measured on the real windows, one row per box.
//
// - Text1 and Text2 of the type windows wrap at their width and have no scroll bar, so whatever
//   does not fit is hidden below the bottom edge with nothing to show it is there: every line that
//   holds text must lie inside the box. Only the empty line after the final line break, where the
//   caret can go, may be hidden.
// - Text3 and Text4 do not wrap: every line must fit the box's width, so that nothing is left to
//   reach by scrolling sideways.
// - The help text is wrapped by hand and the box wraps again what is too wide, leaving stray
//   pieces of words: every stored line must fit the box's width and stay one line.

#include "info/InfoWindows.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Utf8.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ProgramSession.h"
#include "types/TypeDescriptions.h"
#include "types/TypeWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <QtTest>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

enum class Fit {
    Height, // wraps at the box's width; every line of text inside the box
    Width, // no wrap; every line within the box's width
    HandWrapped, // wraps at the box's width; every stored line within it, so none wraps again
};

// The part of `box`'s document that does not show without scrolling, one entry per offending line
// with its size; empty when everything shows.
QStringList hiddenParts(QPlainTextEdit *box, Fit fit)
{
    QStringList hidden;
    const QRect viewport = box->viewport()->rect();
    const qreal margin = box->document()->documentMargin();
    QTextBlock lastWithText;
    for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            lastWithText = block;
        // The box lays out only the lines it shows; lay out the others for measuring too.
        box->document()->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const qreal width = margin + layout->lineAt(i).naturalTextWidth() + margin;
            if (fit != Fit::Height && width > viewport.width())
                hidden << u"line %1 is %2 px wide in %3 px: \"%4\""_s.arg(block.blockNumber() + 1)
                              .arg(width)
                              .arg(viewport.width())
                              .arg(block.text());
        }
        if (fit == Fit::HandWrapped && layout->lineCount() > 1)
            hidden << u"line %1 wraps into %2 lines: \"%3\""_s.arg(block.blockNumber() + 1)
                          .arg(layout->lineCount())
                          .arg(block.text());
    }
    if (fit == Fit::Height && lastWithText.isValid()) {
        // The caret at the end of the text stands in the last line of text, in the box's view.
        QTextCursor end(lastWithText);
        end.movePosition(QTextCursor::EndOfBlock);
        const int bottom = box->cursorRect(end).bottom() + 1 + qCeil(margin);
        if (bottom > viewport.height())
            hidden << u"the text ends %1 px down a box that shows %2 px, in %3 lines of %4 px"_s
                          .arg(bottom)
                          .arg(viewport.height())
                          .arg(box->document()->lineCount() - 1)
                          .arg(box->cursorRect(end).height());
    }
    return hidden;
}

} // namespace

class TextsFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textShowsWhole_data();
    void textShowsWhole();

private:
    std::optional<ProgramSession> m_session;
};

void TextsFitTest::initTestCase()
{
    app::setUp(*qApp);
}

void TextsFitTest::init()
{
    m_session.emplace();
}

void TextsFitTest::cleanup()
{
    QVERIFY(m_session->closeEverything());
    m_session.reset();
}

void TextsFitTest::textShowsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<Fit>("fit");
    for (const types::TypeDescription &d : types::typeDescriptions()) {
        const QString code = toolkit::fromUtf8(d.code);
        const std::pair<const char *, Fit> boxes[] = {{"Text1", Fit::Height},
                                                      {"Text2", Fit::Height},
                                                      {"Text3", Fit::Width},
                                                      {"Text4", Fit::Width}};
        for (const auto &[box, fit] : boxes)
            QTest::addRow("%s %s", std::string(d.code).c_str(), box)
                << code << QString::fromLatin1(box) << fit;
    }
    QTest::newRow("help Text1") << u"help"_s << u"Text1"_s << Fit::HandWrapped;
}

void TextsFitTest::textShowsWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(Fit, fit);

    // What does not show, or why it could not be measured; empty when the whole text shows.
    const auto measure = [&](QWidget *w) -> QStringList {
        auto *text = w->findChild<QPlainTextEdit *>(box);
        if (!text)
            return {box + u" is missing"_s};
        if (!QTest::qWaitForWindowExposed(w))
            return {w->objectName() + u" was not shown"_s};
        // The texts are written for this face at this size; measured in another, they prove
        // nothing.
        const QFontInfo font(text->font());
        if (font.family() != u"Baekmuk Gulim" || font.pixelSize() != 12)
            return {u"the box shows %1 at %2 px"_s.arg(font.family()).arg(font.pixelSize())};
        return hiddenParts(text, fit);
    };

    QStringList hidden;
    if (window == u"help") {
        bool measured = false;
        whenModalShows(QString(), [&](QWidget *w) {
            hidden = measure(w);
            measured = true;
            w->close();
        });
        Forms::runHandler([] { info::showHelpDialog(); });
        QVERIFY(measured);
    } else {
        Forms::runHandler([window] { types::showTypeWindow(window.toStdString()); });
        FormWindow *w = form(window);
        QVERIFY(w);
        hidden = measure(w);
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u"\n   "_s)));
}

QTEST_MAIN(TextsFitTest)
#include "tst_textsfit.moc"
