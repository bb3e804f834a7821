/*
 * Helpers for backup-set tests: they read and restore folder trees as maps from relative path to
 * bytes, merge a set's files over a program folder's, and cap file sizes for this process. A
 * Snapshot taken before a copy can be handed to PutBack later to restore the folder.
 */
#include "BackupSets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace halvern::test {

QStringList FilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    // Hidden and system entries are included, so files whose names start with a dot still take
    // part in comparisons.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files.insert(QDir(root).relativeFilePath(f), FileBytes(f));
    }
    return files;
}

void PutBack(const QString& root, const QMap<QString, QByteArray>& files) {
    // Files that the snapshot lacks are removed first. Folders stay, even when they are left
    // empty.
    for (const QString& f : Snapshot(root).keys())
        if (!files.contains(f)) QFile::remove(root + QLatin1Char('/') + f);
    for (auto it = files.cbegin(); it != files.cend(); ++it) WriteFile(root + QLatin1Char('/') + it.key(), it.value());
}

QMap<QString, QByteArray> AsProgramFiles(const QMap<QString, QByteArray>& set, QMap<QString, QByteArray> program) {
    // A set entry replaces a program entry with the same relative path.
    for (auto it = set.cbegin(); it != set.cend(); ++it) program.insert(it.key(), it.value());
    return program;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of ending the
    // process. The old handler is kept for the destructor.
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    // Only the soft limit changes, and the hard limit stays where it was, so the destructor can
    // raise the soft limit back.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    if (savedSignal_ != SIG_ERR) std::signal(SIGXFSZ, savedSignal_);
}

QString FileSizeLimit::reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

}  // namespace halvern::test
