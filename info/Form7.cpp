#include "info/Form7.h"

#include "shell/toolkit/Controls.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TwipsRect kClient {0, 0, 8685, 9060};

} // namespace

Form7::Form7()
    : FormWindow(u"Form7"_s)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(u"Form7"_s);
    resize(px(kClient.width), px(kClient.height));

    // The photograph plus its two-pixel border fills the client area; nothing follows resizing.
    auto *picture1
        = new PictureBox(u":/pictures/form7.jpg"_s, PictureBox::Border::FixedSingle, this);
    place(picture1, u"Picture1"_s, kClient);
    picture1->setAccessibleName(u"카메라를 바라보는 너구리 사진"_s);
    picture1->setFocus();
}
