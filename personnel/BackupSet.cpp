#include "BackupSet.h"
#include "PersonnelDatabase.h"

#include "platform/DatabaseFiles.h"
#include "platform/FileNames.h"
#include "platform/StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvern {

using namespace platform;

namespace {

QString schemaOf(const QString& database) {
    // Built into the program; without it no set could be checked, and none is copied unchecked.
    QFile f(QStringLiteral(":/schema/%1.schema.sql").arg(QFileInfo(database).completeBaseName()));
    if (!f.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("本程序缺少数据库 %1 的结构说明，无法检查备份，请重新安装本程序。").arg(database));
    return QString::fromUtf8(f.readAll());
}

// What a backup into folder stopped before its journal was written left there:
// the passing files of the set's own files and any passing file in its pic/.
// Other files of the folder, which may be the user's, stay.
void removeLeftovers(const QString& folder) {
    QFile::remove(StagingPath(SetJournal(folder)));
    for (const SetDatabase& db : SetDatabases()) QFile::remove(StagingPath(folder + db.name));
    for (const QFileInfo& fi : QDir(folder + QStringLiteral("pic")).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsLeftoverName(fi.fileName())) QFile::remove(fi.filePath());
}

// Stages the photographs of fromPic into toPic, creating it like fromPic;
// the failures, each as the message lists it.
QStringList stagePhotographs(StagedFiles& staged, const QString& fromPic, const QString& toPic) {
    if (const auto why = FailureOf([&] { CreateFolder(toPic, fromPic); }))
        return {QStringLiteral("pic 目录（%1）").arg(*why)};
    QStringList failed;
    if (const auto why = FailureOf([&] { failed = staged.AddFolderFiles(fromPic, toPic, QStringLiteral("pic/")); }))
        return {*why};
    return failed;
}

}  // namespace

std::vector<SetDatabase> SetDatabases() {
    // Each with the key the program opens it with.
    std::vector<SetDatabase> databases;
    for (const auto& [name, key] : {std::pair{QStringLiteral("db2.mdb"), QString()},
                                    std::pair{QStringLiteral("cuser.mdb"), kUserDbPassword}})
        databases.push_back({name, key, schemaOf(name)});
    return databases;
}

QString SetJournal(const QString& folder) { return JournalPath(folder, QStringLiteral("halvern-set")); }

void FinishInterruptedSet(const QString& folder) {
    const QString journal = SetJournal(folder);
    if (EntryExists(journal)) FinishStagedSet(journal);
}

QStringList BackupSet::Backup(const QString& programDir) const {
    // A backup stopped among its renames had staged and checked its whole set:
    // it is finished first, so a failure of this one leaves a whole set behind.
    const bool interrupted = QFileInfo::exists(SetJournal(folder_));
    if (const auto why = FailureOf([&] { FinishInterruptedSet(folder_); }))
        throw Failure(QStringLiteral("%1 中上次的备份在复制时中断，现在也无法把它完成，这次没有备份任何文件：\n%2\n请排除问题后再次备份!!")
                          .arg(folder_, *why));
    removeLeftovers(folder_);

    // Every file is written under a passing name first and the databases are
    // checked there; only when the whole set is staged are the files put in
    // place, so a backup that fails on one file (a full disk, a damaged
    // database) leaves the earlier backup in the folder as it was.
    const QString pic = folder_ + QStringLiteral("pic");
    const QString programPic = programDir + QStringLiteral("pic");
    const bool picWasThere = QFileInfo(pic).isDir();
    QStringList failed;
    // A link, a pipe or a device among the photographs is no photograph: left out, and named.
    QStringList leftOut;
    for (const NotAFile& e : NonFileEntries(programPic)) leftOut << QStringLiteral("pic/%1（%2）").arg(e.name, e.what);
    StagedFiles staged;
    if (QFileInfo(pic).isSymLink())
        failed << QStringLiteral("pic 目录（%1 是符号链接，不是目录）").arg(pic);
    else
        failed << stagePhotographs(staged, programPic, pic);
    for (const SetDatabase& db : SetDatabases()) {
        const QString target = folder_ + db.name;
        if (const auto why = FailureOf([&] {
                staged.AddDatabase(programDir + db.name, target, db.key);
                CheckDatabaseFile(StagingPath(target), db.key, db.schema);
            }))
            failed << QStringLiteral("%1（%2）").arg(db.name, *why);
    }
    if (failed.isEmpty())
        if (const auto why = FailureOf([&] { staged.Record(SetJournal(folder_)); })) failed << *why;
    if (!failed.isEmpty()) {
        staged.Discard();
        if (!picWasThere) QDir().rmdir(pic);
        const QString kept = interrupted ? QStringLiteral("%1 中是上次中断后补完的备份。").arg(folder_)
                                         : QStringLiteral("%1 中原有的文件都没有改动。").arg(folder_);
        throw Failure(QStringLiteral("备份没有完成，%1以下内容无法备份：\n%2\n请排除问题后再次备份!!").arg(kept, failed.join('\n')));
    }
    if (const auto why = FailureOf([&] { staged.Install(); })) {
        // Part of the new set may be in place: its journal stays, and the set is
        // finished before anything reads the folder again.
        if (staged.Replaced() || QFileInfo::exists(SetJournal(folder_)))
            throw InstallFailure(
                QStringLiteral("备份没有完成，%1 中的新备份还没有全部放好：\n%2\n下次向这个目录备份或从这个目录还原时会先把它补完。"
                               "请排除问题后再次备份!!")
                    .arg(folder_, *why));
        throw Failure(QStringLiteral("备份没有完成，以下内容没有复制到 %1：\n%2\n请排除问题后再次备份!!").arg(folder_, *why));
    }
    return leftOut;
}

