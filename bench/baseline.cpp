// The yardstick for start-up time and memory: a bare Qt Widgets program that shows the same name
// prompt as Velkor1 (title, prompt and default text) with Qt's defaults for everything else, and
// exits when it is answered.

#include <QApplication>
#include <QInputDialog>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QInputDialog box;
    box.setWindowTitle(u"이름입력"_s);
    box.setLabelText(u"이름을 입력하세요"_s);
    box.setTextValue(u"이름"_s);
    box.setInputMode(QInputDialog::TextInput);
    box.exec();
    return 0;
}
