#include "StagedFiles.h"

#include "DatabaseFiles.h"
#include "Failure.h"
#include "FileNames.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Streams the database file's bytes as they stand on disk, read through the
// connection's own file handle so its locks stay in force while reading.
void streamDatabase(Connection& conn, StagingWriter& out) {
    const Failure unreadable(QStringLiteral("无法读取数据库文件 %1。").arg(conn.fileName()));
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(conn.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        throw unreadable;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 0) throw unreadable;
    QByteArray buffer(static_cast<qsizetype>(std::min<sqlite3_int64>(kCopyChunk, std::max<sqlite3_int64>(size, 1))),
                      Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size; at += kCopyChunk) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(kCopyChunk, size - at));
        if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK) throw unreadable;
        out.write(buffer.constData(), n);
    }
}

// Removes a set's journal for good; from then on nothing finishes the set.
void removeJournal(const QString& journal) {
    DeleteFile(journal);
    SyncFolder(QFileInfo(journal).absolutePath());
}

}  // namespace

StagedFiles::~StagedFiles() { Discard(); }

void StagedFiles::Discard() {
    // The journal goes first: while it is there, a staged file that could not be
    // removed would be put in place without the others.
    if (!journal_.isEmpty() && FailureOf([&] { removeJournal(journal_); })) {
        entries_.clear();  // left whole for whoever finishes the journal
        journal_.clear();
        return;
    }
    for (const Entry& e : entries_) QFile::remove(e.staged);
    entries_.clear();
    journal_.clear();
}

void StagedFiles::AddFile(const QString& source, const QString& destination) {
    addFile(source, destination, Links::Follow);
}

void StagedFiles::addFile(const QString& source, const QString& destination, Links links) {
    StageCopy(source, destination, links);
    entries_.push_back({StagingPath(destination), destination, {}, false});
}

QStringList StagedFiles::AddFolderFiles(const QString& sourceDir, const QString& destDir, const QString& shownAs) {
    QStringList failed;
    const QDir from(sourceDir);
    const QDir to(destDir);
    for (const QString& name : FolderFiles(sourceDir)) {
        if (IsLeftoverName(name)) continue;
        const QString file = from.filePath(name);
        if (const auto why = FailureOf([&] {
                // Links and other non-files are named apart (NonFileEntries); a subfolder holds no photograph.
                const FileKind kind = KindOf(file);
                if (kind == FileKind::Link || kind == FileKind::Other || kind == FileKind::Folder) return;
                // One that cannot be checked fails the copy like an unreadable file; one gone since the listing is not copied.
                if (kind == FileKind::Missing && !EntryExists(file)) return;
                addFile(file, to.filePath(name), Links::Refuse);
            }))
            failed << QStringLiteral("%1%2（%3）").arg(shownAs, name, *why);
    }
    return failed;
}

void StagedFiles::AddDatabase(const QString& source, const QString& destination, const QString& key) {
    RequireRegularFile(source, QStringLiteral("没有复制"));
    struct stat st {};
    if (::stat(QFile::encodeName(source).constData(), &st) != 0)
        throw Failure(QStringLiteral("无法读取 %1：%2").arg(source, SystemReason(errno)));
    StagingWriter out(destination, st.st_mode);
    try {
        ConnectionPtr src = OpenDatabaseFile(source, key);
        try {
            // The write lock: granted only when no other connection has a change under way.
            src->execute(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (const DbError& e) {
            if (IsBusy(e)) throw Failure(QStringLiteral("数据库 %1 正在被修改，没有复制。").arg(source));
            // A file that may not be written (read-only media) can change under no one's hand.
            src->execute(QStringLiteral("BEGIN"));
        }
        src->scalar(QStringLiteral("select count(*) from sqlite_master"));
        // A failed copy ends its read with the connection, which rolls it back.
        out.open();
        streamDatabase(*src, out);
        out.finish();
        src->execute(QStringLiteral("ROLLBACK"));
    } catch (const DbError& e) {
        if (IsBusy(e)) throw Failure(QStringLiteral("数据库 %1 正在使用，没有复制。").arg(source));
        throw;
    }
    entries_.push_back({out.path(), destination, key, true});
}

void StagedFiles::Record(const QString& journal, const QString& note) {
    const QDir base = QFileInfo(journal).absoluteDir();
    QJsonArray files;
    for (const Entry& e : entries_)
        files.append(QJsonObject{{QStringLiteral("staged"), base.relativeFilePath(e.staged)},
                                 {QStringLiteral("destination"), base.relativeFilePath(e.destination)},
                                 {QStringLiteral("database"), e.database}});
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("note"), note}, {QStringLiteral("files"), files}}).toJson();
    // Written whole under its passing name first: a journal that is there is complete.
    StagingWriter out(journal, 0600);
    out.open();
    out.write(text.constData(), text.size());
    out.finish();
    try {
        RenameReplacing(out.path(), journal);
    } catch (const Failure&) {
        QFile::remove(out.path());
        throw;
    }
    journal_ = journal;
    // Unless the journal is on disk, a stop among the renames would leave a mixed set.
    SyncFolder(base.absolutePath());
}