void BackupSet::RestoreInto(const QString& programDir) const {
    // A backup stopped among its renames had its whole new set staged and
    // checked: it is finished, and then restored like any whole set.
    if (const auto why = FailureOf([&] { FinishInterruptedSet(folder_); }))
        throw Failure(QStringLiteral("所选目录 %1 中的备份在复制时中断，现在也无法把它完成，没有还原任何文件：\n%2\n请选择其他备份。")
                          .arg(folder_, *why));
    // Nothing is replaced unless the folder holds both databases, undamaged and
    // with every table and column the program reads, and photographs that are
    // files of their own: a link would bring in whatever file it names.
    const std::vector<SetDatabase> databases = SetDatabases();
    const QString setPic = folder_ + QStringLiteral("pic");
    QStringList invalid;
    for (const SetDatabase& db : databases)
        if (const auto why = FailureOf([&] { CheckDatabaseFile(folder_ + db.name, db.key, db.schema); }))
            invalid << QStringLiteral("%1：%2").arg(db.name, *why);
    if (QFileInfo(setPic).isSymLink()) invalid << QStringLiteral("pic：是符号链接，不是目录");
    for (const NotAFile& e : NonFileEntries(setPic)) invalid << QStringLiteral("pic/%1：%2，不是照片文件").arg(e.name, e.what);
    if (!invalid.isEmpty())
        throw Failure(QStringLiteral("所选目录 %1 中没有可用的备份，没有还原任何文件。\n%2").arg(folder_, invalid.join('\n')));

    // Every file is staged beside its place first; only when all are staged are
    // they put in place, so a failure while copying (a full disk) replaces nothing.
    // The journal written before the first rename lets the next start finish a
    // restore stopped among the renames.
    const QString pic = programDir + QStringLiteral("pic");
    const bool picWasThere = QFileInfo(pic).isDir();
    StagedFiles staged;
    QStringList failed = stagePhotographs(staged, setPic, pic);
    for (const SetDatabase& db : databases)
        if (failed.isEmpty())
            if (const auto why = FailureOf([&] { staged.AddDatabase(folder_ + db.name, programDir + db.name, db.key); }))
                failed << QStringLiteral("%1（%2）").arg(db.name, *why);
    if (failed.isEmpty())
        if (const auto why = FailureOf([&] { staged.Record(SetJournal(programDir)); })) failed << *why;
    if (!failed.isEmpty()) {
        staged.Discard();
        if (!picWasThere) QDir().rmdir(pic);
        throw Failure(QStringLiteral("还原没有完成，没有还原任何文件：\n%1").arg(failed.join('\n')));
    }
    if (const auto why = FailureOf([&] { staged.Install(); })) {
        // Part of the set may be in place: its journal stays for the next start to finish.
        if (staged.Replaced() || QFileInfo::exists(SetJournal(programDir)))
            throw InstallFailure(
                QStringLiteral("还原没有完成，备份中的文件还没有全部放好：\n%1\n下次启动本程序时会先把这次还原补完。").arg(*why));
        // Nothing was replaced (a database in use): the user may try again.
        throw Failure(QStringLiteral("还原没有完成，以下内容没有还原：\n%1").arg(*why));
    }
}

}  // namespace halvern
