#include "info/AboutLayout.h"

#include "info/InfoWindows.h"
#include "shell/toolkit/Forms.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace info {

namespace {

// The dialogs' black texts and their grey-and-white separator are drawn for a light grey face.
// The dialog brings that face along, so that under a dark desktop palette they stay as readable
// as they were meant to be rather than black on near-black.
QPalette lightFace()
{
    QPalette palette(QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x70, 0x70, 0x70));
    return palette;
}

} // namespace

void makeFixedDialog(FormWindow *window, QPoint clientAt, TwipsRect size)
{
    // A dialog frame: no minimise or maximise button, not resizable.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(px(size.width), px(size.height));
    window->setPalette(lightFace());
    window->setGeometry(clientAt.x(), clientAt.y(), window->width(), window->height());
}

void addAboutButtons(FormWindow *window, TwipsRect ok, TwipsRect sysInfo)
{
    auto *cmdOK = new QPushButton(u"확인"_s, window);
    place(cmdOK, u"cmdOK"_s, ok);
    auto *cmdSysInfo = new QPushButton(u"시스템 정보(&S)..."_s, window);
    place(cmdSysInfo, u"cmdSysInfo"_s, sysInfo);
    window->setDefaultButton(cmdOK);
    window->setCancelButton(cmdOK);
    onClick(cmdOK, [window] { Forms::unload(window); });
    onClick(cmdSysInfo, [] { startSystemInformation(); });
}

QLabel *addBlackLabel(FormWindow *window, const QString &name, TwipsRect rect,
                      const QString &caption)
{
    auto *label = new QLabel(caption, window);
    place(label, name, rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

void addSeparator(FormWindow *window, QPoint greyFrom, int greyTo, QPoint whiteFrom, int whiteTo)
{
    auto toPixels = [](QPoint twips) { return QPoint(px(twips.x()), px(twips.y())); };
    auto *grey
        = new LineControl(toPixels(greyFrom), px(greyTo), QColor(0x80, 0x80, 0x80), 1, window);
    setArrayIndex(grey, u"Line1"_s, 1);
    auto *white = new LineControl(toPixels(whiteFrom), px(whiteTo), Qt::white, 2, window);
    setArrayIndex(white, u"Line1"_s, 0);
}

} // namespace info
