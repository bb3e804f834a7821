/*
 * Runs test work in a forked child that is traced with ptrace on x86-64 and stopped at each system
 * call's entry and exit, where the call number and arguments are read from its registers. Paths
 * come from the child's memory through /proc/<pid>/mem, or from its descriptors through
 * /proc/<pid>/fd. KillBeforeRename sends SIGKILL at the entry of a matching rename. FailCall turns
 * a matching entry into an invalid call number and writes the chosen error into the return
 * register at its exit. On other machines every entry point returns false.
 */
#include "KillAtRename.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace halvern::test {

#if defined(__x86_64__)

namespace {

// A text the child holds at address, read through its memory file.
QString childText(pid_t child, unsigned long long address) {
    const QByteArray mem = "/proc/" + QByteArray::number(child) + "/mem";
    const int fd = ::open(mem.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray text;
    char buffer[256];
    for (;;) {
        // Reads in 256-byte pieces, each at address plus what has been read so far, until a NUL
        // ends the text or a read returns nothing. A 300-byte path takes two reads, the second at
        // address + 256.
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(address + text.size()));
        if (n <= 0) break;
        const qsizetype end = QByteArray(buffer, n).indexOf('\0');
        if (end >= 0) {
            text.append(buffer, end);
            break;
        }
        text.append(buffer, n);
    }
    ::close(fd);
    return QFile::decodeName(text);
}

// The target path of a rename the child is entering, empty for any other call.
QString renameTarget(pid_t child, const user_regs_struct& regs) {
    // At a system call stop, orig_rax holds the call number. The target is the second argument
    // (rsi) of rename and the fourth (r10) of renameat and renameat2, following the x86-64 system
    // call convention.
    switch (regs.orig_rax) {
    case SYS_rename: return childText(child, regs.rsi);
    case SYS_renameat:
    case SYS_renameat2: return childText(child, regs.r10);
    default: return {};
    }
}

// The file a descriptor of the child names.
QString childFdPath(pid_t child, unsigned long long fd) {
    // The fd entry is a symbolic link to the open file, so its target is the file's path.
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(child).arg(static_cast<int>(fd)));
}

// The file the call the child is entering acts on, when it is one of `call`.
QString callPath(pid_t child, const user_regs_struct& regs, Call call) {
    // An open counts only when its O_DIRECTORY flag matches the kind asked for: set for
    // OpenFolder, unset for Open.
    const auto opened = [&](unsigned long long path, unsigned long long flags) {
        const bool folder = (flags & O_DIRECTORY) != 0;
        return folder == (call == Call::OpenFolder) ? childText(child, path) : QString();
    };
    switch (call) {
    case Call::Rename: return renameTarget(child, regs);
    case Call::Write:
        // write and pwrite64 take the descriptor as their first argument (rdi).
        return regs.orig_rax == SYS_write || regs.orig_rax == SYS_pwrite64 ? childFdPath(child, regs.rdi) : QString();
    case Call::Fsync:
        return regs.orig_rax == SYS_fsync || regs.orig_rax == SYS_fdatasync ? childFdPath(child, regs.rdi) : QString();
    case Call::Unlink:
        // unlink takes the path first. unlinkat takes a directory descriptor first and the path
        // second, and that path is compared as the child passed it.
        return regs.orig_rax == SYS_unlink     ? childText(child, regs.rdi)
               : regs.orig_rax == SYS_unlinkat ? childText(child, regs.rsi)
                                               : QString();
    case Call::Stat:
        // newfstatat and statx also take the path second, after a directory descriptor.
        return regs.orig_rax == SYS_stat || regs.orig_rax == SYS_lstat ? childText(child, regs.rdi)
               : regs.orig_rax == SYS_newfstatat || regs.orig_rax == SYS_statx ? childText(child, regs.rsi)
                                                                              : QString();
    case Call::Open:
    case Call::OpenFolder:
        // open has its path and flags in rdi and rsi. openat shifts them one place, to rsi and
        // rdx.
        return regs.orig_rax == SYS_open     ? opened(regs.rdi, regs.rsi)
               : regs.orig_rax == SYS_openat ? opened(regs.rsi, regs.rdx)
                                             : QString();
    }
    return {};
}

