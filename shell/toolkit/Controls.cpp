/*
 * Builds and paints the toolkit's controls. Twips geometry becomes pixels through px and toPixels,
 * a text box is set up in one call, and control-array membership is stored as an "index" property
 * beside a shared object name. PictureBox waits to decode its picture until it is first shown,
 * decodes again when it lands on a screen with another device pixel ratio, and sizes itself to the
 * picture plus its frame. OptionButton, FrameControl and WrappingButton paint their captions
 * themselves so the text can wrap or break the etched border, while LineControl fills its
 * rectangle and lets the mouse pass through.
 */
#include "shell/toolkit/Controls.h"

#include "shell/toolkit/Utf8.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace toolkit {

QRect toPixels(TwipsRect rect)
{
    // Each field is rounded on its own: a width of 1440 twips gives (1440 + 7) / 15 = 96 pixels,
    // and a left of 8 twips gives 1 pixel.
    return QRect(px(rect.left), px(rect.top), px(rect.width), px(rect.height));
}

void place(QWidget *widget, const QString &name, TwipsRect rect)
{
    widget->setObjectName(name);
    widget->setGeometry(toPixels(rect));
}

QPlainTextEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &rect,
                            ScrollBars bars, std::string_view text, const QString &accessibleName)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setAccessibleName(accessibleName);
    box->setTabChangesFocus(true);
    box->document()->setDocumentMargin(1);
    // With None or Vertical the text wraps at the widget width. Only Both turns wrapping off and
    // keeps a horizontal bar always on, and only None hides the vertical bar.
    box->setLineWrapMode(bars == ScrollBars::Both ? QPlainTextEdit::NoWrap
                                                  : QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(bars == ScrollBars::Both ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(bars == ScrollBars::None ? Qt::ScrollBarAlwaysOff
                                                             : Qt::ScrollBarAlwaysOn);
    // The last break leaves an empty last line that the caret can reach.
    box->setPlainText(fromUtf8(text).replace(u"\r\n"_s, u"\n"_s));
    box->moveCursor(QTextCursor::Start);
    return box;
}

void setArrayIndex(QWidget *widget, const QString &name, int index)
{
    widget->setObjectName(name);
    // findArrayItem compares this property with toInt(), so all members of an array share one
    // object name and differ only by index.
    widget->setProperty("index", index);
}

PictureBox::PictureBox(const QString &resource, Border border, QWidget *parent)
    : QLabel(parent)
    , m_resource(resource)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (border == Border::FixedSingle)
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // two pixels on each side
    else
        setFrameStyle(QFrame::NoFrame);
}

namespace {

// Each picture may have a variant drawn at twice the size beside it: "chart.gif" and
// "chart@2x.gif".
QString doubleSizeVariant(const QString &resource)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    return resource.left(dot) + u"@2x"_s + resource.mid(dot);
}

// The picture as a screen of `ratio` device pixels to the logical pixel shows it best, always of
// the 1x picture's logical size. Only the one file needed is decoded: the 1x picture on ordinary
// screens, the 2x variant on scaled ones (brought down to the screen's own ratio between 1 and 2,
// so a screen at 1.5 draws it pixel for pixel).
QPixmap pictureFor(const QString &resource, qreal ratio)
{
    // A ratio of 1 or less always uses the 1x file. A missing or undecodable 2x variant also falls
    // back to it.
    if (ratio <= 1.0)
        return QPixmap(resource);
    const QString variant = doubleSizeVariant(resource);
    if (!QFile::exists(variant))
        return QPixmap(resource);
    QImage image(variant);
    if (image.isNull())
        return QPixmap(resource);
    // The 2x file is taken as double size, so a 200×100 image has a logical size of 100×50.
    const QSize logical = image.size() / 2;
    if (ratio < 2.0) {
        // At ratio 1.5 the image is scaled to 150×75 and marked 1.5, so it still measures 100×50
        // logical pixels. At 2 or above it stays as decoded and is marked 2.
        image = image.scaled((QSizeF(logical) * ratio).toSize(), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    } else {
        image.setDevicePixelRatio(2.0);
    }
    return QPixmap::fromImage(std::move(image));
}

} // namespace

