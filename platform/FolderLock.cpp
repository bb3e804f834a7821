/*
 * Takes a non-blocking exclusive flock on the folder's own descriptor and keeps that descriptor
 * open while the lock is held; Release closes it, which drops the lock.
 */
#include "FolderLock.h"

#include "Failure.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

bool FolderLock::Acquire(const QString& folder) {
    // Done first, so a failed call leaves nothing held.
    Release();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw Failure(QStringLiteral("无法打开目录 %1：%2").arg(folder, SystemReason(errno)));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        // EWOULDBLOCK means another process holds the lock.
        if (error == EWOULDBLOCK) return false;
        throw Failure(QStringLiteral("无法锁定目录 %1：%2").arg(folder, SystemReason(error)));
    }
    fd_ = fd;
    folder_ = folder;
    return true;
}

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    folder_.clear();
}

}  // namespace platform
