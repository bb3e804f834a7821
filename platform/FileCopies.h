// Copying one file and the small steps of the file system a copy is made of.
// Every call throws Failure naming, in Chinese and with the system's own
// reason, what could not be done.
//
// A file is never written in place: it is written under a passing name beside
// its place (".NAME.part"), flushed to disk, and renamed over the old file in
// one step. A program stopped midway leaves at most such passing files behind,
// which the start-up removes and no copy ever takes along.
#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

namespace platform {

// The piece a copy reads and writes at a time.
inline constexpr qint64 kCopyChunk = 1 << 20;

// What a path is itself, a link taken as the link and not as what it names.
enum class FileKind { Missing, Regular, Folder, Link, Other };
// `what` says it in words for a link (with where it points) and for anything
// that is neither a regular file nor a folder.
FileKind KindOf(const QString& path, QString* what = nullptr);
// Whether path is an entry of its own (a link whatever it names); throws when
// that cannot be told, for then it is neither there nor gone.
bool EntryExists(const QString& path);
// Throws unless file is a regular file of its own; the cause names what it is
// instead and ends in refusal ("不是数据库文件", "没有复制").
void RequireRegularFile(const QString& file, const QString& refusal);

// Renames from over to, replacing a file of that name in one step.
void RenameReplacing(const QString& from, const QString& to);

// Whether a copy may take the file a symbolic link names (a photograph the user
// picked) or takes regular files of their own only (a backup set, which would
// otherwise carry any file the user can read into the program's folder).
enum class Links { Follow, Refuse };
// An entry of a folder that is neither a regular file nor a folder of its own:
// a symbolic link (to whatever, or to nothing), a pipe, a socket or a device.
struct NotAFile {
    QString name;
    QString what;  // in words, with where a link points
};
// Every such entry directly in folder, by name; the folder copies pass them over.
std::vector<NotAFile> NonFileEntries(const QString& folder);

// A file written under the passing name of destination, piece by piece; removed
// again unless finished.
class StagingWriter {
public:
    // mode: the permission bits the file gets, those of its source for a copy;
    // its owner may always read and write it (a set from read-only media stays usable).
    StagingWriter(const QString& destination, mode_t mode);
    ~StagingWriter();
    StagingWriter(const StagingWriter&) = delete;
    StagingWriter& operator=(const StagingWriter&) = delete;

    void open();
    void write(const char* data, qint64 size);
    // Flushes the file to disk and closes it; it stays under its passing name.
    void finish();
    const QString& path() const { return path_; }

private:
    [[noreturn]] void fail(int error) const;
    QString destination_;
    QString path_;
    mode_t mode_;
    int fd_ = -1;
    bool finished_ = false;
};

// Copies source to StagingPath(destination), streamed and flushed to disk, with
// the source's permission bits (and always its owner's reading and writing);
// only a regular file is copied, and with Links::Refuse only one that is no link.
void StageCopy(const QString& source, const QString& destination, Links links = Links::Follow);
// Makes sure a folder exists (creating missing parents). A folder it creates
// takes the permission bits of likeFolder when one is named (and always all of its owner's).
void CreateFolder(const QString& path, const QString& likeFolder = {});
// Flushes a folder's entries (the renames and deletions done in it) to disk.
void SyncFolder(const QString& folder);
// The names of every entry directly in folder, sorted; a missing folder has
// none, one that cannot be read fails naming the folder and the cause.
QStringList FolderFiles(const QString& folder);
// Deletes a file; done when it is gone (also when it was never there).
void DeleteFile(const QString& path);

}  // namespace platform