void PictureBox::showEvent(QShowEvent *event)
{
    // loadPicture returns at once after the first load, so showing the box again decodes nothing.
    loadPicture();
    QLabel::showEvent(event);
}

bool PictureBox::event(QEvent *event)
{
    // Moved to a screen of another scale: take the picture that suits it.
    if (event->type() == QEvent::ScreenChangeInternal && m_loaded
        && !qFuzzyCompare(devicePixelRatioF(), m_ratio)) {
        m_loaded = false;
        loadPicture();
    }
    return QLabel::event(event);
}

void PictureBox::loadPicture()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_ratio = devicePixelRatioF();
    const QPixmap picture = pictureFor(m_resource, m_ratio);
    setPixmap(picture);
    const QSize logical = picture.deviceIndependentSize().toSize();
    const int frame = 2 * frameWidth();
    // The frame is counted on both sides: a 100×50 picture with a two-pixel frame gives a 104×54
    // box.
    resize(logical.width() + frame, logical.height() + frame);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // contentsRect keeps the focus rectangle inside the frame.
    option.rect = contentsRect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

OptionButton::OptionButton(QWidget *parent)
    : QRadioButton(parent)
{
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text cleared, the style draws only the indicator; the caption is drawn below with
    // word wrap.
    option.text.clear();
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatorOption);

    const int gap = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    // The caption starts one pixel past the indicator's right edge plus the style's label spacing.
    const QRect textRect = rect().adjusted(indicator.right() + 1 + gap, 0, 0, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    QRect drawn;
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption,
                     &drawn);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus rectangle follows the text actually drawn, one pixel wider on each side and
        // clipped to the button.
        focus.rect = drawn.adjusted(-1, 0, 1, 0).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    // Any point in the widget counts as a click, not just the indicator and caption.
    return rect().contains(pos);
}

FrameControl::FrameControl(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

QRect FrameControl::borderRect() const
{
    // The border's top sits half a line height down, so its top line runs through the caption's
    // middle.
    return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

void FrameControl::paintEvent(QPaintEvent *)
{
    // Etched: a shadow rectangle with a light one a pixel to the lower right, the light one
    // showing below and to the right of the shadow. The caption interrupts the top lines.
    constexpr int kCaptionLeft = 8;
    constexpr int kCaptionPadding = 2;
    QPainter painter(this);
    const QRect border = borderRect();
    const QRect captionRect(kCaptionLeft, 0, fontMetrics().horizontalAdvance(title()),
                            fontMetrics().height());
    // The gap in the top line reaches two pixels past the caption on each side; the caption itself
    // starts at x 8.
    const int gapLeft = captionRect.left() - kCaptionPadding;
    const int gapRight = captionRect.right() + kCaptionPadding;
    auto etch = [&](QRect r, const QColor &colour) {
        const int top = r.top();
        // The top line is drawn in two pieces, stopping one pixel before the gap and resuming one
        // pixel after it.
        painter.fillRect(QRect(QPoint(r.left(), top), QPoint(gapLeft - 1, top)), colour);
        painter.fillRect(QRect(QPoint(gapRight + 1, top), QPoint(r.right(), top)), colour);
        painter.fillRect(QRect(r.left(), top, 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), top, 1, r.height()), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    };
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // The light rectangle is drawn first and the dark one over it, so the light shows only one
    // pixel below and to the right of the dark lines.
    etch(border.adjusted(1, 1, 0, 0), palette().color(group, QPalette::Light));
    etch(border.adjusted(0, 0, -1, -1), palette().color(group, QPalette::Dark));

    painter.setPen(palette().color(group, QPalette::WindowText));
    // TextShowMnemonic underlines the character after '&' instead of drawing the ampersand.
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title());
}

LineControl::LineControl(QPoint from, int x2, QColor colour, int width, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    // The width in x includes both ends: x1 = 10 and x2 = 20 give 11 pixels. The line thickness
    // becomes the height.
    setGeometry(from.x(), from.y(), x2 - from.x() + 1, width);
    // Clicks go through the line to the controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Clearing the text lets CE_PushButton draw the button without its caption. The caption is
    // then drawn in the contents rectangle with word wrap and mnemonics.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

} // namespace toolkit