void StagedFiles::Install() {
    // Every database that is replaced is held exclusively first: none may be in use.
    std::vector<ConnectionPtr> held;
    QStringList journals;
    for (const Entry& e : entries_) {
        // Only a database file of its own can be in use; a link in its place is simply replaced.
        if (!e.database || KindOf(e.destination) != FileKind::Regular) continue;
        try {
            ConnectionPtr dst = OpenDatabaseFile(e.destination, e.key);
            dst->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            held.push_back(dst);
        } catch (const DbError& err) {
            if (IsBusy(err)) {
                Discard();
                throw Failure(QStringLiteral("数据库 %1 正在使用，没有替换。").arg(e.destination));
            }
            // Not a database we can open: a journal left beside it must not be played into the new file.
            journals << e.destination + QStringLiteral("-journal");
        }
    }
    for (const QString& journal : journals) {
        if (const auto why = FailureOf([&] { DeleteFile(journal); })) {
            Discard();
            throw Failure(*why);
        }
    }

    QStringList failed;
    QStringList folders;
    for (Entry& e : entries_) {
        // Past the first failure the rest stays staged: the journal finishes them all in order.
        if (!failed.isEmpty() && !journal_.isEmpty()) break;
        if (const auto why = FailureOf([&] { RenameReplacing(e.staged, e.destination); })) {
            failed << *why;
        } else {
            e.staged.clear();
            replaced_ = true;
            const QString folder = QFileInfo(e.destination).absolutePath();
            if (!folders.contains(folder)) folders << folder;
        }
    }
    for (const QString& folder : folders)
        if (const auto why = FailureOf([&] { SyncFolder(folder); })) failed << *why;
    for (const ConnectionPtr& dst : held) {
        try {
            dst->execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // the lock goes with the connection in any case
        }
    }
    held.clear();
    if (!failed.isEmpty() && !journal_.isEmpty()) {
        // Part of the set may be in place already: the journal and what is still
        // staged stay, so that the set is finished, never left mixed.
        entries_.clear();
        journal_.clear();
        throw Failure(failed.join(QLatin1Char('\n')));
    }
    for (const Entry& e : entries_)
        if (!e.staged.isEmpty()) QFile::remove(e.staged);
    entries_.clear();
    // Every file is in place: nothing is left to finish. A journal that stays names
    // nothing staged, but would install the staged files of a later set of the same names.
    if (!journal_.isEmpty()) {
        const QString journal = std::exchange(journal_, QString());
        if (const auto why = FailureOf([&] { removeJournal(journal); })) failed << *why;
    }
    if (!failed.isEmpty()) throw Failure(failed.join(QLatin1Char('\n')));
}

void CopyDatabaseFile(const QString& source, const QString& destination, const QString& key) {
    StagedFiles staged;
    staged.AddDatabase(source, destination, key);
    staged.Install();
}

