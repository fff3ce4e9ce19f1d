#include "info/VersionHistoryWindow.h"

#include "info/InfoTexts.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

constexpr TwipsRect kClient {0, 0, 8295, 6270};
constexpr TwipsRect kText1 {0, 0, 8295, 6255};

} // namespace

namespace info {

VersionHistoryWindow::VersionHistoryWindow()
    : FormWindow(windowName())
{
    setWindowFlags(Qt::Window);
    setWindowTitle(u"Version Upgrade"_s);
    resize(px(kClient.width), px(kClient.height));

    // One pixel shorter than the client area, so a strip of the window shows below it.
    QWidget *text1 = makeTextBox(this, u"Text1"_s, toPixels(kText1), ScrollBars::None,
                                 info::kVersionHistory, u"버전 기록"_s);
    text1->setFocus();
}

} // namespace info
