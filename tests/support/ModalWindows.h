#pragma once

// Driving the program's real modal windows from a test.

#include <QString>

#include <functional>

class QWidget;

/// Runs `answer` on the modal window named `name` (any modal window when `name` is empty) once it
/// is on screen, while the call that opened it waits; gives up after `timeoutMs`.
void whenModalShows(const QString &name, std::function<void(QWidget *)> answer,
                    int timeoutMs = 10000);
