#include "shell/toolkit/Dialogs.h"

#include "shell/toolkit/Application.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace toolkit {

namespace {

DialogHook *g_hook = nullptr;

} // namespace

DialogHook *setDialogHook(DialogHook *hook)
{
    return std::exchange(g_hook, hook);
}

void messageBox(const QString &text)
{
    if (g_hook) {
        g_hook->message(text);
        return;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(u"MessageBox"_s);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(app::title());
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(u"확인"_s, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (g_hook)
        return g_hook->input(prompt, title, defaultText);
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(u"InputBox"_s);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setOkButtonText(u"확인"_s);
    box.setCancelButtonText(u"취소"_s);
    box.setInputMode(QInputDialog::TextInput);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace toolkit
