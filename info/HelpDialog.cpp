/*
 * Builds the help dialog frmAbout: a vertically scrolling text box with the hand-wrapped MBTI
 * explanation, a tree picture, and the shared frame, buttons, separator and labels. The title
 * label starts empty, and load() fills it with "MBTI란?" and sets the caption "도움말".
 */
#include "info/HelpDialog.h"

#include "info/AboutLayout.h"
#include "info/InfoTexts.h"
#include "shell/toolkit/Application.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// kClientAt is in pixels, the rectangles in twips; kText1 goes through toPixels because
// makeTextBox takes pixels.
constexpr QPoint kClientAt {328, 221};
constexpr TwipsRect kClient {0, 0, 6165, 4530};
constexpr TwipsRect kCmdOK {4125, 3360, 1587, 345};
constexpr TwipsRect kPicIcon {240, 240, 270, 270};
constexpr TwipsRect kCmdSysInfo {4125, 3795, 1587, 345};
constexpr TwipsRect kLblDisclaimer {375, 3345, 3510, 825};
constexpr TwipsRect kLblTitle {1050, 240, 3885, 480};
constexpr TwipsRect kText1 {960, 840, 4215, 1455};

} // namespace

namespace info {

HelpDialog::HelpDialog()
    : FormWindow(windowName())
{
    makeFixedDialog(this, kClientAt, kClient);

    // Built in the order the dialog lists its controls, so they stack the same way.
    QWidget *text1 = makeTextBox(this, u"Text1"_s, toPixels(kText1), ScrollBars::Vertical,
                                 info::kHelpText, u"MBTI 설명"_s);

    auto *picIcon = new PictureBox(u":/pictures/tree.gif"_s, PictureBox::Border::FixedSingle, this);
    place(picIcon, u"picIcon"_s, kPicIcon);
    picIcon->setAccessibleName(u"나무 그림"_s);

    addAboutButtons(this, kCmdOK, kCmdSysInfo);
    // Both separator lines start at one point; the grey line runs 15 twips longer than the white
    // one.
    addSeparator(this, {240, 3240}, 5804, {240, 3240}, 5789);
    addBlackLabel(this, u"lblTitle"_s, kLblTitle, QString());
    // Nothing fills this label later, so the accessible name tells a screen reader it is empty.
    addBlackLabel(this, u"lblDisclaimer"_s, kLblDisclaimer, QString())
        ->setAccessibleName(u"빈 안내문"_s);

    QWidget *cmdOK = findChild<QWidget *>(u"cmdOK"_s);
    setTabOrder(cmdOK, picIcon);
    setTabOrder(picIcon, findChild<QWidget *>(u"cmdSysInfo"_s));
    setTabOrder(findChild<QWidget *>(u"cmdSysInfo"_s), text1);
    cmdOK->setFocus();
}

void HelpDialog::load()
{
    setWindowTitle(u"도움말"_s);
    findChild<QLabel *>(u"lblTitle"_s)->setText(u"MBTI란?"_s);
}

} // namespace info
