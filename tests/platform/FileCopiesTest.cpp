/*
 * These tests cover the platform's file helpers: copying the plain files of a folder, refusing
 * links and pipes, checking that a file opens as a database with its key, replacing a database
 * file, and StagedFiles. StagedFiles writes each copy beside its destination as a hidden .part
 * file, records them in a journal, and renames them into place on Install. It removes what it
 * staged when dropped without installing. A stop partway through Install is acted out by saving
 * the .part files and the journal before the staged set is dropped, writing them back, and then
 * calling FinishStagedSet or DropStagedSet.
 */
#include "FailureCause.h"

#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Failure.h"
#include "platform/FileNames.h"
#include "platform/StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;
using halvern::test::CauseOf;
using halvern::test::Succeeds;

namespace {

// Each test works only inside its own temporary folder, which is removed when the fixture ends.
class FileCopies : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }
    // Parent folders are made first, so a single call can write a file deep inside set or pic.
    void write(const QString& rel, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(rel)).path());
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // QByteArray.
    QByteArray read(const QString& rel) const {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A small database with one table of n rows, encrypted when a key is given.
    void makeDb(const QString& rel, const QString& key, int n) const {
        QDir().mkpath(QFileInfo(path(rel)).path());
        auto c = Connection::create(path(rel), key);
        c->executeScript(QStringLiteral("create table t (v text);"));
        // Each row holds different text, so databases made with different row counts have
        // different bytes.
        for (int i = 0; i < n; ++i) c->execute(QStringLiteral("insert into t values (?)"), {QStringLiteral("行%1").arg(i)});
    }
    QTemporaryDir dir;
};

TEST_F(FileCopies, FolderCopyTakesEveryFileDirectlyInsideButNoSubfolder) {
    write(QStringLiteral("pic/A1.jpg"), "one");
    write(QStringLiteral("pic/B2"), "no extension");
    write(QStringLiteral("pic/old/C3.jpg"), "inside a subfolder");
    ASSERT_TRUE(Succeeds([&] { CreateFolder(path(QStringLiteral("set/pic"))); }));
    // Creating a folder that already exists is not an error.
    EXPECT_TRUE(Succeeds([&] { CreateFolder(path(QStringLiteral("set/pic"))); }));  // already there
    EXPECT_TRUE(CopyFolderFiles(path(QStringLiteral("pic")), path(QStringLiteral("set/pic"))).isEmpty());
    EXPECT_EQ(read(QStringLiteral("set/pic/A1.jpg")), QByteArray("one"));
    EXPECT_EQ(read(QStringLiteral("set/pic/B2")), QByteArray("no extension"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("set/pic/old"))));
    // A source folder that does not exist gives no failures, just nothing copied.
    EXPECT_TRUE(CopyFolderFiles(path(QStringLiteral("nopic")), path(QStringLiteral("set/pic"))).isEmpty());
    const QStringList failed = CopyFolderFiles(path(QStringLiteral("pic")), path(QStringLiteral("absent")));
    // Only the two plain files are tried, the subfolder is skipped, and each failure is reported
    // as the file name followed by its cause in full-width brackets.
    EXPECT_EQ(failed.size(), 2);
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("A1.jpg（")));
}

