#include "shell/StartWindow.h"

#include "engine/TestState.h"
#include "info/InfoWindows.h"
#include "shell/ScreenFlow.h"
#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Dialogs.h"
#include "shell/toolkit/Utf8.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

constexpr int kClientLeft = 32; // the client area's place on the screen, below the menu bar
constexpr int kClientTop = 69;
constexpr TwipsRect kClient {0, 0, 8370, 6255};

constexpr TwipsRect kCommand1 {3480, 4320, 1455, 855};
constexpr TwipsRect kLabel1 {2400, 1560, 3705, 825};
constexpr TwipsRect kPicture1 {1680, 1440, 600, 885};
constexpr TwipsRect kLabel2 {6240, 2400, 975, 255};
constexpr TwipsRect kLabel3 {6240, 2640, 2055, 255};

QLabel *makeLabel(QWidget *parent, const QString &name, TwipsRect rect, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    place(label, name, rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

StartWindow::StartWindow()
    : FormWindow(windowName())
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void StartWindow::buildControls()
{
    if (m_client)
        return;
    m_client = new QWidget(this);
    auto *menuBar = new QMenuBar(this);

    menuBar->setObjectName(u"MenuBar"_s);
    auto *help = menuBar->addMenu(u"도움말(&H)"_s);
    help->setObjectName(u"help"_s);
    help->menuAction()->setObjectName(u"help"_s);
    const struct
    {
        QString name;
        QString caption;
        QKeySequence shortcut;
        void (*open)();
    } items[] = {
        {u"about_MBTI"_s, u"MBTI란?(&M)"_s, QKeySequence(Qt::CTRL | Qt::Key_M),
         info::showHelpDialog},
        {u"about_programer"_s, u"개발자(&A)"_s, QKeySequence(Qt::CTRL | Qt::Key_A),
         info::showDeveloperDialog},
        {u"version_up"_s, u"버전업단계"_s, QKeySequence(Qt::CTRL | Qt::Key_V),
         info::showVersionHistory},
    };
    for (const auto &item : items) {
        QAction *action = help->addAction(item.caption);
        action->setObjectName(item.name);
        action->setShortcut(item.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        onTriggered(action, item.open);
    }
    QAction *progEnd = menuBar->addAction(u"종료(&X)"_s);
    progEnd->setObjectName(u"prog_end"_s);
    onTriggered(progEnd, [] { Forms::end(); });

    // The menu's drop-down is a window of its own and would take the application font; it takes
    // the start window's, like the menu bar.
    help->setAttribute(Qt::WA_WindowPropagation);

    // The client area has the fixed size; the menu bar above it takes the height its font and
    // style need, and the window follows whenever that height changes.
    m_client->setObjectName(u"ClientArea"_s);
    m_client->setFixedSize(px(kClient.width), px(kClient.height));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_client);
    layout->activate();
    setGeometry(QRect(QPoint(kClientLeft, kClientTop - m_client->y()), size()));

    auto *command1 = new QPushButton(u"MBTI 시작!"_s, m_client);
    place(command1, u"Command1"_s, kCommand1);
    command1->setAutoDefault(true); // as Forms gives every button of a window it takes in

    QLabel *label1 = makeLabel(m_client, u"Label1"_s, kLabel1, u"성격테스트"_s);
    label1->setFont(app::koreanFont(u"돋움"_s, 36));

    auto *picture1
        = new PictureBox(u":/pictures/sunflower.gif"_s, PictureBox::Border::None, m_client);
    place(picture1, u"Picture1"_s, kPicture1);
    picture1->setAccessibleName(u"화분에 핀 해바라기 그림"_s);

    makeLabel(m_client, u"Label2"_s, kLabel2, u"Ver 1.01.2"_s);
    QLabel *label3 = makeLabel(m_client, u"Label3"_s, kLabel3, u"(Ver 1.버전.컴파일횟수)"_s);
    label3->setFont(app::koreanFont(u"굴림"_s, 8.25));

    setTabOrder(command1, picture1);
    command1->setFocus();

    onClick(command1, [this] { flow::moveOn(this); });
}

void StartWindow::load()
{
    // The name prompt comes first, on its own: the window's controls are built while the prompt
    // waits for the name, once it is on screen, and the window itself is shown after it.
    const QString name
        = inputBox(u"이름을 입력하세요"_s, u"이름입력"_s, u"이름"_s, [this] { buildControls(); });
    buildControls();
    // Held in UTF-16 as typed, so nothing of the name is lost on its way into the caption.
    setWindowTitle(name + fromUtf8(engine::kStartCaptionSuffix));
}
