#pragma once

// A questionnaire page: ten framed statement pairs of one scale and the button that scores the
// page. One class serves the four page windows Form2 to Form5.

#include "engine/PageScoring.h"
#include "shell/toolkit/Forms.h"

#include <array>

class QPushButton;
class QRadioButton;

class PageForm : public FormWindow
{
    Q_OBJECT

public:
    /// The page of scale `ordinal`, 1..4.
    explicit PageForm(int ordinal);

    /// The window name of the page of scale `ordinal`: "Form2" for 1 up to "Form5" for 4.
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