TEST_F(FileCopies, FolderCopiesTakeNoLinkNorPipeAndNameThem) {
    write(QStringLiteral("pic/A1.jpg"), "one");
    write(QStringLiteral("outside.txt"), "no photograph");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside.txt")), path(QStringLiteral("pic/L1.jpg"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone.jpg")), path(QStringLiteral("pic/L2.jpg"))));
    // A named pipe is made so that a plain open for reading would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pic/P1.jpg"))).constData(), 0644), 0);
    const std::vector<NotAFile> others = NonFileEntries(path(QStringLiteral("pic")));
    // The three entries come in name order: L1.jpg, L2.jpg, P1.jpg; the regular file A1.jpg is not
    // among them.
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0].name, QStringLiteral("L1.jpg"));
    EXPECT_EQ(others[0].what, QStringLiteral("符号链接，指向 ") + path(QStringLiteral("outside.txt")));
    // A dangling link gets its own wording, naming the missing target.
    EXPECT_EQ(others[1].what, QStringLiteral("符号链接，指向的 ") + path(QStringLiteral("gone.jpg")) + QStringLiteral(" 不存在"));
    EXPECT_EQ(others[2].what, QStringLiteral("命名管道"));

    ASSERT_TRUE(Succeeds([&] { CreateFolder(path(QStringLiteral("set/pic"))); }));
    // Links and pipes are left out of the copy without being counted as failures.
    EXPECT_TRUE(CopyFolderFiles(path(QStringLiteral("pic")), path(QStringLiteral("set/pic"))).isEmpty());
    EXPECT_EQ(QDir(path(QStringLiteral("set/pic"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"A1.jpg"});
    // Named one by one, neither is read: the link is refused, the pipe is no regular file (and no wait).
    QString why = CauseOf([&] { StageCopy(path(QStringLiteral("pic/L1.jpg")), path(QStringLiteral("set/L1.jpg")), Links::Refuse); });
    EXPECT_TRUE(why.contains(QStringLiteral("符号链接"))) << why.toStdString();
    why = CauseOf([&] { StageCopy(path(QStringLiteral("pic/P1.jpg")), path(QStringLiteral("set/P1.jpg"))); });
    EXPECT_TRUE(why.contains(QStringLiteral("不是普通文件"))) << why.toStdString();
    // A database behind a link is not opened.
    makeDb(QStringLiteral("real.mdb"), {}, 1);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("real.mdb")), path(QStringLiteral("set/db2.mdb"))));
    // The link points at a real database that opens, so the only reason to refuse it is that it is
    // a link.
    why = CauseOf([&] { CheckDatabaseFile(path(QStringLiteral("set/db2.mdb")), {}); });
    EXPECT_TRUE(why.contains(QStringLiteral("符号链接"))) << why.toStdString();
    EXPECT_EQ(QDir(path(QStringLiteral("set/pic"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"A1.jpg"});
}

TEST_F(FileCopies, DatabaseCheckNeedsARealDatabaseAndItsKey) {
    makeDb(QStringLiteral("plain.mdb"), {}, 1);
    makeDb(QStringLiteral("locked.mdb"), QStringLiteral("wgm"), 1);
    write(QStringLiteral("text.mdb"), "just some text, not a database at all, long enough to matter");
    EXPECT_TRUE(Succeeds([&] { CheckDatabaseFile(path(QStringLiteral("plain.mdb")), {}); }));
    EXPECT_TRUE(Succeeds([&] { CheckDatabaseFile(path(QStringLiteral("locked.mdb")), QStringLiteral("wgm")); }));
    // A wrong key must fail as well, not just a missing one.
    EXPECT_FALSE(Succeeds([&] { CheckDatabaseFile(path(QStringLiteral("locked.mdb")), QStringLiteral("other")); }));
    EXPECT_FALSE(Succeeds([&] { CheckDatabaseFile(path(QStringLiteral("text.mdb")), {}); }));
    const QString why = CauseOf([&] { CheckDatabaseFile(path(QStringLiteral("none.mdb")), {}); });
    EXPECT_TRUE(why.startsWith(QStringLiteral("找不到文件")));
}

TEST_F(FileCopies, BrokenDestinationIsReplacedAndItsLeftoverJournalRemoved) {
    makeDb(QStringLiteral("set/db2.mdb"), {}, 5);
    // The destination is 4096 bytes that are no database, with a journal beside it that belongs to
    // this replaced file.
    write(QStringLiteral("db2.mdb"), QByteArray(4096, 'x'));
    write(QStringLiteral("db2.mdb-journal"), QByteArray(2048, 'j'));
    ASSERT_TRUE(Succeeds([&] { CopyDatabaseFile(path(QStringLiteral("set/db2.mdb")), path(QStringLiteral("db2.mdb")), {}); }));
    // The old journal is gone, so nothing of the replaced file is left beside the new copy.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("db2.mdb-journal"))));
    EXPECT_EQ(read(QStringLiteral("db2.mdb")), read(QStringLiteral("set/db2.mdb")));
}

TEST_F(FileCopies, AJournalledSetStoppedAmongItsRenamesIsFinishedFromItsJournal) {
    makeDb(QStringLiteral("set/db2.mdb"), {}, 5);
    write(QStringLiteral("set/pic/a.jpg"), "new a");
    write(QStringLiteral("set/pic/b.jpg"), "new b");
    write(QStringLiteral("pic/a.jpg"), "old a");
    makeDb(QStringLiteral("db2.mdb"), {}, 1);
    // The journal sits in the destination folder as a hidden .set.journal, as the list of
    // leftovers below shows.
    const QString journal = JournalPath(dir.path(), QStringLiteral("set"));
    QMap<QString, QByteArray> left;  // what a program stopped after the first rename leaves
    {
        StagedFiles staged;
        EXPECT_TRUE(staged.AddFolderFiles(path(QStringLiteral("set/pic")), path(QStringLiteral("pic"))).isEmpty());
        ASSERT_TRUE(Succeeds([&] { staged.AddDatabase(path(QStringLiteral("set/db2.mdb")), path(QStringLiteral("db2.mdb")), {}); }));
        ASSERT_TRUE(Succeeds([&] { staged.Record(journal, QStringLiteral("a note")); }));
        EXPECT_EQ(JournalNote(journal), QStringLiteral("a note"));
        // This rename is what Install does first, so a.jpg is already new while b.jpg and the
        // database are still staged.
        ASSERT_TRUE(Succeeds([&] { RenameReplacing(StagingPath(path(QStringLiteral("pic/a.jpg"))), path(QStringLiteral("pic/a.jpg"))); }));
        for (const QString& rel : {QStringLiteral("pic/.b.jpg.part"), QStringLiteral(".db2.mdb.part"), QStringLiteral(".set.journal")})
            left.insert(rel, read(rel));
    }  // dropped: what it staged and its journal go
    EXPECT_FALSE(QFile::exists(journal));
    for (auto it = left.cbegin(); it != left.cend(); ++it) write(it.key(), it.value());
    write(QStringLiteral("db2.mdb-journal"), QByteArray(512, 'j'));  // the replaced database's, never the new one's

    // Finishing from the journal must do the remaining renames and remove the stale database
    // journal, leaving only db2.mdb in the top folder.
    ASSERT_TRUE(Succeeds([&] { FinishStagedSet(journal); }));
    EXPECT_EQ(read(QStringLiteral("pic/a.jpg")), QByteArray("new a"));
    EXPECT_EQ(read(QStringLiteral("pic/b.jpg")), QByteArray("new b"));
    EXPECT_EQ(read(QStringLiteral("db2.mdb")), read(QStringLiteral("set/db2.mdb")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("db2.mdb-journal"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"db2.mdb"});
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"a.jpg", "b.jpg"}));

    // Dropped instead, a set leaves what was there.
    for (auto it = left.cbegin(); it != left.cend(); ++it) write(it.key(), it.value());
    // b.jpg is put back to its old content to check that dropping the set restores nothing and
    // overwrites nothing.
    write(QStringLiteral("pic/b.jpg"), "old b");
    DropStagedSet(journal);
    EXPECT_EQ(read(QStringLiteral("pic/b.jpg")), QByteArray("old b"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"db2.mdb"});
    // The staged .part file is gone, leaving just a.jpg and b.jpg in pic.
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FileCopies, AJournalNamingFilesOutsideItsFolderMovesAndDeletesNothing) {
    // A journal that came with a folder the user picked, made to replace a file elsewhere.
    write(QStringLiteral("notes.txt"), "the user's notes");
    write(QStringLiteral(".notes.txt.part"), "planted");
    write(QStringLiteral("set/db2.mdb"), "the set's database");
    write(QStringLiteral("set/pic/.a.jpg.part"), "a staged photograph");
    const QString journal = JournalPath(path(QStringLiteral("set")), QStringLiteral("halvern-set"));
    write(QStringLiteral("set/.halvern-set.journal"),
          R"({"note":"","files":[{"staged":"pic/.a.jpg.part","destination":"pic/a.jpg","database":false},
                                 {"staged":"../.notes.txt.part","destination":"../notes.txt","database":false}]})");
    // The entries whose paths leave the set folder are skipped, the run still succeeds, and the
    // journal is removed.
    EXPECT_TRUE(Succeeds([&] { FinishStagedSet(journal); }));
    EXPECT_EQ(read(QStringLiteral("notes.txt")), QByteArray("the user's notes"));
    EXPECT_EQ(read(QStringLiteral(".notes.txt.part")), QByteArray("planted"));
    EXPECT_FALSE(QFile::exists(journal));
    // Nor does a staged file stand for another name than its own.
    write(QStringLiteral("set/.halvern-set.journal"),
          R"({"note":"","files":[{"staged":"pic/.a.jpg.part","destination":"db2.mdb","database":true}]})");
    // The staged name .a.jpg.part does not match the destination db2.mdb, so the entry is ignored
    // and the set's database is kept as it was.
    EXPECT_TRUE(Succeeds([&] { FinishStagedSet(journal); }));
    EXPECT_EQ(read(QStringLiteral("set/db2.mdb")), QByteArray("the set's database"));
    EXPECT_FALSE(QFile::exists(journal));
}

