// The program's whole data set (db2.mdb, cuser.mdb and the photographs directly
// in pic/) copied between the program folder and a backup folder, in either
// direction as one whole: every file is staged and checked beside its place,
// recorded in a journal and only then put in place, so a copy that fails or is
// stopped leaves the old set or a journal from which the new one is finished.
#pragma once

#include "platform/Failure.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace halvern {

// A database of a backup set: its file name, its key and the schema the
// program builds it from, which a copy must hold to be of use.
struct SetDatabase {
    QString name;
    QString key;
    QString schema;
};
// db2.mdb and cuser.mdb.
std::vector<SetDatabase> SetDatabases();

// The journal of a backup or restore while its files are put in place, in the
// folder that receives them; the next start finishes a restore stopped midway.
QString SetJournal(const QString& folder);

// Finishes the set a backup or restore into folder left recorded in its journal
// when it was stopped among its renames; nothing when none was. Throws Failure
// when the set cannot be finished now (its journal stays for another try).
void FinishInterruptedSet(const QString& folder);

// A failure once a file of the new set was put in place, or while its journal
// stays: the set is finished later. Before, nothing was replaced (a database in
// use) and the call fails with a plain Failure.
class InstallFailure : public platform::Failure {
public:
    using Failure::Failure;
};

class BackupSet {
public:
    // folder: the backup folder, ending in '/'.
    explicit BackupSet(const QString& folder) : folder_(folder) {}

    // Copies the program folder's set (programDir ending in '/') into the backup
    // folder, after finishing a backup or restore stopped there. Returns the
    // entries of pic/ that are no photographs and were left out, each as
    // "pic/NAME（what）". Throws Failure (InstallFailure once files were put in
    // place) with the message the user is shown.
    QStringList Backup(const QString& programDir) const;
    // Copies the backup folder's set into the program folder, when both
    // databases are whole and of the program's shape and pic/ holds files only.
    // Throws as Backup does.
    void RestoreInto(const QString& programDir) const;

private:
    QString folder_;
};

}  // namespace halvern
