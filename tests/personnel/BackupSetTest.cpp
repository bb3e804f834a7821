#include "BackupSets.h"
#include "FailureCause.h"
#include "KillAtRename.h"

#include "personnel/BackupSet.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

using namespace platform;
using namespace halvern;
using namespace halvern::test;

// The backup set copied each way between the program folder and a folder the
// user picked, as the windows call it.
class BackupSets : public BackupSetTest<DatabaseTest> {
protected:
    // Backs the program folder up into folder; fails with the cause the user is why.
    ::testing::AssertionResult backup(const QString& folder) {
        return copied([&] { BackupSet(folder + QLatin1Char('/')).Backup(dir() + QLatin1Char('/')); });
    }
    // Restores the set in folder into the program folder, likewise.
    ::testing::AssertionResult restore(const QString& folder) {
        return copied([&] { BackupSet(folder + QLatin1Char('/')).RestoreInto(dir() + QLatin1Char('/')); });
    }
    // The cause the last backup or restore failed with; empty when it succeeded.
    const QString& cause() const { return cause_; }
    // The last one failed naming what.
    ::testing::AssertionResult refusedNaming(const QString& what) const {
        if (cause_.isEmpty()) return ::testing::AssertionFailure() << "no refusal";
        if (!cause_.contains(what)) return ::testing::AssertionFailure() << cause_.toStdString();
        return ::testing::AssertionSuccess();
    }
    // Runs work in a child in which the point's call fails, and hands back the
    // cause the child's backup or restore failed with.
    QString causeWhenFailing(const std::function<void()>& work, const FailurePoint& point) {
        const QString report = reports.filePath(QStringLiteral("cause"));
        QFile::remove(report);
        const bool failed = FailCall(
            [&] {
                work();
                QFile f(report);
                if (f.open(QIODevice::WriteOnly)) f.write(cause_.toUtf8());
            },
            point);
        EXPECT_TRUE(failed) << "the call never came";
        return QString::fromUtf8(FileBytes(report));
    }
    QTemporaryDir reports;

private:
    ::testing::AssertionResult copied(const std::function<void()>& work) {
        cause_ = CauseOf(work);
        if (!cause_.isEmpty()) return ::testing::AssertionFailure() << cause_.toStdString();
        return ::testing::AssertionSuccess();
    }
    QString cause_;
};

TEST_F(BackupSets, EmptyPhotographFolderStillBacksUpBothDatabasesAndMakesAnEmptyPic) {
    for (const QString& f : FilesIn(path("pic"))) QFile::remove(path("pic/" + f));
    EXPECT_TRUE(backup(store.path()));
    EXPECT_TRUE(QFileInfo(set("pic")).isDir());
    EXPECT_TRUE(FilesIn(set("pic")).isEmpty());
    expectSameSet(dir(), store.path());
}

TEST_F(BackupSets, RestoreWithoutPicFolderStillRestoresAndMakesTheProgramsPic) {
    backup(store.path());
    QDir(set("pic")).removeRecursively();
    QDir(path("pic")).removeRecursively();
    addEmployee("C003", "王五");
    EXPECT_TRUE(restore(store.path()));
    EXPECT_TRUE(QFileInfo(path("pic")).isDir());
    EXPECT_EQ(FileBytes(path("db2.mdb")), FileBytes(set("db2.mdb")));
}

TEST_F(BackupSets, DatabaseInUseIsNotReplacedAndTheRestoreSaysSo) {
    backup(store.path());
    addEmployee("C003", "王五");
    const QByteArray busy = FileBytes(path("db2.mdb"));
    auto user = db();
    user->execute(QStringLiteral("BEGIN"));
    user->scalar(QStringLiteral("select count(*) from 员工信息"));
    restore(store.path());
    user->execute(QStringLiteral("COMMIT"));
    ASSERT_TRUE(refusedNaming(QStringLiteral("db2.mdb 正在使用")));
    EXPECT_EQ(FileBytes(path("db2.mdb")), busy);
    EXPECT_EQ(FileBytes(path("cuser.mdb")), FileBytes(set("cuser.mdb")));
    EXPECT_TRUE(QDir(dir()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).isEmpty());
}

