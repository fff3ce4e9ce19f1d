#pragma once

// Driving the program's real modal windows from a test.

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

/// Runs `answer` on the modal window named `name` (any modal window when `name` is empty) once it
/// is on screen, while the call that opened it waits; gives up after `timeoutMs`.
void whenModalShows(const QString &name, std::function<void(QWidget *)> answer,
                    int timeoutMs = 10000);

/// Replaces the text of `edit` with `text` as a person types it: the old text selected and
/// erased, the new one committed by an input method, which delivers any script whole.
void typeAsInputMethod(QLineEdit *edit, const QString &text);
