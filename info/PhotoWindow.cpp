#include "info/PhotoWindow.h"

#include "shell/toolkit/Controls.h"

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace {

constexpr TwipsRect kClient {0, 0, 8685, 9060};

} // namespace

namespace info {

PhotoWindow::PhotoWindow()
    : FormWindow(windowName())
{
    setWindowFlags(Qt::Window);
    setWindowTitle(windowName()); // the caption is the window's name
    resize(px(kClient.width), px(kClient.height));

    // The photograph plus its two-pixel border fills the client area; nothing follows resizing.
    auto *picture1
        = new PictureBox(u":/pictures/form7.jpg"_s, PictureBox::Border::FixedSingle, this);
    place(picture1, u"Picture1"_s, kClient);
    picture1->setAccessibleName(u"카메라를 바라보는 너구리 사진"_s);
    picture1->setFocus();
}

} // namespace info
