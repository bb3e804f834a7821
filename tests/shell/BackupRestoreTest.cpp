/*
 * Tests the backup window Formsjbf and the restore window Formsjhf end to end. A test picks a
 * folder, confirms, and checks the message, whether the window stays open, and the files in the
 * program folder and the backup set. The BackupSetTest fixture supplies the program folder, the
 * set folder and file snapshots. Refusals are provoked with missing or corrupt files, a database
 * in use and links among the photographs. Interrupted restores run in a child that is killed
 * before a chosen rename or whose chosen call fails, then Main is called to check that the next
 * start finishes or discards them.
 */
#include "BackupSets.h"
#include "KillAtRename.h"
#include "MainWindowInput.h"
#include "TestProgram.h"
#include "UserInput.h"

#include "personnel/BackupSet.h"
#include "platform/Database.h"
#include "platform/ProgramDir.h"
#include "platform/WindowHost.h"
#include "shell/Form1.h"
#include "shell/Formsjbf.h"
#include "shell/Formsjhf.h"
#include "common/ModuleState.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

using namespace platform;
using namespace halvern;
using namespace halvern::test;

namespace {


// Matched exactly after a clean backup, and as a prefix when the backup also lists files it
// skipped.
const QString kBackupDone = QStringLiteral("备份完成，请确认目录下有cuser.mdb与db2.mdb及pic目录!!如无，请再次备份!!");

}  // namespace

// The windows of the backup set: picking the folder, the messages, and what the
// program does after them.
class BackupRestore : public BackupSetTest<ProgramTest> {
protected:
    // Each helper opens the default instance modally and points its folder list at the folder; if
    // Dir1 rejects the path, the EXPECT records it without stopping the test.
    Formsjbf* backupWindow(const QString& folder) {
        auto* f = WindowHost::Default<Formsjbf>();
        WindowHost::Show(f, ShowMode::Modal);
        EXPECT_TRUE(f->ui.Dir1->SetPath(folder));
        return f;
    }
    Formsjhf* restoreWindow(const QString& folder) {
        auto* f = WindowHost::Default<Formsjhf>();
        WindowHost::Show(f, ShowMode::Modal);
        EXPECT_TRUE(f->ui.Dir1->SetPath(folder));
        return f;
    }
    // A click on the window's 确定.
    static void confirm(BackupFolderForm* f) {
        // Both Formsjbf and Formsjhf are passed here, so both convert to BackupFolderForm and
        // share a ui with Command1.
        halvern::test::activate(f);
        halvern::test::click(f->ui.Command1);
    }
    void backup(const QString& folder) {
        confirm(backupWindow(folder));
        // Events are processed after the click so that the handler's closing and any queued work
        // are done before the test looks.
        processEvents();
    }
    void restore(const QString& folder) {
        confirm(restoreWindow(folder));
        processEvents();
    }
    // The one message shown is a refusal that names what.
    ::testing::AssertionResult refusedNaming(const QString& what) const {
        // Any count other than one fails and reports the count, so a second message cannot hide
        // behind a matching first one.
        if (messages().size() != 1) return ::testing::AssertionFailure() << messages().size() << " messages";
        const QString text = messages()[0].text;
        if (messages()[0].icon != MsgIcon::Critical) return ::testing::AssertionFailure() << "no refusal: " << text.toStdString();
        if (!text.contains(what)) return ::testing::AssertionFailure() << text.toStdString();
        return ::testing::AssertionSuccess();
    }
    // Runs work in a child in which the point's call fails, and hands back the
    // texts of the messages the child showed.
    QStringList messagesWhenFailing(const std::function<void()>& work, const halvern::test::FailurePoint& point) {
        // The report file is the only way back from the child. It is removed first so that a child
        // that writes nothing cannot leave the previous case's texts to be read.
        const QString report = reports.filePath(QStringLiteral("messages"));
        QFile::remove(report);
        const bool failed = halvern::test::FailCall(
            [&] {
                work();
                QStringList texts;
                for (const auto& m : messages()) texts << m.text;
                QFile f(report);
                // Texts are joined with a single character that the parent splits on below, so
                // each message comes back as one entry.
                if (f.open(QIODevice::WriteOnly)) f.write(texts.join(QChar(0x1e)).toUtf8());
            },
            point);
        // FailCall gives false when the chosen call was never made, in which case the case tested
        // nothing.
        EXPECT_TRUE(failed) << "the call never came";
        const QByteArray text = FileBytes(report);
        // An empty or missing report yields no messages, rather than the single empty entry split
        // would give.
        return text.isEmpty() ? QStringList() : QString::fromUtf8(text).split(QChar(0x1e));
    }
    // Temporary folder for the files a child leaves for the parent.
    QTemporaryDir reports;
};

