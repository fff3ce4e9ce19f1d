#include "info/InfoWindows.h"

#include "info/DeveloperDialog.h"
#include "info/HelpDialog.h"
#include "info/PhotoWindow.h"
#include "info/SysInfoLauncher.h"
#include "info/VersionHistoryWindow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Dialogs.h"

using namespace Qt::StringLiterals;

namespace info {

void showHelpDialog()
{
    Forms::showModal(Forms::load<HelpDialog>());
}

void showDeveloperDialog()
{
    Forms::showModal(Forms::load<DeveloperDialog>());
}

void showVersionHistory()
{
    Forms::showModal(Forms::load<VersionHistoryWindow>());
}

void showPictureWindow()
{
    Forms::showModal(Forms::load<PhotoWindow>());
}

void startSystemInformation()
{
    startSysInfo([](std::string_view message) { messageBox(app::text(message)); });
}

} // namespace info
