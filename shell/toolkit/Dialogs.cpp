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

#include <cerrno>
#include <string>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace toolkit {

namespace {

DialogHook *g_hook = nullptr;

// Names under which Qt's style looks for the buttons' pictures: "dialog-ok", "dialog-cancel" and
// "process-stop", and their shorter forms "dialog" and "process".
bool isButtonPictureName(std::string_view name)
{
    return name.starts_with("dialog") || name.starts_with("process");
}

// Whether the folder `path` on disk, or with `recursive` any folder below it, holds a file under
// one of those names. A folder that cannot be read to its end might hold anything, and so might
// folders nested deeper than icon themes go (a loop of folder links).
bool folderMayHoldButtonPicture(const std::string &path, bool recursive, int depth = 0)
{
    DIR *folder = opendir(path.c_str());
    if (!folder)
        return errno != ENOENT && errno != ENOTDIR;
    bool found = false;
    errno = 0;
    while (const dirent *entry = readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (isButtonPictureName(name)) {
            found = true;
            break;
        }
        if (!recursive)
            continue;
        const std::string inner = path + '/' + entry->d_name;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status; // filled by stat(), read only when it succeeds
            isFolder = stat(inner.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        }
        if (isFolder && (depth >= 8 || folderMayHoldButtonPicture(inner, true, depth + 1))) {
            found = true;
            break;
        }
        errno = 0;
    }
    if (!found && errno != 0)
        found = true;
    closedir(folder);
    return found;
}

// Whether an icon theme could give the input box's OK and Cancel buttons pictures of its own.
// Building the box, Qt's style asks the desktop's icon theme for them, and draws its own built-in
// pictures when the theme has none. Asking costs a walk over every folder the theme's index
// names, hundreds of them, which is most of the box's start-up. Without a desktop icon theme Qt
// asks the fallback theme alone, whose few files are quicker listed than looked up one folder at
// a time: when none of them bears one of those names, the answer cannot change the pictures.
bool iconThemeMayDrawButtons()
{
    if (!QGuiApplication::desktopSettingsAware()
        || QIcon::themeName() != QIcon::fallbackThemeName())
        return true;
    // Folders compiled into the program (":/…") are listed through Qt, folders on disk directly.
    const auto mayHold = [](const QString &folder, bool recursive) {
        if (!folder.startsWith(u':'))
            return folderMayHoldButtonPicture(QFile::encodeName(folder).toStdString(), recursive);
        QDirIterator files(folder, QDir::Files,
                           recursive ? QDirIterator::Subdirectories
                                     : QDirIterator::NoIteratorFlags);
        while (files.hasNext())
            if (isButtonPictureName(QFileInfo(files.next()).fileName().toStdString()))
                return true;
        return false;
    };
    for (const QString &path : QIcon::themeSearchPaths()) {
        const QString theme = path + u'/' + QIcon::themeName();
        // A theme that inherits from another one would send the look-up there too.
        QFile index(theme + u"/index.theme"_s);
        if (index.open(QIODevice::ReadOnly) && index.readAll().contains("Inherits"))
            return true;
        if (mayHold(theme, true))
            return true;
    }
    for (const QString &path : QIcon::fallbackSearchPaths())
        if (mayHold(path, false))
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