TEST_F(BackupRestore, WindowsOpenOnTheHomeFolderOfTheRootDrive) {
    auto* b = WindowHost::Default<Formsjbf>();
    WindowHost::Show(b, ShowMode::Modal);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("数据备份"));
    EXPECT_EQ(b->ui.Label1->text(), QStringLiteral("请选择："));
    EXPECT_EQ(b->ui.Dir1->Path(), QDir::homePath());
    EXPECT_EQ(b->ui.Drive1->Drive(), QStringLiteral("/"));
    // The home folder lies on the root drive already, so a person's choice of it changes
    // nothing; what a change to a drive does is run here: its root opens.
    b->ui.Drive1->setCurrentIndex(b->ui.Drive1->findData(QStringLiteral("/")));
    b->Drive1_Change();
    EXPECT_EQ(b->ui.Dir1->Path(), QStringLiteral("/"));
    auto* r = WindowHost::Default<Formsjhf>();
    WindowHost::Show(r, ShowMode::Modal);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("数据还原"));
    EXPECT_EQ(r->ui.Dir1->Path(), QDir::homePath());
}

TEST_F(BackupRestore, RoundTripGivesBackByteIdenticalDatabasesAndPhotographs) {
    backup(store.path());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, kBackupDone) << messages()[0].text.toStdString();
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    // A successful backup closes its window.
    EXPECT_FALSE(WindowHost::Exists<Formsjbf>());
    expectSameSet(dir(), store.path());

    // The set's database bytes are kept so the restore can be compared byte for byte.
    const QByteArray db2 = FileBytes(set("db2.mdb"));
    const QByteArray cuser = FileBytes(set("cuser.mdb"));
    // Life goes on: new data, a changed account, a photograph replaced and one deleted.
    addEmployee("C003", "王五");
    userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
    WriteFile(path("pic/A001.jpg"), "a newer photo");
    QFile::remove(path("pic/B002.gif"));
    clearMessages();
    restore(store.path());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("还原完成！！"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(WindowHost::Exists<Formsjhf>());
    EXPECT_EQ(FileBytes(path("db2.mdb")), db2);
    EXPECT_EQ(FileBytes(path("cuser.mdb")), cuser);
    expectSameSet(dir(), store.path());
    EXPECT_EQ(count("员工信息", "员工编号='C003'"), 0);
    // The password reads back lorap, the value it had at backup time, so cuser.mdb came from the
    // set.
    EXPECT_EQ(userDb()->scalar(QStringLiteral("select cpwd from cuser")).toString(), QStringLiteral("lorap"));
}