TEST_F(BackupSets, ASetWithDamagedDataPagesIsRefusedBeforeAnythingIsReplaced) {
    // Enough employees for a database of several pages, the first of which stays intact.
    for (int i = 0; i < 40; ++i)
        addEmployee(QStringLiteral("P%1").arg(i), QStringLiteral("员工%1").arg(i), {{"备注", QString(200, QChar(u'记'))}});
    ASSERT_TRUE(backup(store.path()));
    ASSERT_GE(PageCount(set("db2.mdb")), 6);
    DamagePages(set("db2.mdb"), 2, 4);
    WriteFile(set("pic/A001.jpg"), "a photo from the damaged set");
    addEmployee("C003", "王五");
    const auto before = Snapshot(dir());

    restore(store.path());
    ASSERT_TRUE(refusedNaming(QStringLiteral("没有还原任何文件")));
    EXPECT_TRUE(cause().contains(QStringLiteral("db2.mdb：数据库文件已损坏"))) << cause().toStdString();
    EXPECT_FALSE(cause().contains(QStringLiteral("cuser.mdb：")));
    EXPECT_EQ(Snapshot(dir()), before);
}

TEST_F(BackupSets, ARestoreThatCannotWriteEveryFileReplacesNoneAndLeavesNoTrace) {
    // db2.mdb is far larger than the photographs and cuser.mdb: the disk "fills" on it.
    for (int i = 0; i < 200; ++i)
        addEmployee(QStringLiteral("P%1").arg(i), QStringLiteral("员工%1").arg(i), {{"备注", QString(300, QChar(u'记'))}});
    ASSERT_TRUE(backup(store.path()));
    const qint64 limit = QFileInfo(set("cuser.mdb")).size() + 1024;
    ASSERT_GT(QFileInfo(set("db2.mdb")).size(), limit);
    // Since the backup: a new employee, a changed password, a changed photograph.
    addEmployee("C003", "王五");
    userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
    WriteFile(path("pic/A001.jpg"), "a newer photo");
    const auto before = Snapshot(dir());

    {
        FileSizeLimit full(static_cast<rlim_t>(limit));
        restore(store.path());
    }
    ASSERT_TRUE(refusedNaming(QStringLiteral("没有还原任何文件")));
    EXPECT_TRUE(cause().contains(QStringLiteral("db2.mdb（"))) << cause().toStdString();
    EXPECT_TRUE(cause().contains(FileSizeLimit::reason())) << cause().toStdString();
    EXPECT_EQ(Snapshot(dir()), before);
    EXPECT_EQ(userDb()->scalar(QStringLiteral("select cpwd from cuser")).toString(), QStringLiteral("changed"));

    // With room again the same set restores whole.
    EXPECT_TRUE(restore(store.path()));
    expectSameSet(dir(), store.path());
}

TEST_F(BackupSets, ABackupThatRunsOutOfRoomLeavesTheEarlierSetAsItWasAndSaysWhy) {
    for (int i = 0; i < 200; ++i)
        addEmployee(QStringLiteral("P%1").arg(i), QStringLiteral("员工%1").arg(i), {{"备注", QString(300, QChar(u'记'))}});
    ASSERT_TRUE(backup(store.path()));
    const auto earlier = Snapshot(store.path());
    // Since then: a new employee, a changed password, a changed photograph.
    addEmployee("C003", "王五");
    userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
    WriteFile(path("pic/A001.jpg"), "a newer photo");
    const qint64 limit = QFileInfo(path("cuser.mdb")).size() + 1024;
    ASSERT_GT(QFileInfo(path("db2.mdb")).size(), limit);

    {
        FileSizeLimit full(static_cast<rlim_t>(limit));
        backup(store.path());
    }
    ASSERT_TRUE(refusedNaming(QStringLiteral("db2.mdb（")));
    EXPECT_TRUE(cause().contains(FileSizeLimit::reason())) << cause().toStdString();
    EXPECT_FALSE(cause().contains(QStringLiteral("Unknown error")));
    // The photograph and cuser.mdb, staged before the disk ran full, replaced nothing.
    EXPECT_EQ(Snapshot(store.path()), earlier);

    // With room again the backup is whole.
    EXPECT_TRUE(backup(store.path()));
    expectSameSet(dir(), store.path());
}

