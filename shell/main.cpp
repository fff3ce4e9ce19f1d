// Velkor1: a personality-type questionnaire. The start window's Load event asks for the name,
// and everything after that is driven by window events; see ARCHITECTURE.md.

#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Forms.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a platform-plugin message when there is nothing to draw on; say it plainly.
bool displayAvailable()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("velkor1: no display found (DISPLAY is not set); start it from a desktop "
                   "session.\n",
                   stderr);
        return 2;
    }
    QApplication application(argc, argv);
    toolkit::app::setUp(application);

    toolkit::Forms::runHandler([] { flow::showStartWindow(); });
    if (toolkit::Forms::ended())
        return 0;
    return QApplication::exec();
}
