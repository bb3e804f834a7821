/*
 * Tells what a path is without following links and builds file copies from small system calls,
 * each failure thrown as a Failure with the system's reason. StageCopy checks the source with
 * KindOf, opens it without blocking, confirms through fstat that the opened file is regular, then
 * streams it in kCopyChunk pieces into a StagingWriter. The writer's file sits under
 * StagingPath(destination); the caller puts it in place with RenameReplacing and makes the rename
 * durable with SyncFolder. A StagingWriter must be opened, written and finished in that order; its
 * destructor removes the passing file unless finish succeeded.
 */
#include "FileCopies.h"

#include "Failure.h"
#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// lstat classifies a link as a link; any failed lstat, not only a missing entry, is reported as
// Missing.
FileKind KindOf(const QString& path, QString* what) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return FileKind::Missing;
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISLNK(st.st_mode)) {
        if (what) {
            // readlink writes no terminator, so the array is cut to the returned length; a failed
            // readlink (-1) leaves it empty.
            QByteArray target(4096, '\0');
            const ssize_t n = ::readlink(name.constData(), target.data(), target.size());
            target.resize(n > 0 ? n : 0);
            // stat follows the link, so its failure selects the wording for a link that names
            // nothing.
            struct stat named {};
            *what = ::stat(name.constData(), &named) == 0
                        ? QStringLiteral("符号链接，指向 %1").arg(QFile::decodeName(target))
                        : QStringLiteral("符号链接，指向的 %1 不存在").arg(QFile::decodeName(target));
        }
        return FileKind::Link;
    }
    if (what)
        *what = S_ISFIFO(st.st_mode)                       ? QStringLiteral("命名管道")
                : S_ISSOCK(st.st_mode)                     ? QStringLiteral("套接字")
                : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QStringLiteral("设备文件")
                                                           : QStringLiteral("特殊文件");
    return FileKind::Other;
}

// Unlike KindOf, only ENOENT means absent; an error such as a denied search throws instead of
// answering false.
bool EntryExists(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return true;
    if (errno == ENOENT) return false;
    throw Failure(QStringLiteral("无法读取 %1：%2").arg(path, SystemReason(errno)));
}

// Missing and Folder both end in the same "cannot find" cause below the switch.
void RequireRegularFile(const QString& file, const QString& refusal) {
    QString what;
    switch (KindOf(file, &what)) {
    case FileKind::Regular: return;
    case FileKind::Link:
    case FileKind::Other:
        // Read, it would be whatever file the link names.
        throw Failure(QStringLiteral("%1 是%2，%3").arg(file, what, refusal));
    case FileKind::Missing:
    case FileKind::Folder: break;
    }
    throw Failure(QStringLiteral("找不到文件 %1").arg(file));
}

// Only the 0777 bits are kept and the owner's read and write are added: a 0444 source gives 0644,
// and set-id bits are dropped.
StagingWriter::StagingWriter(const QString& destination, mode_t mode)
    : destination_(destination), path_(StagingPath(destination)), mode_((mode & 0777) | S_IRUSR | S_IWUSR) {}

// A writer left before finish, for example by a thrown Failure, closes its descriptor and deletes
// its passing file.
StagingWriter::~StagingWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!finished_) QFile::remove(path_);
}

// O_EXCL fails on an existing name, so a leftover passing file is removed first.
void StagingWriter::open() {
    QFile::remove(path_);
    // A new file of its own: never one that a link planted under the passing name points to.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) fail(errno);
    // Set after the open, so that the umask does not narrow the source's bits.
    if (::fchmod(fd_, mode_) != 0) fail(errno);
}

// Short writes advance the pointer and loop; EINTR retries the same piece.
void StagingWriter::write(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        data += n;
        size -= n;
    }
}

// fd_ is cleared before close so the destructor never closes it twice; finished_ is set only after
// close succeeds, so a failed close still removes the file.
void StagingWriter::finish() {
    if (::fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    finished_ = true;
}

// The cause names the destination, not the passing path the user never sees.
void StagingWriter::fail(int error) const {
    throw Failure(QStringLiteral("无法写入 %1：%2").arg(destination_, SystemReason(error)));
}

void RenameReplacing(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Failure(QStringLiteral("无法替换 %1：%2").arg(to, SystemReason(errno)));
}

// Each entry is classified by lstat, so even a link to a regular file is listed.
std::vector<NotAFile> NonFileEntries(const QString& folder) {
    std::vector<NotAFile> entries;
    const QDir dir(folder);
    // System lists pipes, sockets, devices and links that name nothing.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name)) {
        QString what;
        const FileKind kind = KindOf(fi.filePath(), &what);
        if (kind == FileKind::Link || kind == FileKind::Other) entries.push_back({fi.fileName(), what});
    }
    return entries;
}