TEST_F(BackupSets, ADamagedDatabaseIsReportedNotBackedUp) {
    for (int i = 0; i < 40; ++i)
        addEmployee(QStringLiteral("P%1").arg(i), QStringLiteral("员工%1").arg(i), {{"备注", QString(200, QChar(u'记'))}});
    ASSERT_TRUE(backup(store.path()));
    const auto earlier = Snapshot(store.path());
    ASSERT_GE(PageCount(path("db2.mdb")), 6);
    DamagePages(path("db2.mdb"), 2, 4);

    backup(store.path());
    ASSERT_TRUE(refusedNaming(QStringLiteral("db2.mdb（数据库文件已损坏")));
    EXPECT_EQ(Snapshot(store.path()), earlier);
}

TEST_F(BackupSets, ASetWhoseDatabasesLackTheProgramsTablesIsRefusedAndNothingReplaced) {
    backup(store.path());
    addEmployee("C003", "王五");
    const auto before = Snapshot(dir());
    const auto refused = [&](const char* file, const QString& reason) {
        restore(store.path());
        ASSERT_FALSE(cause().isEmpty()) << file;
        EXPECT_TRUE(cause().contains(QStringLiteral("没有还原任何文件"))) << cause().toStdString();
        EXPECT_TRUE(cause().contains(QString::fromUtf8(file) + QStringLiteral("：") + reason))
            << cause().toStdString();
        EXPECT_EQ(Snapshot(dir()), before) << file;
    };
    const QByteArray goodDb2 = FileBytes(set("db2.mdb"));
    const QByteArray goodCuser = FileBytes(set("cuser.mdb"));

    // A database, but not the program's.
    QFile::remove(set("db2.mdb"));
    Connection::create(set("db2.mdb"))->executeScript(QStringLiteral("create table 其他 (x text);"));
    refused("db2.mdb", QStringLiteral("不是本程序的数据库"));
    // An empty file.
    WriteFile(set("db2.mdb"), QByteArray());
    refused("db2.mdb", QStringLiteral("不是本程序的数据库"));
    // The program's tables, one column short.
    WriteFile(set("db2.mdb"), goodDb2);
    {
        auto c = Connection::open(QStringLiteral("Data Source=") + set("db2.mdb"));
        c->executeScript(QStringLiteral("drop table 员工离职; create table 员工离职 (员工编号 text, 姓名 text);"));
    }
    refused("db2.mdb", QStringLiteral("缺少“员工离职”的列“部门”"));
    // A user database that opens with the key but holds no accounts table.
    WriteFile(set("db2.mdb"), goodDb2);
    QFile::remove(set("cuser.mdb"));
    Connection::create(set("cuser.mdb"), QStringLiteral("wgm"))->executeScript(QStringLiteral("create table t (x);"));
    refused("cuser.mdb", QStringLiteral("不是本程序的数据库，其中没有表“cuser”"));
    // The program's tables with a trigger, then a view, beside them; an extra index and table are harmless.
    WriteFile(set("cuser.mdb"), goodCuser);
    const auto addToDb2 = [&](const QString& script) {
        Connection::open(QStringLiteral("Data Source=") + set("db2.mdb"))->executeScript(script);
    };
    addToDb2(QStringLiteral("create trigger 清除离职 after insert on 员工信息 begin delete from 员工离职; end;"));
    refused("db2.mdb", QStringLiteral("含有本程序的数据库所没有的触发器“清除离职”"));
    WriteFile(set("db2.mdb"), goodDb2);
    addToDb2(QStringLiteral("create view 全部 as select * from 员工信息; create index 额外 on 员工信息 (姓名); "
                            "create table 笔记 (x text);"));
    refused("db2.mdb", QStringLiteral("含有本程序的数据库所没有的视图“全部”"));
    addToDb2(QStringLiteral("drop view 全部;"));

    EXPECT_TRUE(restore(store.path()));
    expectSameSet(dir(), store.path());
}

