/*
 * Opens the information windows: each is loaded through Forms and shown modal, so every call
 * returns only after its window closes.
 */
#include "info/InfoWindows.h"

#include "info/DeveloperDialog.h"
#include "info/HelpDialog.h"
#include "info/PhotoWindow.h"
#include "info/VersionHistoryWindow.h"
#include "info/sysinfo/SysInfoLauncher.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Dialogs.h"
#include "shell/toolkit/Utf8.h"

using namespace Qt::StringLiterals;
using namespace toolkit;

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
    // The launcher's messages arrive as UTF-8 and are converted before going into a message box.
    sysinfo::startOnThisSystem([](std::string_view message) { messageBox(fromUtf8(message)); });
}

} // namespace info
