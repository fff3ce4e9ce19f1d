#include "info/InfoWindows.h"

#include "info/Form7.h"
#include "info/SysInfoLauncher.h"
#include "info/Ver_Up.h"
#include "info/frmAbout.h"
#include "info/frmAbout1.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Dialogs.h"

using namespace Qt::StringLiterals;

namespace info {

void showHelpDialog()
{
    Forms::showModal(Forms::load<frmAbout>(u"frmAbout"_s, [] { return new frmAbout; }));
}

void showDeveloperDialog()
{
    Forms::showModal(Forms::load<frmAbout1>(u"frmAbout1"_s, [] { return new frmAbout1; }));
}

void showVersionHistory()
{
    Forms::showModal(Forms::load<Ver_Up>(u"Ver_Up"_s, [] { return new Ver_Up; }));
}

void showPictureWindow()
{
    Forms::showModal(Forms::load<Form7>(u"Form7"_s, [] { return new Form7; }));
}

void startSystemInformation()
{
    startSysInfo([](std::string_view message) { messageBox(app::text(message)); });
}

} // namespace info
