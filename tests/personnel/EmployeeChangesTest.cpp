// The changes to an employee work on the program folder they are given, each
// as one whole, whatever folder the running program calls its own.
#include "TestDatabase.h"

#include "personnel/EmployeeChanges.h"
#include "platform/ProgramDir.h"

#include <QDir>
#include <QFile>

using namespace platform;
using namespace halvern;
using halvern::test::DatabaseTest;
using halvern::test::FileBytes;

// Each test gets a pic folder beside its database and points the program folder at a second, empty
// temporary folder, so that any write not aimed at dir() shows up in elsewhere().
class EmployeeChanges : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // QDir::mkdir returns false when the folder already exists, so this also shows the
        // database folder starts without a pic folder.
        ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("pic")));
        // The program's own folder is another, empty one: nothing may reach it.
        ASSERT_TRUE(elsewhere_.isValid());
        SetProgramDir(elsewhere_.path());
    }
    // Hidden entries are listed too, so even a leftover dot-file in the program folder makes the
    // final check fail.
    QStringList elsewhere() const { return QDir(elsewhere_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

private:
    QTemporaryDir elsewhere_;
};

TEST_F(EmployeeChanges, AnEmployeeSavedTransferredResignedAndDeletedLivesOnlyInTheFolderGiven) {
    // The photograph starts under tmp, outside pic, so finding it at pic/N1.jpg shows SaveEmployee
    // copied it there under the employee number.
    const QString chosen = path(QStringLiteral("tmp/chosen.jpg"));
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the photograph of N1");
    }
    EmployeeRecord entered;
    entered.Set(QStringLiteral("员工编号"), QStringLiteral("N1"));
    entered.Set(QStringLiteral("姓名"), QStringLiteral("新人"));
    entered.Set(QStringLiteral("部门"), QStringLiteral("行政部 "));
    entered.history.emplace().Set(QStringLiteral("员工编号"), QStringLiteral("N1"));
    // The database keeps a relative path with backslashes, \pic\N1.jpg, not the chosen file's own
    // path.
    SaveEmployee(dir(), entered, {chosen, QStringLiteral("N1")});
    EXPECT_EQ(db()->scalar(QStringLiteral("select 图片 from 员工信息 where 员工编号='N1'")).toString(),
              QStringLiteral("\\pic\\N1.jpg"));
    EXPECT_EQ(FileBytes(path(QStringLiteral("pic/N1.jpg"))), QByteArray("the photograph of N1"));

    // An unknown number makes TransferEmployee return false rather than throw.
    EXPECT_TRUE(TransferEmployee(dir(), QStringLiteral("N1"), QStringLiteral("财务部"), QDate(2026, 1, 2)));
    EXPECT_FALSE(TransferEmployee(dir(), QStringLiteral("无此人"), QStringLiteral("财务部"), QDate(2026, 1, 2)));
    EXPECT_EQ(db()->scalar(QStringLiteral("select 部门 from 员工信息 where 员工编号='N1'")).toString(), QStringLiteral("财务部"));
    // The history line starts with CRLF, and the old department "行政部 " appears without its
    // trailing blank: "2026-01-02从行政部调往财务部".
    EXPECT_EQ(db()->scalar(QStringLiteral("select 本公司经历 from 覆历 where 员工编号='N1'")).toString(),
              QStringLiteral("\r\n2026-01-02从行政部调往财务部"));

    ResignEmployee(dir(), QStringLiteral("N1"), QStringLiteral("另谋高就"), QStringLiteral("2026-02-03 00:00:00"));
    // N1's row in 员工信息 is already gone, so a second resignation throws DbError instead of adding a
    // second leaver.
    EXPECT_THROW(ResignEmployee(dir(), QStringLiteral("N1"), QStringLiteral("再走"), QVariant()), DbError);
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='N1'")), 0);
    EXPECT_EQ(count(QStringLiteral("员工离职"), QStringLiteral("员工编号='N1' and 部门='财务部'")), 1);
    // The history row stays after resignation, so the leaver keeps it until DeleteLeaver.
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='N1'")), 1);

    EXPECT_EQ(DeleteLeaver(dir(), QStringLiteral("N1"), std::nullopt), LeaverDeletion::Deleted);
    // A second deletion of the same leaver throws rather than returning another LeaverDeletion
    // value.
    EXPECT_THROW(DeleteLeaver(dir(), QStringLiteral("N1"), std::nullopt), DbError);
    EXPECT_EQ(count(QStringLiteral("员工离职"), QStringLiteral("员工编号='N1'")), 0);
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='N1'")), 0);
    // Deleting the leaver also removes his photograph, and pic is left with no entry at all,
    // hidden ones included.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("pic/N1.jpg"))));
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());

    EXPECT_EQ(elsewhere(), QStringList());
}
