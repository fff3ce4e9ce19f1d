#pragma once

// Toolkit (namespace toolkit), the bottom layer: types/, info/ and shell/ build on it, and it
// builds on Qt alone. It lives under shell/ but depends on nothing above it.
//
// Controls as the windows describe them: positions in twips, picture boxes that take their
// picture's size, and control arrays whose members keep their index.

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <string_view>

class QPlainTextEdit;

namespace toolkit {

/// Twips to logical pixels, 15 twips to the pixel, to the nearest pixel.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

/// A rectangle in twips, relative to the client area or to the frame that holds the control.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

/// A twips rectangle in pixels.
QRect toPixels(TwipsRect rect);

/// Names `widget` and puts it at `rect`, converted to pixels.
void place(QWidget *widget, const QString &name, TwipsRect rect);

enum class ScrollBars { None, Vertical, Both };

/// A multi-line, editable text box named `name` at `rect` (pixels) that shows `text` with each of
/// its CR LF breaks as one line break. It wraps at its width unless it has a horizontal scroll
/// bar; the scroll bars it has are always shown.
QPlainTextEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &rect,
                            ScrollBars bars, std::string_view text, const QString &accessibleName);

/// Names `widget` as member `index` of the control array `name`; findArrayItem() finds it again.
void setArrayIndex(QWidget *widget, const QString &name, int index);

/// The member `index` of the control array `name` under `parent`, or nullptr.
template<class T> T *findArrayItem(const QObject *parent, const QString &name, int index)
{
    const auto items = parent->findChildren<T *>(name);
    for (T *item : items)
        if (item->property("index").toInt() == index)
            return item;
    return nullptr;
}

/// A picture box: shows one embedded picture at its own size (auto-size), takes the keyboard focus
/// in tab order, and decodes its picture only when it is first shown. On a screen scaled above 1
/// it shows the picture's variant drawn at twice the size (NAME@2x.EXT beside NAME.EXT), at the
/// same logical size.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    enum class Border { None, FixedSingle };

    PictureBox(const QString &resource, Border border, QWidget *parent);

    /// The resource path of the picture.
    QString resource() const { return m_resource; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void loadPicture();

    QString m_resource;
    bool m_loaded = false;
    qreal m_ratio = 1.0; // device pixels to the logical pixel of the screen it was loaded for
};

/// An option button whose statement wraps onto a second line when it is wider than the button,
/// as option buttons of Korean desktops do; the whole button takes the click.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit OptionButton(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

/// A frame: an etched rectangle whose caption stands on its top line, the line running through
/// the caption's middle, as frames of Korean desktops are drawn. The controls inside it are placed
/// freely, so the line stays clear of those that start below half the caption's height.
class FrameControl : public QGroupBox
{
    Q_OBJECT

public:
    FrameControl(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The rectangle of the etched border, its top line through the caption's middle.
    QRect borderRect() const;
};

/// A line control: a horizontal line of a colour and a width in pixels, drawn from (x1, y) to
/// (x2, y) inclusive, its width going downwards from y.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(QPoint from, int x2, QColor colour, int width, QWidget *parent);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

/// A command button whose caption breaks between words when it is wider than the button.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    WrappingButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace toolkit
