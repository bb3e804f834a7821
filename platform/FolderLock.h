// The folder a running program works on, held by one process at a time.
#pragma once

#include <QString>

namespace platform {

// A folder held by this process: an advisory lock on the folder itself, which
// needs no file and no free space, and which the system releases with the
// process that holds it, however it ends.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder, letting go of any other one held before; false when
    // another process holds it. Throws Failure saying what stood in the way
    // when it cannot be told.
    bool Acquire(const QString& folder);
    void Release();
    // The folder held, empty when none.
    const QString& Folder() const { return folder_; }

private:
    int fd_ = -1;
    QString folder_;
};

}  // namespace platform
