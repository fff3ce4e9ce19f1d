#include "shell/ScreenFlow.h"

#include "engine/Questionnaire.h"
#include "shell/QuestionPage.h"
#include "shell/ResultWindow.h"
#include "shell/StartWindow.h"

namespace flow {

namespace {

// The one hand-over between main windows: the current window goes first, then the next one is
// loaded (its Load event runs) and shown.
template<class Next, class... Args> void handOver(toolkit::FormWindow *current, const Args &...args)
{
    toolkit::Forms::unload(current);
    toolkit::Forms::show(toolkit::Forms::load<Next>(args...));
}

} // namespace

void showStartWindow()
{
    toolkit::Forms::show(toolkit::Forms::load<StartWindow>());
}

void moveOn(StartWindow *start)
{
    handOver<QuestionPage>(start, 1);
}

void moveOn(QuestionPage *page)
{
    const int ordinal = page->ordinal();
    if (ordinal < engine::kScaleCount)
        handOver<QuestionPage>(page, ordinal + 1);
    else
        handOver<ResultWindow>(page);
}

void moveOn(ResultWindow *result)
{
    handOver<StartWindow>(result);
}

} // namespace flow
