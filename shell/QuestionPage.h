#pragma once

// A questionnaire page: ten framed statement pairs of one scale and the button that scores the
// page. One class serves the four page windows Form2 to Form5.

#include "engine/PageScoring.h"
#include "shell/toolkit/Forms.h"

#include <array>

class QPushButton;
class QRadioButton;

class QuestionPage : public toolkit::FormWindow
{
    Q_OBJECT

public:
    /// The page of scale `ordinal`, 1..4.
    explicit QuestionPage(int ordinal);

    /// "Form2" for scale 1 up to "Form5" for scale 4: the page's object name, by which it is
    /// loaded and found.
    static QString windowName(int ordinal);

    int ordinal() const { return m_ordinal; }

protected:
    void load() override;

private:
    void pressCommand1();
    engine::OptionStates optionStates() const;

    int m_ordinal;
    std::array<QRadioButton *, engine::kOptionsPerScale> m_options {};
    QPushButton *m_command1;
};