TEST_F(BackupRestore, ABackupThatCannotTakeEveryFileTakesNoneAndSaysWhich) {
    // A missing user database; then a personnel database in the middle of a change.
    const QByteArray cuser = FileBytes(path("cuser.mdb"));
    // With cuser.mdb gone the refusal names only that file. The set folder stays empty, hidden
    // files included, so no partial copy of db2.mdb or of the photographs remains.
    QFile::remove(path("cuser.mdb"));
    backup(store.path());
    ASSERT_TRUE(refusedNaming(QStringLiteral("cuser.mdb（找不到文件")));
    EXPECT_FALSE(messages()[0].text.contains(QStringLiteral("db2.mdb（")));
    // This refusal closes the window, unlike the refusal of the program folder as a target below.
    EXPECT_FALSE(WindowHost::Exists<Formsjbf>());
    EXPECT_TRUE(QDir(store.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    WriteFile(path("cuser.mdb"), cuser);
    auto writer = db();
    // BEGIN IMMEDIATE takes the write lock, and the insert stays uncommitted for the whole backup.
    // The rollback comes only afterwards, so the backup meets a database in the middle of a change
    // and must refuse it.
    writer->execute(QStringLiteral("BEGIN IMMEDIATE"));
    writer->execute(QStringLiteral("insert into 员工信息 (员工编号,姓名) values ('H1','半条')"));
    clearMessages();
    backup(store.path());
    writer->execute(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("db2.mdb（"))) << lastMessage().toStdString();
    EXPECT_TRUE(QDir(store.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(BackupRestore, BackingUpIntoTheProgramFolderIsRefused) {
    const QByteArray before = FileBytes(path("db2.mdb"));
    confirm(backupWindow(dir()));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(WindowHost::Exists<Formsjbf>()) << "the user may pick another folder";
    // A pic/pic folder would mean the photographs had started copying into themselves.
    EXPECT_FALSE(QFileInfo::exists(path("pic/pic")));
    EXPECT_EQ(FileBytes(path("db2.mdb")), before);
}

TEST_F(BackupRestore, InvalidRestoreSourceIsRefusedAndNothingReplaced) {
    const QByteArray db2 = FileBytes(path("db2.mdb"));
    const QByteArray cuser = FileBytes(path("cuser.mdb"));
    // A photograph placed in the set must not reach the program folder while the databases are
    // refused; the program's copy keeps its 16 bytes.
    WriteFile(set("pic/A001.jpg"), "would overwrite");
    // No databases at all; then a db2.mdb that is text; then a cuser.mdb without its key.
    confirm(restoreWindow(store.path()));
    // Second try: a db2.mdb of 4096 text bytes beside a real cuser.mdb, so only db2.mdb is named.
    WriteFile(set("db2.mdb"), QByteArray(4096, 't'));
    QFile::copy(path("cuser.mdb"), set("cuser.mdb"));
    confirm(WindowHost::Default<Formsjhf>());
    QFile::remove(set("db2.mdb"));
    QFile::remove(set("cuser.mdb"));
    // Third try: db2.mdb copied under both names, so cuser.mdb is a valid database that fails only
    // the check of what cuser.mdb must hold.
    QFile::copy(path("db2.mdb"), set("db2.mdb"));
    QFile::copy(path("db2.mdb"), set("cuser.mdb"));
    confirm(WindowHost::Default<Formsjhf>());
    ASSERT_EQ(messages().size(), 3u);
    for (const auto& m : messages()) {
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_TRUE(m.text.contains(QStringLiteral("没有还原任何文件"))) << m.text.toStdString();
    }
    EXPECT_TRUE(messages()[1].text.contains(QStringLiteral("db2.mdb：")));
    EXPECT_FALSE(messages()[1].text.contains(QStringLiteral("cuser.mdb：")));
    EXPECT_TRUE(messages()[2].text.contains(QStringLiteral("cuser.mdb：")));
    EXPECT_EQ(FileBytes(path("db2.mdb")), db2);
    EXPECT_EQ(FileBytes(path("cuser.mdb")), cuser);
    EXPECT_EQ(FileBytes(path("pic/A001.jpg")), QByteArray("\xFF\xD8 photo of A001", 16));
    // The window stays after each refusal, so all three tries use the same instance.
    EXPECT_TRUE(WindowHost::Exists<Formsjhf>());
}

TEST_F(BackupRestore, ARestoreOntoADatabaseInUseReplacesNothingAndTheWindowStaysForAnotherTry) {
    backup(store.path());
    ASSERT_EQ(lastMessage(), kBackupDone);
    changeSinceTheBackup();
    const auto before = Snapshot(dir());
    clearMessages();
    auto reader = db();
    // A read transaction that has run a select keeps db2.mdb in use while the restore runs; COMMIT
    // releases it only afterwards.
    reader->execute(QStringLiteral("BEGIN"));
    reader->scalar(QStringLiteral("select count(*) from 员工信息"));
    restore(store.path());
    reader->execute(QStringLiteral("COMMIT"));
    ASSERT_TRUE(refusedNaming(QStringLiteral("db2.mdb 正在使用")));
    // Nothing in the program folder changed, compared file by file through Snapshot.
    EXPECT_EQ(Snapshot(dir()), before);
    ASSERT_TRUE(WindowHost::Exists<Formsjhf>());

    // A retry in the same window once the reader has finished succeeds and closes the window.
    confirm(WindowHost::Default<Formsjhf>());
    processEvents();
    EXPECT_EQ(lastMessage(), QStringLiteral("还原完成！！"));
    EXPECT_FALSE(WindowHost::Exists<Formsjhf>());
    // The result is the set laid over the program's files, as AsProgramFiles builds it from the
    // set's snapshot and the earlier one.
    EXPECT_EQ(Snapshot(dir()), AsProgramFiles(Snapshot(store.path()), before));
}

TEST_F(BackupRestore, FoldersAtARootGetTheirFileNamesWithoutADoubledSeparator) {
    // The refusals below need both databases to be missing at /.
    if (QFileInfo::exists(QStringLiteral("/db2.mdb")) || QFileInfo::exists(QStringLiteral("/cuser.mdb")))
        GTEST_SKIP() << "the root holds databases of its own";
    confirm(restoreWindow(QStringLiteral("/")));  // the root picked as backup folder
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("找不到文件 /db2.mdb"))) << lastMessage().toStdString();
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("找不到文件 /cuser.mdb")));
    // Names are built from folder and file, so a folder of / must give /db2.mdb, not //db2.mdb.
    EXPECT_FALSE(messages()[0].text.contains(QStringLiteral("//")));
    clearMessages();
    // Moving the program folder to / makes the backup look for its source files at the root.
    SetProgramDir(QStringLiteral("/"));  // the program itself at the root
    backup(store.path());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("找不到文件 /db2.mdb"))) << lastMessage().toStdString();
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("找不到文件 /cuser.mdb")));
    EXPECT_FALSE(messages()[0].text.contains(QStringLiteral("//")));
}

