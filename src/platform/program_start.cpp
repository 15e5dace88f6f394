#include "platform/program_start.h"

#include "platform/install_paths.h"
#include "platform/ready_signal.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {

QString findProgram(const QString &name)
{
    const QString own = findHelperProgram(QCoreApplication::applicationDirPath(), name);
    return own.isEmpty() ? QStandardPaths::findExecutable(name) : own;
}

namespace {

// A NUL-terminated array of C strings over byte arrays that outlive it.
std::vector<char *> cStrings(std::vector<QByteArray> &texts)
{
    std::vector<char *> pointers;
    pointers.reserve(texts.size() + 1);
    for (QByteArray &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reaps a started child when it ends, so none stays a zombie while this program
// runs on; the notifier belongs to the application and goes with its child.
void reapWhenEnded(pid_t pid)
{
    // Through the system call: the C library's header of this call lacks C linkage.
    const auto fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    auto *app = QCoreApplication::instance();
    if (fd < 0 || !app) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    auto *ended = new QSocketNotifier(fd, QSocketNotifier::Read, app);
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, pid, fd] {
        ended->setEnabled(false);
        ::waitpid(pid, nullptr, WNOHANG);
        ::close(fd);
        ended->deleteLater();
    });
}

} // namespace

bool startProgram(const QString &program, const QStringList &arguments, int windowStyle,
                  qint64 *pid, ReadySignal *ready)
{
    const QString resolved = findProgram(program);
    if (resolved.isEmpty())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kShowWindowVariable), QString::number(windowStyle));
    const int readyEnd = ready && ready->isValid() ? ready->writingEnd() : -1;
    if (readyEnd >= 0)
        env.insert(QString::fromLatin1(kReadyVariable), QString::number(readyEnd));

    std::vector<QByteArray> argumentTexts{QFile::encodeName(resolved)};
    for (const QString &argument : arguments)
        argumentTexts.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environmentTexts;
    for (const QString &entry : env.toStringList())
        environmentTexts.push_back(entry.toLocal8Bit());
    const std::vector<char *> argv = cStrings(argumentTexts);
    const std::vector<char *> envp = cStrings(environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The writing end is inheritable for this start only (programs are started from
    // the user-interface thread alone): close-on-exec for anything started later.
    if (readyEnd >= 0)
        ::fcntl(readyEnd, F_SETFD, 0);
    // Started without copying this process (vfork-like): a copy would make each page
    // this program writes afterwards fault once.
    pid_t child = 0;
    const int failed
            = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (ready)
        ready->closeWritingEnd();
    if (failed != 0)
        return false;
    reapWhenEnded(child);
    if (pid)
        *pid = child;
    return true;
}

bool startTextEditor(const QString &file)
{
    const QString notepad = QStandardPaths::findExecutable(QStringLiteral("notepad"));
    const QString editor = notepad.isEmpty() ? QStringLiteral("xdg-open") : notepad;
    return startProgram(editor, {file}, SW_SHOWNORMAL);
}

int startedWindowStyle()
{
    bool ok = false;
    const int style = qEnvironmentVariableIntValue(kShowWindowVariable, &ok);
    return ok ? style : SW_SHOWNORMAL;
}

} // namespace platform