// Forks a traced child that runs work; false when it could not.
bool startTraced(const std::function<void()>& work, pid_t* child) {
    *child = fork();
    if (*child < 0) return false;
    // In the child, PTRACE_TRACEME makes the parent its tracer, and the self-sent SIGSTOP holds
    // the child until the parent has set its options. _exit skips the copy's atexit handlers and
    // static destructors.
    if (*child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        work();
        _exit(0);
    }
    int status = 0;
    // The first stop must be that SIGSTOP; anything else means the child cannot be traced.
    if (::waitpid(*child, &status, 0) != *child || !WIFSTOPPED(status)) return false;
    ::ptrace(PTRACE_SETOPTIONS, *child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    return true;
}

// Lets the child run to its next system call stop; false when it ended.
bool nextCall(pid_t child, user_regs_struct* regs) {
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        signal = 0;
        int status = 0;
        // Tracing ends when the child exits or dies from a signal.
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) return false;
        if (!WIFSTOPPED(status)) continue;
        // With PTRACE_O_TRACESYSGOOD, a system call stop reports SIGTRAP with bit 0x80 set, which
        // sets it apart from an ordinary SIGTRAP.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal goes on to it
            continue;
        }
        ::ptrace(PTRACE_GETREGS, child, nullptr, regs);
        return true;
    }
}

}  // namespace

bool CanKillAtRename() { return true; }

bool FailCall(const std::function<void()>& work, const FailurePoint& point) {
    pid_t child = 0;
    if (!startTraced(work, &child)) return false;
    // Both sides are cleaned, so a call on dir//x/../a.mdb matches a wanted dir/a.mdb.
    const QString wanted = QDir::cleanPath(point.path);
    int seen = 0;
    bool failed = false;
    bool failing = false;  // the call entered last is being failed
    user_regs_struct regs{};
    while (nextCall(child, &regs)) {
        // At a call's entry the kernel reports -ENOSYS in rax, and at its exit rax holds the
        // result. While failing is set, the next stop is the exit of the skipped call, whatever
        // rax reads.
        const bool entering = static_cast<long long>(regs.rax) == -ENOSYS && !failing;
        if (failing) {
            // Its exit: the call was not made; it returns the error.
            regs.rax = static_cast<unsigned long long>(-static_cast<long long>(point.error));
            ::ptrace(PTRACE_SETREGS, child, nullptr, &regs);
            failing = false;
            failed = true;
            // With nth set, only one call fails, so the child is detached and runs on untraced.
            // With nth 0, tracing goes on and every matching call fails.
            if (point.nth != 0) {
                ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
                break;
            }
            continue;
        }
        if (!entering) continue;
        const QString path = callPath(child, regs, point.call);
        if (path.isEmpty() || QDir::cleanPath(path) != wanted) continue;
        // seen counts matching calls. With nth 2, the first match runs normally and the second
        // fails.
        if (point.nth != 0 && ++seen != point.nth) continue;
        regs.orig_rax = static_cast<unsigned long long>(-1);  // no such call: the kernel skips it
        ::ptrace(PTRACE_SETREGS, child, nullptr, &regs);
        failing = true;
    }
    // The child is reaped here whether it ended under tracing or after a detach, so FailCall
    // returns only once the child has finished.
    int status = 0;
    ::waitpid(child, &status, 0);
    return failed;
}

bool KillBeforeRename(const std::function<void()>& work, const std::function<bool(const QString& target)>& at) {
    pid_t child = 0;
    if (!startTraced(work, &child)) return false;
    user_regs_struct regs{};
    while (nextCall(child, &regs)) {
        // Exits of calls stop the child too, and only entries are checked.
        const bool entering = static_cast<long long>(regs.rax) == -ENOSYS;
        if (!entering) continue;
        // Unlike FailCall, each rename target is passed to at as the child wrote it, without
        // cleaning.
        const QString target = renameTarget(child, regs);
        if (!target.isEmpty() && at(target)) {
            ::kill(child, SIGKILL);
            // The child is killed while stopped at the rename's entry, so the rename is never
            // made.
            int status = 0;
            ::waitpid(child, &status, 0);
            return true;
        }
    }
    return false;
}

#else

// Without x86-64 no tracing is built, and each of these functions returns false.
bool CanKillAtRename() { return false; }

bool KillBeforeRename(const std::function<void()>&, const std::function<bool(const QString&)>&) { return false; }

bool FailCall(const std::function<void()>&, const FailurePoint&) { return false; }

#endif

}  // namespace halvern::test
