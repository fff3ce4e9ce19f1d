// Velkor1: a personality-type questionnaire. The start window's Load event asks for the name,
// and everything after that is driven by window events; see ARCHITECTURE.md.

#include "shell/ScreenFlow.h"
#include "shell/StartupChecks.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Forms.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!startup::displayNamed())
        return 2;
    startup::leaveOutSilentBuses();
    startup::openingDisplay();
    QApplication application(argc, argv);
    startup::displayOpened();
    if (!startup::enoughColours())
        return 2;
    startup::smoothTextOnFewColours();
    startup::leaveOutSilentAccessibilityBus();
    toolkit::app::setUp(application);

    toolkit::Forms::runHandler([] { flow::showStartWindow(); });
    if (toolkit::Forms::ended())
        return 0;
    return QApplication::exec();
}