QStringList CopyFolderFiles(const QString& sourceDir, const QString& destDir) {
    StagedFiles staged;
    QStringList failed;
    if (const auto why = FailureOf([&] { failed = staged.AddFolderFiles(sourceDir, destDir); })) return {*why};
    if (const auto why = FailureOf([&] { staged.Install(); })) failed << *why;
    return failed;
}

// ---- journals of staged sets ----------------------------------------------------

namespace {

struct JournalEntry {
    QString staged;
    QString destination;
    bool database = false;
};

struct Journal {
    QString note;
    std::vector<JournalEntry> files;
};

// The journal's bytes; a journal that cannot be read may still stand for a set, so it fails.
QByteArray journalText(const QString& journal) {
    const auto unreadable = [&](int error) {
        return Failure(QStringLiteral("无法读取 %1：%2").arg(journal, SystemReason(error)));
    };
    const int fd = ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) throw unreadable(errno);
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw unreadable(error);
        }
        if (n == 0) break;
        text.append(buffer, n);
    }
    ::close(fd);
    return text;
}

// The set a journal records; nothing when there is none or it is not one of ours.
std::optional<Journal> readJournal(const QString& journal) {
    if (!EntryExists(journal) || KindOf(journal) != FileKind::Regular) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(journalText(journal));
    if (!doc.isObject()) return std::nullopt;
    const QDir base = QFileInfo(journal).absoluteDir();
    Journal j;
    j.note = doc.object().value(QStringLiteral("note")).toString();
    const QString inside = QDir::cleanPath(base.absolutePath()) + QLatin1Char('/');
    for (const QJsonValue& v : doc.object().value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        JournalEntry e{QDir::cleanPath(base.absoluteFilePath(o.value(QStringLiteral("staged")).toString())),
                       QDir::cleanPath(base.absoluteFilePath(o.value(QStringLiteral("destination")).toString())),
                       o.value(QStringLiteral("database")).toBool()};
        // What StagedFiles::Record writes; anything else would move or delete a file
        // elsewhere when the journal is settled, and a journal may come with a folder
        // the user picked.
        if (!e.destination.startsWith(inside) || IsLeftoverName(QFileInfo(e.destination).fileName()) ||
            e.staged != QDir::cleanPath(StagingPath(e.destination)))
            return std::nullopt;
        j.files.push_back(e);
    }
    return j;
}

}  // namespace

std::optional<QString> JournalNote(const QString& journal) {
    const std::optional<Journal> j = readJournal(journal);
    if (!j) return std::nullopt;
    return j->note;
}

void FinishStagedSet(const QString& journal) {
    const std::optional<Journal> j = readJournal(journal);
    if (!j) {
        // Written whole before any file moved: one whose contents are no journal of ours stands for nothing.
        DropStagedSet(journal);
        return;
    }
    QStringList failed;
    QSet<QString> folders;
    for (const JournalEntry& e : j->files) {
        if (const auto why = FailureOf([&] {
                if (!EntryExists(e.staged)) return;  // already in place
                // The journal of the file being replaced would be played into its successor.
                if (e.database) DeleteFile(e.destination + QStringLiteral("-journal"));
                RenameReplacing(e.staged, e.destination);
                folders.insert(QFileInfo(e.destination).absolutePath());
            }))
            failed << *why;
    }
    for (const QString& folder : folders)
        if (const auto why = FailureOf([&] { SyncFolder(folder); })) failed << *why;
    // Left for the next start to try again.
    if (!failed.isEmpty()) throw Failure(failed.join(QLatin1Char('\n')));
    removeJournal(journal);
}

void DropStagedSet(const QString& journal) {
    const std::optional<Journal> j = readJournal(journal);
    // The journal goes first: while it is there, a staged file that could not be
    // removed would be put in place without the others. One left is a passing file.
    removeJournal(journal);
    if (j)
        for (const JournalEntry& e : j->files) QFile::remove(e.staged);
}

}  // namespace platform
