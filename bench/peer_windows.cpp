// The yardstick for memory with many windows open: a bare Qt Widgets program that opens the same
// seventeen windows as Velkor1 after its sixteen tests (the result window and the sixteen type
// windows), at the same sizes and with the same content, written the plain Qt way: the same
// pictures in labels, the same Korean texts in QPlainTextEdit boxes, the same application icon
// and font. With all seventeen windows painted and the program idle, it prints
//   hwm_kb=... rss_kb=... windows=...
// as bench/windows.cpp does, and exits. Exits 1 when a window is not painted in time.

#include "bench/BenchSupport.h"
#include "types/TypeDescriptions.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The program lays its windows out in twips, 15 to the pixel.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).replace(u"\r\n"_s, u"\n"_s);
}

QLabel *picture(const QString &file, QWidget *parent, int left, int top, bool frame)
{
    auto *label = new QLabel(parent);
    if (frame)
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    const QPixmap pixmap(file);
    if (pixmap.isNull())
        qFatal("no picture %s", qPrintable(file));
    label->setPixmap(pixmap);
    label->move(px(left), px(top));
    label->adjustSize();
    return label;
}

QPlainTextEdit *textBox(QWidget *parent, const QRect &rect, std::string_view content, bool lists)
{
    auto *box = new QPlainTextEdit(text(content), parent);
    box->setGeometry(rect);
    box->setLineWrapMode(lists ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(lists ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(lists ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return box;
}

std::unique_ptr<QWidget> resultWindow(std::string_view code)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(u"Form6"_s);
    window->resize(px(8085), px(7575));
    auto *sentence = new QLabel(u"당신의 성격은 %1형입니다"_s.arg(text(code)), window.get());
    sentence->move(px(120), px(120));
    picture(u":/pictures/chart.gif"_s, window.get(), 1800, 1800, true);
    const struct
    {
        QString caption;
        QRect at;
    } buttons[] = {{u"결과"_s, {3240, 840, 1695, 735}},
                   {u"처음으로"_s, {3240, 6480, 1815, 735}},
                   {u"종료(&X)"_s, {6360, 6480, 1335, 735}}};
    for (const auto &button : buttons)
        (new QPushButton(button.caption, window.get()))
            ->setGeometry(px(button.at.x()), px(button.at.y()), px(button.at.width()),
                          px(button.at.height()));
    return window;
}

std::unique_ptr<QWidget> typeWindow(const types::TypeDescription &description)
{
    auto window = std::make_unique<QWidget>();
    const QString code = text(description.code);
    window->setWindowTitle(code + u"형이란?"_s);
    window->resize(px(9645), px(8310));
    const QPoint letters[] = {{240, 120}, {1440, 120}, {120, 2040}, {1440, 2040}};
    for (int i = 0; i < 4; ++i)
        picture(u":/pictures/letter_%1.gif"_s.arg(code.at(i)), window.get(), letters[i].x(),
                letters[i].y(), false);
    textBox(window.get(), {px(3240), px(360), px(4815), description.text1Height},
            description.summary, false);
    textBox(window.get(), {px(3240), description.text2Top, px(4815), description.text2Height},
            description.description, false);
    textBox(window.get(), {px(120), px(4200), px(4935), px(3375)}, description.traits, true);
    textBox(window.get(), {px(5280), px(4200), px(4215), px(2055)}, description.suggestions, true);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(u":/icon/%1.png"_s.arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QFont font;
    font.setFamilies({u"Gulim"_s, u"Baekmuk Gulim"_s, u"NanumGothic"_s, u"Baekmuk Dotum"_s});
    font.setPixelSize(12);
    QApplication::setFont(font);

    std::vector<std::unique_ptr<QWidget>> windows;
    const auto descriptions = types::typeDescriptions();
    windows.push_back(resultWindow(descriptions.back().code));
    for (const types::TypeDescription &description : descriptions)
        windows.push_back(typeWindow(description));

    bench::PaintWatch watch;
    bench::Script script;
    for (const auto &window : windows) {
        QWidget *shown = window.get();
        script.add(
            shown->windowTitle(), [] { return true; }, [shown] { shown->show(); });
        script.add(shown->windowTitle(),
                   [&watch, shown] { return watch.painted(shown).has_value(); });
    }
    script.pause(1000);

    int status = 1;
    script.play([&](bool ok) {
        std::printf("hwm_kb=%ld rss_kb=%ld windows=%zu\n", bench::statusKb(u"VmHWM"_s),
                    bench::statusKb(u"VmRSS"_s), windows.size());
        status = ok ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
