/*
 * Builds one questionnaire page. The constructor lays out two columns of frames, each holding the
 * upper and lower statement of a pair, wires the button and fixes the tab order. load fills the
 * caption and statements from the scale of m_ordinal each time the window is loaded. Pressing
 * Command1 reads every option's checked state in index order and hands it, with a
 * QuestionPageActions, to engine::pressPageButton, which can then show a message or move the flow
 * on from this page.
 */
#include "shell/QuestionPage.h"

#include "engine/Questionnaire.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Dialogs.h"
#include "shell/toolkit/Utf8.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

constexpr int kClientLeft = 51; // the client area's place on the screen
constexpr int kClientTop = 60;
// Sizes are in twips and turned into pixels with px or toPixels; only this rectangle's width and
// height are used, as the window's fixed size.
constexpr TwipsRect kClient {0, 0, 9735, 8415};

constexpr int kFrameWidth = 4695;
constexpr int kFrameHeight = 1335;
constexpr std::array<int, 2> kColumnLefts {120, 4920};
constexpr std::array<int, 5> kRowTops {0, 1440, 2880, 4320, 5760};
constexpr TwipsRect kUpperOption {120, 240, 4455, 375};
constexpr TwipsRect kLowerOption {120, 840, 4455, 375};
constexpr TwipsRect kCommand1 {3720, 7440, 2295, 735};

// The page's side of the scoring procedure: the message box, then the hand-over.
class QuestionPageActions final : public engine::PageActions
{
public:
    explicit QuestionPageActions(QuestionPage *page)
        : m_page(page)
    {
    }

    void showMessage(std::string_view message) override { messageBox(fromUtf8(message)); }

    void moveOn() override { flow::moveOn(m_page); }

private:
    QuestionPage *m_page;
};

} // namespace

QString QuestionPage::windowName(int ordinal)
{
    // Ordinal 1 gives "Form2" and ordinal 4 gives "Form5".
    return u"Form%1"_s.arg(ordinal + 1);
}

QuestionPage::QuestionPage(int ordinal)
    : FormWindow(windowName(ordinal))
    , m_ordinal(ordinal)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(kClient.width), px(kClient.height));
    // The size is fixed first, so width() and height() here already return the client size in
    // pixels.
    setGeometry(kClientLeft, kClientTop, width(), height());

    for (int k = 0; k < engine::kPairsPerScale; ++k) {
        auto *frame = new FrameControl(u"%1번"_s.arg(k + 1), this);
        setArrayIndex(frame, u"Frame1"_s, k);
        // Frame k goes to column k / 5 and row k % 5, so frame 7 lands at left 4920, top 2880.
        const TwipsRect at {kColumnLefts[static_cast<std::size_t>(k / 5)],
                            kRowTops[static_cast<std::size_t>(k % 5)], kFrameWidth, kFrameHeight};
        frame->setGeometry(toPixels(at));
        frame->setFocusPolicy(Qt::NoFocus);

        // Each frame is its own group: choosing one statement clears the other of the pair only.
        for (int pole = 0; pole < 2; ++pole) {
            // Options are stored pair by pair, with frame k holding index 2k (upper) and 2k + 1
            // (lower); optionStates reports and load fills statements in this same order.
            const int index = 2 * k + pole;
            auto *option = new OptionButton(frame);
            const TwipsRect rect = pole == 0 ? kUpperOption : kLowerOption;
            option->setGeometry(toPixels(rect));
            setArrayIndex(option, u"Option1"_s, index);
            m_options[static_cast<std::size_t>(index)] = option;
        }
    }

    m_command1 = new QPushButton(u"Command1"_s, this);
    place(m_command1, u"Command1"_s, kCommand1);

    // Frame by frame down the left column, then the right one; in the first frame the lower
    // statement comes before the upper one.
    QWidget *previous = m_options[1];
    auto chain = [&previous](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(m_options[0]);
    for (std::size_t index = 2; index < m_options.size(); ++index)
        chain(m_options[index]);
    chain(m_command1);
    // Focus starts on the same widget the tab chain starts from.
    m_options[1]->setFocus();

    onClick(m_command1, [this] { pressCommand1(); });
}

void QuestionPage::load()
{
    // The tooltip repeats the full statement text of each option.
    const engine::Scale &scale = engine::scale(m_ordinal);
    setWindowTitle(fromUtf8(scale.caption));
    for (std::size_t index = 0; index < m_options.size(); ++index) {
        const QString statement = fromUtf8(scale.statement(static_cast<int>(index)));
        m_options[index]->setText(statement);
        m_options[index]->setToolTip(statement);
    }
}

engine::OptionStates QuestionPage::optionStates() const
{
    engine::OptionStates states {};
    for (std::size_t index = 0; index < m_options.size(); ++index)
        states[index] = m_options[index]->isChecked();
    return states;
}

void QuestionPage::pressCommand1()
{
    // The actions object lives only for this press and points back at this page.
    QuestionPageActions actions(this);
    engine::pressPageButton(m_ordinal, optionStates(), actions);
}
