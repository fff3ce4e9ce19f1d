#include "shell/toolkit/Dialogs.h"

#include "shell/toolkit/Application.h"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace toolkit {

namespace {

DialogHook *g_hook = nullptr;

// Whether an icon theme could give the input box's OK and Cancel buttons pictures of its own.
// Building the box, Qt's style asks the desktop's icon theme for "dialog-ok", "dialog-cancel" and
// "process-stop" (and their shorter forms "dialog", "process"), and draws its own built-in
// pictures when the theme has none. Asking costs a walk over every folder the theme's index
// names, hundreds of them, which is most of the box's start-up. Without a desktop icon theme Qt
// asks the fallback theme alone, whose few files are quicker listed than looked up one folder at
// a time: when none of them bears one of those names, the answer cannot change the pictures.
bool iconThemeMayDrawButtons()
{
    if (!QGuiApplication::desktopSettingsAware()
        || QIcon::themeName() != QIcon::fallbackThemeName())
        return true;
    const auto isButtonPicture = [](QStringView name) {
        return name.startsWith(u"dialog"_s) || name.startsWith(u"process"_s);
    };
    // Compiled-in folders (":/…") are listed through Qt; folders on disk through the file system
    // library, which names the files without asking for their details.
    const auto hasButtonPicture = [&isButtonPicture](const QString &folder, bool recursive) {
        if (folder.startsWith(u':')) {
            QDirIterator files(folder, QDir::Files,
                               recursive ? QDirIterator::Subdirectories
                                         : QDirIterator::NoIteratorFlags);
            while (files.hasNext())
                if (isButtonPicture(QFileInfo(files.next()).fileName()))
                    return true;
            return false;
        }
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path root(folder.toStdString());
        if (!fs::is_directory(root, error))
            return false;
        const auto matches = [&isButtonPicture](const fs::directory_entry &entry) {
            return isButtonPicture(QString::fromStdString(entry.path().filename().string()));
        };
        // A folder that cannot be read to its end might hold anything.
        if (!recursive) {
            fs::directory_iterator it(root, error);
            for (const fs::directory_iterator end; !error && it != end; it.increment(error))
                if (matches(*it))
                    return true;
            return bool(error);
        }
        fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink,
                                            error);
        for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
            if (matches(*it))
                return true;
            if (it.depth() > 8) // a loop of folder links
                it.disable_recursion_pending();
        }
        return bool(error);
    };
    // A theme that inherits from another one would send the look-up there too.
    for (const QString &path : QIcon::themeSearchPaths()) {
        QFile index(path + u'/' + QIcon::themeName() + u"/index.theme"_s);
        if (index.open(QIODevice::ReadOnly) && index.readAll().contains("Inherits"))
            return true;
    }
    for (const QString &path : QIcon::themeSearchPaths())
        if (hasButtonPicture(path + u'/' + QIcon::themeName(), true))
            return true;
    for (const QString &path : QIcon::fallbackSearchPaths())
        if (hasButtonPicture(path, false))
            return true;
    return false;
}

// Runs a function once, from the event loop, after the watched window's first paint.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> run)
        : QObject(window)
        , m_run(std::move(run))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_run) {
            watched->removeEventFilter(this);
            // Queued: the paint is finished and handed to the window system first.
            QMetaObject::invokeMethod(this, std::exchange(m_run, {}), Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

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

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 const std::function<void()> &whileShown)
{
    if (g_hook)
        return g_hook->input(prompt, title, defaultText);
    // Qt gives the buttons their pictures as it builds them; when the icon theme cannot change
    // those pictures, it is not asked, and the same built-in pictures are drawn.
    const bool askTheme = iconThemeMayDrawButtons();
    if (!askTheme)
        QGuiApplication::setDesktopSettingsAware(false);
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(u"InputBox"_s);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setOkButtonText(u"확인"_s);
    box.setCancelButtonText(u"취소"_s);
    box.setInputMode(QInputDialog::TextInput);
    if (!askTheme)
        QGuiApplication::setDesktopSettingsAware(true);
    if (whileShown)
        new AfterFirstPaint(&box, whileShown);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace toolkit