// The checks run in order: a refused link, then anything that is no readable file, then pipes,
// sockets and devices.
void StageCopy(const QString& source, const QString& destination, Links links) {
    QString what;
    const FileKind kind = KindOf(source, &what);
    if (kind == FileKind::Link && links == Links::Refuse)
        throw Failure(QStringLiteral("%1 是%2，没有复制").arg(source, what));
    // With Links::Follow a link passes only when what it names is a regular file; a dangling link
    // or a link to a folder reads as not found.
    if (kind == FileKind::Missing || (kind == FileKind::Link && !QFileInfo(source).isFile()) || kind == FileKind::Folder)
        throw Failure(QStringLiteral("找不到文件 %1").arg(source));
    if (kind == FileKind::Other) throw Failure(QStringLiteral("%1 不是普通文件（%2），没有复制").arg(source, what));
    // Opened without waiting (a pipe put in its place meanwhile would block) and
    // without following a link when links are refused; what opened must be a regular file.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(source).constData(), flags);
    if (fd < 0) throw Failure(QStringLiteral("无法读取 %1：%2").arg(source, SystemReason(errno)));
    // Closes the source on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The path may have changed since KindOf, so the opened descriptor itself is checked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw Failure(QStringLiteral("%1 不是普通文件，没有复制").arg(source));
    StagingWriter out(destination, st.st_mode);
    out.open();
    // A read of 0 bytes is the end of the file.
    QByteArray buffer(kCopyChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Failure(QStringLiteral("无法读取 %1：%2").arg(source, SystemReason(errno)));
        }
        if (n == 0) break;
        out.write(buffer.constData(), n);
    }
    out.finish();
}

// An existing folder is accepted as it stands; only one this call creates gets new bits.
void CreateFolder(const QString& path, const QString& likeFolder) {
    const QFileInfo fi(path);
    if (fi.isDir()) return;
    if (fi.exists()) throw Failure(QStringLiteral("%1 已经存在，但不是目录").arg(path));
    if (!QDir().mkpath(path)) throw Failure(QStringLiteral("无法建立目录 %1：%2").arg(path, SystemReason(errno)));
    struct stat st {};
    // A likeFolder that cannot be stat'ed is passed over silently and the new folder keeps its
    // default bits.
    if (!likeFolder.isEmpty() && ::stat(QFile::encodeName(likeFolder).constData(), &st) == 0 &&
        ::chmod(QFile::encodeName(path).constData(), (st.st_mode & 0777) | S_IRWXU) != 0) {
        // The cause is built before rmdir so that errno still holds the chmod failure.
        const QString cause = QStringLiteral("无法设置目录 %1 的权限：%2").arg(path, SystemReason(errno));
        // Removes only the last folder of the path, and only while it is empty; parents made by
        // mkpath stay.
        QDir().rmdir(path);
        throw Failure(cause);
    }
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Built before close, which could overwrite errno.
        const QString cause = QStringLiteral("无法把目录 %1 写入磁盘：%2").arg(folder, SystemReason(errno));
        if (fd >= 0) ::close(fd);
        throw Failure(cause);
    }
    ::close(fd);
}

QStringList FolderFiles(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        if (errno == ENOENT) return names;
        throw Failure(QStringLiteral("无法读取目录 %1：%2").arg(folder, SystemReason(errno)));
    }
    for (;;) {
        // readdir returns null both at the end and on error; only a reset errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String("..")) names.append(name);
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) throw Failure(QStringLiteral("无法读取目录 %1：%2").arg(folder, SystemReason(error)));
    names.sort();
    return names;
}

// The lstat-based check means a dangling link still counts as an entry to delete.
void DeleteFile(const QString& path) {
    if (!EntryExists(path)) return;
    QFile f(path);
    if (!f.remove()) throw Failure(QStringLiteral("无法删除 %1：%2").arg(path, f.errorString()));
}

}  // namespace platform