TEST_F(BackupSets, PassingFilesOfAnInterruptedRunAreNeverCopied) {
    WriteFile(path("pic/.K01.jpg.part"), "half a photo");
    WriteFile(path("pic/.D01.jpg.deleting"), "a photo on its way out");
    WriteFile(path("pic/.hidden.jpg"), "a photograph whose number starts with a dot");
    EXPECT_TRUE(backup(store.path()));
    EXPECT_EQ(QDir(set("pic")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".hidden.jpg", "A001.jpg", "B002.gif"}));

    WriteFile(set("pic/.X.jpg.part"), "half a photo in the set");
    EXPECT_TRUE(restore(store.path()));
    EXPECT_FALSE(QFileInfo::exists(path("pic/.X.jpg.part")));

    // What an interrupted backup left in the set goes with the next backup into it;
    // a file of the user's that only looks like a passing one stays.
    WriteFile(set(".db2.mdb.part"), "half a database");
    WriteFile(set("pic/.Y.jpg.part"), "half a photo of an interrupted backup");
    WriteFile(set(".notes.txt.part"), "the user's own download");
    EXPECT_TRUE(backup(store.path()));
    EXPECT_EQ(QDir(store.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".notes.txt.part", "cuser.mdb", "db2.mdb"}));
    EXPECT_EQ(QDir(set("pic")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".hidden.jpg", "A001.jpg", "B002.gif"}));
}

TEST_F(BackupSets, ABackupKilledAmongItsRenamesLeavesASetThatRestoresWhole) {
    if (!CanKillAtRename()) GTEST_SKIP() << "no way to stop a child at a system call here";
    ASSERT_TRUE(backup(store.path()));
    const auto earlierSet = Snapshot(store.path());
    // Since the backup: a new employee, a changed password, a changed and a new photograph.
    addEmployee("C003", "王五");
    userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
    WriteFile(path("pic/A001.jpg"), "a newer photo");
    WriteFile(path("pic/C003.jpg"), "C003's photo");
    const auto backedUp = Snapshot(dir());
    QTemporaryDir elsewhere;  // the set a backup that is not stopped makes of it
    ASSERT_TRUE(backup(elsewhere.path()));
    const auto newSet = Snapshot(elsewhere.path());

    // Killed before each rename of the backup in turn: the journal's own, a photograph's, each database's.
    const QStringList killPoints{SetJournal(store.path()), set("pic/A001.jpg"), set("db2.mdb"), set("cuser.mdb")};
    for (const QString& point : killPoints) {
        SCOPED_TRACE(point.toStdString());
        PutBack(store.path(), earlierSet);
        PutBack(dir(), backedUp);
        ASSERT_TRUE(KillBeforeRename(
            [&] { backup(store.path()); },
            [&](const QString& target) { return QDir::cleanPath(target) == QDir::cleanPath(point); }));
        ASSERT_NE(Snapshot(store.path()), earlierSet);  // passing files at least
        addEmployee("D004", "赵六");  // work goes on after the restart
        auto expected = Snapshot(dir());

        EXPECT_TRUE(restore(store.path()));
        // Killed before its journal was in place the backup had replaced nothing and the
        // earlier set comes back; after, its own set was whole and is finished, then restored.
        const bool journalled = point != SetJournal(store.path());
        const auto& restored = journalled ? newSet : earlierSet;
        for (auto it = restored.cbegin(); it != restored.cend(); ++it) expected.insert(it.key(), it.value());
        EXPECT_EQ(Snapshot(dir()), expected);
        if (journalled) {
            EXPECT_EQ(Snapshot(store.path()), newSet);
        }
    }
}

