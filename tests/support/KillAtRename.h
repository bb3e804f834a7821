// A copy of the test stopped or failed at a chosen moment: killed just before it
// renames a file into a chosen place, as a power cut or kill -9 would stop the
// program there, or given an error (a full disk, a failing one) by one chosen call.
#pragma once

#include <QString>

#include <functional>

namespace halvern::test {

// True where the machine lets a test stop a child at a system call (x86-64 Linux).
bool CanKillAtRename();

// Runs work in a child copy of this process, traced, and kills it (SIGKILL)
// when it is about to rename a file onto a path for which `at` is true; the
// rename does not happen. True when the child was killed there, false when it
// ended without such a rename.
bool KillBeforeRename(const std::function<void()>& work, const std::function<bool(const QString& target)>& at);

// The calls a failure can be put on, each by the file it acts on: a rename by
// its target, a write or fsync by the file its descriptor names, an open by
// its path (OpenFolder: an open of a folder, as listing or flushing one does),
// a stat, lstat or statx by its path.
enum class Call { Rename, Write, Fsync, Unlink, Open, OpenFolder, Stat };
struct FailurePoint {
    Call call;
    QString path;
    int error;     // what the call returns, ENOSPC or EIO
    int nth = 1;   // which such call on path fails; 0: every one
};

// Runs work in a traced child copy of this process, in which the chosen call
// fails with the error without being made, and waits for the child to end.
// True when the call came and failed.
bool FailCall(const std::function<void()>& work, const FailurePoint& point);

}  // namespace halvern::test
