#pragma once

// The order of the main windows: start window, four pages, result window. Each step unloads its
// own window first and then calls one of these to show the next.

namespace flow {

/// Loads the start window (its Load event asks for the name) and shows it.
void showStartWindow();

/// Loads and shows the questionnaire page of scale `ordinal`, 1..4 (Form2..Form5).
void showPage(int ordinal);

/// Loads and shows the result window.
void showResultWindow();

} // namespace flow