TEST_F(BackupSets, ABackupIntoAFolderWhoseLastBackupWasKilledFinishesThatOneFirst) {
    if (!CanKillAtRename()) GTEST_SKIP() << "no way to stop a child at a system call here";
    ASSERT_TRUE(backup(store.path()));
    addEmployee("C003", "王五");
    userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
    WriteFile(path("pic/A001.jpg"), "a newer photo");
    QTemporaryDir elsewhere;
    backup(elsewhere.path());
    const auto newSet = Snapshot(elsewhere.path());
    ASSERT_TRUE(KillBeforeRename([&] { backup(store.path()); },
                                                [&](const QString& target) { return target == set("db2.mdb"); }));
    const auto killed = Snapshot(store.path());
    const auto program = Snapshot(dir());

    // While its journal or a file it staged cannot be read, that set is neither
    // taken for finished nor dropped: the copy fails and the folder waits as it was.
    const FailurePoint unreadable[] = {{Call::Open, SetJournal(store.path()), EACCES},
                                       {Call::Stat, set(".db2.mdb.part"), EIO, 0}};
    for (const FailurePoint& point : unreadable) {
        SCOPED_TRACE(point.path.toStdString());
        const QString why = causeWhenFailing([&] { restore(store.path()); }, point);
        EXPECT_TRUE(why.contains(QStringLiteral("无法读取 ") + point.path)) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(point.error)))) << why.toStdString();
        EXPECT_EQ(Snapshot(dir()), program);
        EXPECT_TRUE(QFileInfo::exists(SetJournal(store.path())));
        PutBack(store.path(), killed);
    }

    // The next backup into the folder fails, on a missing user database: the folder
    // holds the killed backup's set whole, not its new photographs beside old databases.
    QFile::remove(path("cuser.mdb"));
    backup(store.path());
    ASSERT_TRUE(refusedNaming(QStringLiteral("cuser.mdb（找不到文件")));
    EXPECT_EQ(Snapshot(store.path()), newSet);
}

TEST_F(BackupSets, ASetHoldingLinksIsRefusedWholeAndEachLinkNamed) {
    backup(store.path());
    QTemporaryDir elsewhere;
    WriteFile(elsewhere.path() + "/secret.txt", "a file of the user's, no photograph");
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/secret.txt", set("pic/E2.jpg")));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/gone.jpg", set("pic/E3.jpg")));  // names nothing
    // A database of the program's shape elsewhere, and the set's db2.mdb a link to it.
    ASSERT_TRUE(QFile::rename(set("db2.mdb"), elsewhere.path() + "/db2.mdb"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/db2.mdb", set("db2.mdb")));
    addEmployee("C003", "王五");
    const auto before = Snapshot(dir());

    restore(store.path());
    const QString text = cause();
    EXPECT_TRUE(text.contains(QStringLiteral("没有还原任何文件"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("pic/E2.jpg：符号链接，指向 ") + elsewhere.path() + "/secret.txt"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("pic/E3.jpg：符号链接"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("db2.mdb：") + set("db2.mdb") + QStringLiteral(" 是符号链接")))
        << text.toStdString();
    EXPECT_EQ(Snapshot(dir()), before);
    EXPECT_FALSE(QFileInfo::exists(path("pic/E2.jpg")));
}

TEST_F(BackupSets, ABackupWhoseCallFailsLeavesTheEarlierSetOrOneThatIsFinishedWhole) {
    if (!CanKillAtRename()) GTEST_SKIP() << "no way to fail a child's system call here";
    ASSERT_TRUE(backup(store.path()));
    const auto earlierSet = Snapshot(store.path());
    changeSinceTheBackup();
    const auto backedUp = Snapshot(dir());
    QTemporaryDir elsewhere;
    backup(elsewhere.path());
    const auto newSet = Snapshot(elsewhere.path());

    const FailureCase cases[] = {
        {Call::Open, "pic/.A001.jpg.part", ENOSPC, false},
        {Call::Write, ".db2.mdb.part", ENOSPC, false},
        {Call::Fsync, ".cuser.mdb.part", EIO, false},
        {Call::Rename, ".halvern-set.journal", EIO, false},
        {Call::Fsync, "", EIO, false},  // the journal's folder: the journal may not be on disk
        {Call::Rename, "pic/A001.jpg", ENOSPC, true},
        {Call::Rename, "pic/C003.jpg", EIO, true},
        {Call::Rename, "db2.mdb", EIO, true},
        {Call::Rename, "cuser.mdb", ENOSPC, true},
        {Call::Fsync, "pic", EIO, true},
        {Call::Unlink, ".halvern-set.journal", EIO, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::strerror(c.error));
        PutBack(store.path(), earlierSet);
        PutBack(dir(), backedUp);
        const QString why = causeWhenFailing([&] { backup(store.path()); }, {c.call, set(c.file), c.error});
        EXPECT_TRUE(why.startsWith(QStringLiteral("备份没有完成"))) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(c.error)))) << why.toStdString();
        if (!c.newSetAfter) {
            EXPECT_EQ(Snapshot(store.path()), earlierSet);
        }

        // Whatever is left restores whole: the earlier set or the finished new one.
        addEmployee("D004", "赵六");
        const auto program = Snapshot(dir());
        EXPECT_TRUE(restore(store.path()));
        const auto& whole = c.newSetAfter ? newSet : earlierSet;
        EXPECT_EQ(Snapshot(store.path()), whole);
        EXPECT_EQ(Snapshot(dir()), AsProgramFiles(whole, program));
    }
}

