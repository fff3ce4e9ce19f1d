/*
 * Builds the window for one type record. The four letters of its code become pictures in a two-row
 * block, and four text boxes hold the record's texts. The client size, the pictures, the shared
 * left edge and width of the upper boxes, and the two lower boxes are given in twips and converted
 * with px or toPixels. The summary's height and the description's top and height come from the
 * record already in pixels. Tab order runs through the pictures, then the boxes, and focus starts
 * on the first picture. showTypeWindow turns a code into a record and hands the window to Forms.
 */
#include "types/TypeWindow.h"

#include "shell/toolkit/Application.h"
#include "shell/toolkit/Controls.h"
#include "shell/toolkit/Utf8.h"
#include "types/TypeDescriptions.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace toolkit;

namespace types {

namespace {

// The client area in twips; the constructor converts its width and height to pixels for resize.
constexpr TwipsRect kClient {0, 0, 9645, 8310};

// The letter block: the top row starts further right than the bottom row.
constexpr TwipsRect kPictures[] = {
    {240, 120, 0, 1800},
    {1440, 120, 0, 1800},
    {120, 2040, 0, 1800},
    {1440, 2040, 0, 1800},
};

// Text1 and Text2 share this left edge and width in twips. Their vertical extents differ per type
// and come from the record.
constexpr int kTextLeft = 3240;
constexpr int kTextWidth = 4815;
constexpr int kText1Top = 360;
constexpr TwipsRect kText3 {120, 4200, 4935, 3375};
constexpr TwipsRect kText4 {5280, 4200, 4215, 2055};

} // namespace

QString TypeWindow::windowName(const TypeDescription &description)
{
    return fromUtf8(description.code);
}

TypeWindow::TypeWindow(const TypeDescription &description)
    : FormWindow(windowName(description))
{
    const QString code = fromUtf8(description.code);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(code + u"형이란?"_s);
    resize(px(kClient.width), px(kClient.height));

    QWidget *previous = nullptr;
    // Position i shows code character i, so the code needs at least four characters. The picture's
    // resource name, object name and accessible name all use that letter. Each picture joins the
    // tab chain after the one before it.
    for (int position = 0; position < 4; ++position) {
        const QChar letter = code.at(position);
        auto *picture = new PictureBox(u":/pictures/letter_%1.gif"_s.arg(letter),
                                       PictureBox::Border::None, this);
        const TwipsRect at = kPictures[position];
        place(picture, u"Picture%1"_s.arg(position + 1), at);
        picture->setAccessibleName(u"글자 %1"_s.arg(letter));
        if (previous)
            setTabOrder(previous, picture);
        previous = picture;
    }

    // px converts only the twips constants. The record's heights and top are pixels and are used
    // as they are, so they must not be converted again.
    const QRect text1(px(kTextLeft), px(kText1Top), px(kTextWidth), description.text1Height);
    const QRect text2(px(kTextLeft), description.text2Top, px(kTextWidth), description.text2Height);
    const QRect text3 = toPixels(kText3);
    const QRect text4 = toPixels(kText4);
    QWidget *boxes[] = {
        // The summary and description wrap, with whatever does not fit hidden below; the two
        // lists keep one stored line per line and scroll.
        makeTextBox(this, u"Text1"_s, text1, ScrollBars::None, description.summary, u"요약"_s),
        makeTextBox(this, u"Text2"_s, text2, ScrollBars::None, description.description, u"설명"_s),
        makeTextBox(this, u"Text3"_s, text3, ScrollBars::Both, description.traits,
                    u"일반적인 특성"_s),
        makeTextBox(this, u"Text4"_s, text4, ScrollBars::Both, description.suggestions,
                    u"개발해야할점"_s),
    };
    // The boxes carry on the tab chain from the last picture, so Tab goes from the letters to the
    // summary, description, traits and suggestions.
    for (QWidget *box : boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    // Picture1 is found by the object name that place gave the first picture.
    findChild<QWidget *>(u"Picture1"_s)->setFocus();
}

void showTypeWindow(std::string_view code)
{
    // findTypeDescription matches case-sensitively, so a lower-case or unknown code returns here
    // and no window is made.
    const TypeDescription *description = findTypeDescription(code);
    if (!description)
        return;
    Forms::show(Forms::load<TypeWindow>(*description));
}

} // namespace types
