// Sets of files put in place together: staged beside their places, recorded in
// a journal, and installed, so that a copy stopped or failing midway leaves
// either the old set or a journal from which the new one is finished. Every
// call throws Failure naming what could not be done.
#pragma once

#include "FileCopies.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// Files copied beside their places first and put in place together afterwards,
// so a copy that fails midway replaces nothing. What was staged and not
// installed is removed when the object goes.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    void AddFile(const QString& source, const QString& destination);
    // A database is read while no one may change it, so the copy holds only
    // committed data; it fails when a change is under way on it, or when the
    // source is a link or no regular file.
    void AddDatabase(const QString& source, const QString& destination, const QString& key);
    // Every regular file directly in sourceDir but leftovers (links refused, see
    // CopyFolderFiles); returns the failures as shownAs + "name（why）", an entry
    // that cannot be checked among them. A folder that cannot be read throws: the
    // set would lose its files.
    QStringList AddFolderFiles(const QString& sourceDir, const QString& destDir, const QString& shownAs = {});

    // Records the staged files in `journal` (a JournalPath), flushed to disk (or
    // it fails, and the set is to be discarded), with a note for whoever settles the set after a program stopped midway.
    // From here on the set is finished from the journal at the next start
    // (FinishStagedSet) unless this object installs or discards it first.
    void Record(const QString& journal, const QString& note = {});

    // Puts every staged file in place, each folder flushed after its renames,
    // then removes the journal. An existing database destination is replaced
    // only while no one uses it, and its rollback journal cannot outlive it;
    // when one is in use, nothing at all is replaced. When a rename or a flush
    // fails after the journal was recorded, the journal and the files still
    // staged stay, so that FinishStagedSet finishes the set. A journal that
    // cannot be removed once all is in place fails the call and stays; finishing
    // it then only removes it.
    void Install();
    // Removes the staged files and the journal; nothing is replaced.
    void Discard();
    bool IsEmpty() const { return entries_.empty(); }
    // Whether Install put any file in place, also when it failed afterwards.
    bool Replaced() const { return replaced_; }

private:
    void addFile(const QString& source, const QString& destination, Links links);

    struct Entry {
        QString staged;
        QString destination;
        QString key;
        bool database = false;
    };
    std::vector<Entry> entries_;
    QString journal_;
    bool replaced_ = false;
};

// Copies a database file as one consistent whole (see StagedFiles::AddDatabase).
void CopyDatabaseFile(const QString& source, const QString& destination, const QString& key);
// Copies every regular file directly in sourceDir (not its subfolders, not
// leftovers, not links: NonFileEntries) into destDir, replacing files of the same
// name. A missing sourceDir has nothing to copy, one that cannot be read fails.
// Returns the files that failed, each as "name（why）".
QStringList CopyFolderFiles(const QString& sourceDir, const QString& destDir);

// The note a journal was recorded with; nothing when there is no journal of ours
// (see FinishStagedSet). These three throw when the journal cannot be read or
// removed, and leave it in place then.
std::optional<QString> JournalNote(const QString& journal);
// Finishes the set a journal records: every staged file still there is put in
// place (a database destination loses its rollback journal first, which
// belongs to the file being replaced), then the journal goes. A journal names
// only files inside its own folder, each staged under its passing name beside
// it; one that names any other file (a set from elsewhere, made by hand) stands
// for nothing, and it goes without a file being moved.
void FinishStagedSet(const QString& journal);
// Drops the set a journal records: its staged files and the journal go (the
// same journals as above stand for nothing).
void DropStagedSet(const QString& journal);

}  // namespace platform
