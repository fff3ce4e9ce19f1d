#pragma once

// The order of the main windows, in one place: the start window Form1, the four pages Form2 to
// Form5, the result window Form6, and from there back to the start window. Every hand-over
// unloads the window it leaves before it loads and shows the next, so that one main window at a
// time is on screen.

class QuestionPage;
class ResultWindow;
class StartWindow;

namespace flow {

/// Loads the start window (its Load event asks for the name) and shows it.
void showStartWindow();

/// "MBTI 시작!": the start window gives way to the page of scale 1.
void moveOn(StartWindow *start);

/// A completed page gives way to the next page; the last page to the result window.
void moveOn(QuestionPage *page);

/// "처음으로": the result window gives way to the start window.
void moveOn(ResultWindow *result);

} // namespace flow