TEST_F(BackupSets, APhotographFolderOrPhotographThatCannotBeReadFailsTheSetAndSaysWhy) {
    if (!CanKillAtRename()) GTEST_SKIP() << "no way to fail a child's system call here";
    backup(store.path());
    const auto earlierSet = Snapshot(store.path());
    addEmployee("C003", "王五");
    const auto before = Snapshot(dir());
    const QString eio = QString::fromLocal8Bit(std::strerror(EIO));

    // The folder cannot be listed; a photograph in it cannot be checked.
    for (const auto& [call, file, cannot] : {std::tuple{Call::OpenFolder, "pic", QStringLiteral("无法读取目录 ")},
                                             std::tuple{Call::Stat, "pic/A001.jpg", QStringLiteral("无法读取 ")}}) {
        SCOPED_TRACE(file);
        QString why = causeWhenFailing([&] { backup(store.path()); }, {call, path(file), EIO, 0});
        ASSERT_FALSE(why.isEmpty());
        EXPECT_TRUE(why.startsWith(QStringLiteral("备份没有完成"))) << why.toStdString();
        EXPECT_TRUE(why.contains(cannot + path(file) + QStringLiteral("：") + eio)) << why.toStdString();
        EXPECT_EQ(Snapshot(store.path()), earlierSet);

        why = causeWhenFailing([&] { restore(store.path()); }, {call, set(file), EIO, 0});
        ASSERT_FALSE(why.isEmpty());
        EXPECT_TRUE(why.contains(QStringLiteral("没有还原任何文件"))) << why.toStdString();
        EXPECT_TRUE(why.contains(cannot + set(file) + QStringLiteral("：") + eio)) << why.toStdString();
        EXPECT_EQ(Snapshot(dir()), before);
    }
}

TEST_F(BackupSets, CopiesAndTheFoldersASetMakesAreNoMoreOpenThanTheirSources) {
    const auto modeOf = [](const QString& file) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st.st_mode & 0777;
    };
    // Each file's source mode and its copy's: the same bits, and the owner may always use his copy.
    const std::tuple<const char*, unsigned, unsigned> modes[] = {{"pic", 0500, 0700},
                                                                 {"pic/A001.jpg", 0600, 0600},
                                                                 {"pic/B002.gif", 0440, 0640},
                                                                 {"db2.mdb", 0600, 0600},
                                                                 {"cuser.mdb", 0640, 0640}};
    for (const auto& [file, source, copy] : modes) ::chmod(QFile::encodeName(path(file)).constData(), source);
    ASSERT_TRUE(backup(store.path()));
    for (const auto& [file, source, copy] : modes) EXPECT_EQ(modeOf(set(file)), copy) << file;

    ::chmod(QFile::encodeName(path("pic")).constData(), 0700);
    QDir(path("pic")).removeRecursively();
    ASSERT_TRUE(restore(store.path()));
    for (const auto& [file, source, copy] : modes) EXPECT_EQ(modeOf(path(file)), copy) << file;
}
