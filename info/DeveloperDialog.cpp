/*
 * Builds the developer dialog frmAbout1 from the shared about-dialog pieces. The constructor lays
 * out every control with the title and version labels empty, and load() fills those two and the
 * caption from the application's title and version. Buttons made inside addAboutButtons are found
 * again by object name, so the names must match.
 */
#include "info/DeveloperDialog.h"

#include "info/AboutLayout.h"
#include "info/InfoTexts.h"
#include "info/InfoWindows.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Utf8.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

// kClientAt is in pixels; every rectangle below is in twips and converted where it is placed.
constexpr QPoint kClientAt {156, 129};
constexpr TwipsRect kClient {0, 0, 5880, 3870};
constexpr TwipsRect kCommand1 {120, 240, 735, 855};
constexpr TwipsRect kCmdOK {4004, 2640, 1587, 345};
constexpr TwipsRect kCmdSysInfo {4004, 3075, 1587, 345};
constexpr TwipsRect kLblDescription {1050, 1125, 3885, 1170};
constexpr TwipsRect kLblTitle {1050, 240, 3885, 480};
constexpr TwipsRect kLblVersion {1050, 780, 3885, 225};
constexpr TwipsRect kLblDisclaimer {255, 2625, 3510, 825};

} // namespace

namespace info {

DeveloperDialog::DeveloperDialog()
    : FormWindow(windowName())
{
    makeFixedDialog(this, kClientAt, kClient);

    // Built in the order the dialog lists its controls, so they stack the same way.
    auto *command1 = new WrappingButton(u"마지막   표정"_s, this);
    place(command1, u"Command1"_s, kCommand1);
    onClick(command1, [] { showPictureWindow(); });

    addAboutButtons(this, kCmdOK, kCmdSysInfo);
    addSeparator(this, {90, 2445}, 5654, {105, 2460}, 5654);
    addBlackLabel(this, u"lblDescription"_s, kLblDescription, fromUtf8(info::kDeveloperRemark));
    addBlackLabel(this, u"lblTitle"_s, kLblTitle, QString());
    // Unlike the labels made by addBlackLabel, this one keeps the dialog palette's text colour and
    // does not wrap.
    auto *lblVersion = new QLabel(this);
    place(lblVersion, u"lblVersion"_s, kLblVersion);
    lblVersion->setTextFormat(Qt::PlainText);
    addBlackLabel(this, u"lblDisclaimer"_s, kLblDisclaimer,
                  fromUtf8(info::kDeveloperIdentification));

    QWidget *cmdOK = findChild<QWidget *>(u"cmdOK"_s);
    QWidget *cmdSysInfo = findChild<QWidget *>(u"cmdSysInfo"_s);
    // Tab order: OK, system information, then the picture button.
    setTabOrder(cmdOK, cmdSysInfo);
    setTabOrder(cmdSysInfo, command1);
    cmdOK->setFocus();
}

void DeveloperDialog::load()
{
    // With a title "T", the caption becomes "T 정보" and the version label "버전 " followed by the
    // version.
    setWindowTitle(app::title() + u" 정보"_s);
    findChild<QLabel *>(u"lblVersion"_s)->setText(u"버전 "_s + app::version());
    findChild<QLabel *>(u"lblTitle"_s)->setText(app::title());
}

} // namespace info
