/*
 * Shows the outcome of a run. The constructor places the label, the chart picture and three
 * buttons and wires the buttons. load writes the current result sentence from engine::TestState
 * into the label each time the window is loaded. The buttons open the description of the found
 * type, clear the test state and move the flow on, or end the program.
 */
#include "shell/ResultWindow.h"

#include "engine/TestState.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Utf8.h"
#include "types/TypeWindow.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

constexpr TwipsRect kClient {0, 0, 8085, 7575};
constexpr TwipsRect kLabel1 {120, 120, 495, 180};
constexpr TwipsRect kPicture1 {1800, 1800, 4560, 4560};
constexpr TwipsRect kCommand1 {3240, 840, 1695, 735};
constexpr TwipsRect kCommand2 {3240, 6480, 1815, 735};
constexpr TwipsRect kCommand3 {6360, 6480, 1335, 735};

} // namespace

ResultWindow::ResultWindow()
    : FormWindow(windowName())
    , m_label1(new QLabel(u"label1"_s, this))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(windowName()); // the caption is the window's name
    resize(px(kClient.width), px(kClient.height));

    place(m_label1, u"Label1"_s, kLabel1);
    // Plain text keeps the sentence from being read as rich-text markup.
    m_label1->setTextFormat(Qt::PlainText);

    auto *picture1
        = new PictureBox(u":/pictures/chart.gif"_s, PictureBox::Border::FixedSingle, this);
    place(picture1, u"Picture1"_s, kPicture1);
    picture1->setAccessibleName(u"열여섯 가지 성격유형 표"_s);

    auto *command1 = new QPushButton(u"결과"_s, this);
    place(command1, u"Command1"_s, kCommand1);
    auto *command2 = new QPushButton(u"처음으로"_s, this);
    place(command2, u"Command2"_s, kCommand2);
    auto *command3 = new QPushButton(u"종료(&X)"_s, this);
    place(command3, u"Command3"_s, kCommand3);

    setTabOrder(picture1, command1);
    setTabOrder(command1, command2);
    setTabOrder(command2, command3);
    // Tab goes from the picture to the result, restart and exit buttons, and the picture holds
    // focus first.
    picture1->setFocus();

    onClick(command1, [] {
        // When no type code can be looked up, the press does nothing.
        if (const auto code = engine::TestState::typeLookup())
            types::showTypeWindow(*code);
    });
    onClick(command2, [this] {
        // The state is cleared before moving on, so the next window does not see this run's state.
        engine::TestState::clear();
        flow::moveOn(this);
    });
    onClick(command3, [] { Forms::end(); });
}

void ResultWindow::load()
{
    m_label1->setText(fromUtf8(engine::TestState::resultSentence()));
    // The label is resized from its placed 495-twip width to fit the whole sentence.
    m_label1->adjustSize();
}