TEST_F(BackupRestore, BackupMenuEndsTheProgramAndRestoreMenuDoesNot) {
    auto* main = WindowHost::Default<Form1>();
    WindowHost::Show(main, ShowMode::Modeless);
    processEvents();
    main->resize(1200, 800);  // as wide as a common screen: the menu bar shows every heading
    menuCommand(main, QStringLiteral("数据处理(&B)"), QStringLiteral("数据备份"));
    // The backup command closes the main window, shows Formsjbf last and ends the program.
    EXPECT_FALSE(WindowHost::Exists<Form1>());
    EXPECT_EQ(shown().last(), QStringLiteral("Formsjbf"));
    EXPECT_TRUE(programEnded());

    // Unloading does not reset the ended flag, so the restore's effect is counted through an end
    // handler instead.
    WindowHost::UnloadAll();
    processEvents();
    main = WindowHost::Default<Form1>();
    WindowHost::Show(main, ShowMode::Modeless);
    processEvents();
    EXPECT_TRUE(programEnded());  // from before; the restore below must not end it again
    WindowHost::ClearLog();
    int ends = 0;
    WindowHost::SetEndHandler([&] { ++ends; });
    main->resize(1200, 800);
    menuCommand(main, QStringLiteral("数据处理(&B)"), QStringLiteral("数据还原"));
    EXPECT_FALSE(WindowHost::Exists<Form1>());
    // The log was cleared, so Formsjhf must be the only window shown.
    EXPECT_EQ(shown(), QStringList{"Formsjhf"});
    EXPECT_EQ(ends, 0);
}

TEST_F(BackupRestore, ABackupLeavesLinksAmongThePhotographsOutAndNamesThem) {
    QTemporaryDir elsewhere;
    WriteFile(elsewhere.path() + "/secret.txt", "a file of the user's, no photograph");
    // One link points to a file outside the program folder and one points nowhere; both must stay
    // out of the set.
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/secret.txt", path("pic/E2.jpg")));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/gone.jpg", path("pic/E3.jpg")));
    backup(store.path());
    ASSERT_EQ(messages().size(), 1u);
    const QString text = messages()[0].text;
    EXPECT_TRUE(text.startsWith(kBackupDone)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("没有备份"))) << text.toStdString();
    // The message names the link and where it points.
    EXPECT_TRUE(text.contains(QStringLiteral("pic/E2.jpg（符号链接，指向 ") + elsewhere.path() + "/secret.txt"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("pic/E3.jpg（符号链接"))) << text.toStdString();
    // Only the two regular photographs reach the set; hidden and system entries are listed too, so
    // nothing slips past the check.
    EXPECT_EQ(QDir(set("pic")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"A001.jpg", "B002.gif"}));
    EXPECT_EQ(FileBytes(set("db2.mdb")), FileBytes(path("db2.mdb")));
}

// ---- a restore stopped or failing is finished by the next start -------------------------

