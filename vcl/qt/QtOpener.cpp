#include "QtOpener.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Vcl::QtWS {

namespace {

// Waits, from the event loop, for one started opener to end, and runs the
// failure callback when it ends other than with status 0. A descriptor for
// the process (pidfd) becomes readable when it ends; on a kernel without
// them the process is looked at four times a second instead.
class OpenerWatch : public QObject {
public:
    OpenerWatch(pid_t pid, std::function<void()> onFailure)
        : QObject(QCoreApplication::instance()), pid_(pid), onFailure_(std::move(onFailure))
    {
#ifdef SYS_pidfd_open
        fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
        if (fd_ >= 0) {
            auto *n = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
            connect(n, &QSocketNotifier::activated, this, [this] { Poll(); });
        } else {
            auto *t = new QTimer(this);
            connect(t, &QTimer::timeout, this, [this] { Poll(); });
            t->start(250);
        }
    }
    ~OpenerWatch() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    void Poll()
    {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == 0)
            return;  // still running
        // Reaped by someone else (ECHILD): nothing is known, nothing is said.
        const bool failed = r == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // One report: the notifier or timer says nothing more, also while
        // the callback's box runs a loop of its own.
        for (QObject *child : children())
            child->blockSignals(true);
        if (failed && onFailure_)
            onFailure_();
        deleteLater();
    }

    pid_t pid_;
    int fd_ = -1;
    std::function<void()> onFailure_;
};

}  // namespace

bool StartXdgOpen(const QString &url, std::function<void()> onFailure)
{
    QByteArray address = QFile::encodeName(url);
    char program[] = "xdg-open";
    char *argv[] = {program, address.data(), nullptr};

    // Its own session, so that the terminal's Ctrl+C for this program does
    // not reach the browser; the signal mask and SIGPIPE as a new program
    // expects them.
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0)
        return false;
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipe);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // One argument and no shell: nothing in the address can become a command.
    const int error = posix_spawnp(&pid, program, nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (error != 0)
        return false;
    new OpenerWatch(pid, std::move(onFailure));
    return true;
}

QString CannotOpenText(const QString &url)
{
    if (QLocale().language() == QLocale::Chinese)
        return QStringLiteral("无法打开网页。请复制下面的地址，在浏览器中打开：\n\n") + url;
    return QStringLiteral("The page could not be opened. Copy the address below and open it in a web browser:\n\n")
           + url;
}

}  // namespace Vcl::QtWS