TEST_F(FileCopies, StagedFilesReplaceNothingUntilInstalledAndLeaveNothingWhenDropped) {
    write(QStringLiteral("set/a.jpg"), "new a");
    write(QStringLiteral("set/b.jpg"), "new b");
    write(QStringLiteral("pic/a.jpg"), "old a");
    {
        StagedFiles staged;
        EXPECT_TRUE(staged.AddFolderFiles(path(QStringLiteral("set")), path(QStringLiteral("pic"))).isEmpty());
        // Adding files only stages them, so a.jpg keeps its old content and b.jpg does not exist
        // yet.
        EXPECT_EQ(read(QStringLiteral("pic/a.jpg")), QByteArray("old a"));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("pic/b.jpg"))));
    }
    // Once the set is dropped, no hidden .part file is left in pic.
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jpg"});
    StagedFiles staged;
    EXPECT_TRUE(staged.AddFolderFiles(path(QStringLiteral("set")), path(QStringLiteral("pic"))).isEmpty());
    // Install renames every staged file over its destination.
    ASSERT_TRUE(Succeeds([&] { staged.Install(); }));
    EXPECT_EQ(read(QStringLiteral("pic/a.jpg")), QByteArray("new a"));
    EXPECT_EQ(read(QStringLiteral("pic/b.jpg")), QByteArray("new b"));
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

}  // namespace