TEST_F(BackupRestore, ARestoreKilledAmongItsRenamesIsFinishedAtTheNextStart) {
    if (!CanKillAtRename()) GTEST_SKIP() << "no way to stop a child at a system call here";
    backup(store.path());
    ASSERT_EQ(lastMessage(), kBackupDone);
    const auto set = Snapshot(store.path());
    // Since the backup: a new employee, a changed password, a changed and a new photograph.
    addEmployee("C003", "王五");
    userDb()->execute(QStringLiteral("update cuser set cpwd='changed'"));
    WriteFile(path("pic/A001.jpg"), "a newer photo");
    WriteFile(path("pic/C003.jpg"), "a photo the backup does not have");
    const auto before = Snapshot(dir());
    auto expectedAfterRestore = before;
    // insert overwrites entries with the same key, so the expected state is the current files with
    // every file of the set written over them. For example, pic/C003.jpg is absent from the set
    // and stays.
    for (auto it = set.cbegin(); it != set.cend(); ++it) expectedAfterRestore.insert(it.key(), it.value());

    // Killed before each rename of the restore in turn: the journal's own, each photograph's, each database's.
    const QStringList killPoints{SetJournal(dir()), path("pic/A001.jpg"), path("pic/B002.gif"), path("db2.mdb"),
                                 path("cuser.mdb")};
    for (const QString& point : killPoints) {
        SCOPED_TRACE(point.toStdString());
        // Each kill point starts from the same changed files.
        PutBack(dir(), before);
        // The child calls Command1_Click directly and is killed before it renames onto the file
        // that equals the point after cleanPath.
        ASSERT_TRUE(KillBeforeRename(
            [&] { restoreWindow(store.path())->Command1_Click(); },
            [&](const QString& target) { return QDir::cleanPath(target) == QDir::cleanPath(point); }));
        // The temporary files written before the kill make the folder differ, if nothing else
        // does.
        ASSERT_NE(Snapshot(dir()), before);  // passing files at least

        clearMessages();
        // Main runs a program start, which must finish or discard the restore without showing any
        // message.
        EXPECT_TRUE(Main());
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        // Killed before its journal was in place the restore had replaced nothing; after, it is finished.
        EXPECT_EQ(Snapshot(dir()), point == SetJournal(dir()) ? before : expectedAfterRestore);
        WindowHost::UnloadAll();
    }
    // After every kill point the password is the backup's and the personnel database passes
    // SQLite's integrity check, so no half-replaced database is left.
    EXPECT_EQ(userDb()->scalar(QStringLiteral("select cpwd from cuser")).toString(), QStringLiteral("lorap"));
    EXPECT_EQ(db()->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(BackupRestore, ARestoreWhoseCallFailsReplacesNothingOrIsFinishedAtTheNextStart) {
    if (!CanKillAtRename()) GTEST_SKIP() << "no way to fail a child's system call here";
    backup(store.path());
    ASSERT_EQ(lastMessage(), kBackupDone);
    const auto set = Snapshot(store.path());
    changeSinceTheBackup();
    const auto before = Snapshot(dir());

    // Each case gives the call to fail, the file it acts on relative to the program folder, the
    // error number, and whether the set must be in place afterwards. Cases up to the journal's
    // rename expect nothing replaced; later ones expect the set once the next start has run.
    const FailureCase cases[] = {
        {Call::Write, ".db2.mdb.part", ENOSPC, false},
        {Call::Fsync, "pic/.B002.gif.part", EIO, false},
        {Call::Rename, ".halvern-set.journal", ENOSPC, false},
        {Call::Fsync, "", EIO, false},  // the journal's folder
        {Call::Rename, "pic/A001.jpg", EIO, true},
        {Call::Rename, "db2.mdb", ENOSPC, true},
        {Call::Rename, "cuser.mdb", EIO, true},
        {Call::Fsync, "pic", EIO, true},
        {Call::Unlink, ".halvern-set.journal", EIO, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::strerror(c.error));
        PutBack(dir(), before);
        clearMessages();
        // The child writes this marker if the window is gone after the failure, since the parent
        // cannot see the child's windows.
        const QString closed = reports.filePath(QStringLiteral("closed"));
        QFile::remove(closed);
        const QStringList shown = messagesWhenFailing(
            [&] {
                restoreWindow(store.path())->Command1_Click();
                processEvents();
                if (!WindowHost::Exists<Formsjhf>()) WriteFile(closed, "closed");
            },
            {c.call, path(c.file), c.error});
        ASSERT_EQ(shown.size(), 1);
        // Once files were put in place the window closes; until then the user may pick another folder.
        EXPECT_EQ(QFile::exists(closed), c.newSetAfter);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("还原没有完成"))) << shown[0].toStdString();
        // The system's own text for the injected error must appear in the message.
        EXPECT_TRUE(shown[0].contains(QString::fromLocal8Bit(std::strerror(c.error)))) << shown[0].toStdString();
        EXPECT_EQ(shown[0].contains(QStringLiteral("下次启动")), c.newSetAfter) << shown[0].toStdString();

        clearMessages();
        EXPECT_TRUE(Main());
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        // The next start leaves the old files when nothing was in place yet, and lays the set over
        // them otherwise.
        EXPECT_EQ(Snapshot(dir()), c.newSetAfter ? AsProgramFiles(set, before) : before);
        WindowHost::UnloadAll();
    }
}

