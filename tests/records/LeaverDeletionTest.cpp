/*
 * Drives the leaver-deletion window the way a user does and checks what each action leaves in the
 * tables 员工离职 and 覆历, in the pic folder and in the message boxes shown. The fixture creates the
 * pic folder and loads the main window before each test. addLeaver seeds rows, writeFile places
 * picture files, and deleteLeaver opens Formdel, types a number and presses its confirm button.
 * The tests cover plain deletion, absent or odd picture values, refused numbers, and failures that
 * must leave everything in place. They also reach the window from the main window's grid popup,
 * toolbar and menu.
 */
#include "MainWindowInput.h"
#include "TestProgram.h"

#include "platform/WindowHost.h"
#include "records/Formdel.h"
#include "records/Formshow1.h"
#include "records/formygdd.h"
#include "shell/Form1.h"
#include "shell/Views.h"
#include "common/ModuleState.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

using namespace platform;
using namespace halvern;
using halvern::test::ProgramTest;
using namespace halvern::test;

class LeaverDeletion : public ProgramTest {
protected:
    // The main window is up, as it is whenever the window opens; its grid is refreshed after a deletion.
    void SetUp() override {
        ProgramTest::SetUp();
        // The pic folder exists in every test, so tests that expect it to survive a deletion, as
        // with a picture value of \pic\, start from a folder that is there.
        QDir().mkpath(path(QStringLiteral("pic")));
        loadMainWindow();
    }
    // Seeds one leaver row whose picture value may be a path in the stored backslash form, a blank
    // or a null QVariant. withHistory adds one 覆历 row under the same number, so a test can check
    // that both tables lose their rows.
    void addLeaver(const QString& no, const QVariant& picture, bool withHistory = true) {
        db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 图片, 离职原因) values (?, '某人', ?, '原因')"),
                      {no, picture});
        if (withHistory)
            db()->execute(QStringLiteral("insert into 覆历 (员工编号, 本公司经历) values (?, '经历')"), {no});
    }
    // Files on disk are addressed with forward slashes relative to path(), while stored picture
    // values use backslashes: pic/L1.jpg on disk is \pic\L1.jpg in the row.
    void writeFile(const QString& rel) { WriteFile(path(rel), "jpeg"); }
    bool fileThere(const QString& rel) { return QFile::exists(path(rel)); }
    // Each call opens its own Formdel through openWindow, so one test can delete several numbers
    // in turn. The window stays open when the deletion is refused.
    void deleteLeaver(const QString& no) {
        auto* w = openWindow<Formdel>();
        w->ui.Text1->setText(no);
        clickControl(w->ui.Command1);  // 确  定
    }
    // Counts rows of table whose 员工编号 equals no. The number is passed as a bound parameter, so
    // values such as L8' need no quoting.
    int rows(const QString& table, const QString& no) { return count(table, QStringLiteral("员工编号=?"), {no}); }
};

TEST_F(LeaverDeletion, RemovesLeaverHistoryAndPhotographAndCloses) {
    addLeaver(QStringLiteral("L1"), QStringLiteral("\\pic\\L1.jpg"));
    writeFile(QStringLiteral("pic/L1.jpg"));
    writeFile(QStringLiteral("pic/L10.jpg"));  // a neighbour whose name starts alike
    deleteLeaver(QStringLiteral("L1"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("L1")), 0);
    EXPECT_EQ(rows(QStringLiteral("覆历"), QStringLiteral("L1")), 0);
    EXPECT_FALSE(fileThere(QStringLiteral("pic/L1.jpg")));
    // Only L10.jpg may remain: the deletion removes exactly the one file the row names, not files
    // sharing its prefix.
    EXPECT_TRUE(fileThere(QStringLiteral("pic/L10.jpg")));
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A successful deletion closes the window.
    EXPECT_FALSE(WindowHost::Exists<Formdel>());
}

TEST_F(LeaverDeletion, MissingHistoryEmptyPictureAndMissingFileAreNoErrors) {
    // L2 has no history row, L3 a blank picture and L4 a null one; none of these may raise a
    // message.
    addLeaver(QStringLiteral("L2"), QStringLiteral("\\pic\\L2.jpg"), false);
    addLeaver(QStringLiteral("L3"), QStringLiteral(" "));
    addLeaver(QStringLiteral("L4"), QVariant());
    writeFile(QStringLiteral("pic/other.jpg"));
    for (const QString& no : {QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4")}) deleteLeaver(no);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    for (const QString& no : {QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4")}) {
        EXPECT_EQ(rows(QStringLiteral("员工离职"), no), 0);
        EXPECT_EQ(rows(QStringLiteral("覆历"), no), 0);
    }
    // other.jpg shows that no blank or missing picture value leads to some file being removed.
    EXPECT_TRUE(fileThere(QStringLiteral("pic/other.jpg")));
}

TEST_F(LeaverDeletion, APictureOutsideThePhotographFolderIsNeverTouched) {
    writeFile(QStringLiteral("victim.jpg"));
    // Each stored picture points outside the photographs or at their folder: L5 climbs out with
    // .., L6 names the database file at the top level and L7 names the pic folder itself. The rows
    // are still deleted, but no file or folder is removed.
    addLeaver(QStringLiteral("L5"), QStringLiteral("\\pic\\..\\victim.jpg"));
    addLeaver(QStringLiteral("L6"), QStringLiteral("\\db2.mdb"));
    addLeaver(QStringLiteral("L7"), QStringLiteral("\\pic\\"));
    deleteLeaver(QStringLiteral("L5"));
    deleteLeaver(QStringLiteral("L6"));
    deleteLeaver(QStringLiteral("L7"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_TRUE(fileThere(QStringLiteral("victim.jpg")));
    // db2.mdb is in the test directory without this test writing it, so the check shows the
    // \db2.mdb picture value did not remove it.
    EXPECT_TRUE(fileThere(QStringLiteral("db2.mdb")));
    EXPECT_TRUE(QDir(path(QStringLiteral("pic"))).exists());
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("L5")), 0);
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("L6")), 0);
}

TEST_F(LeaverDeletion, ThePlaceholderIsRefusedWithAPlainBox) {
    // A row under . exists before this test adds anything. Deleting it is refused with a box
    // carrying no icon and the program title, the row stays and the window stays open.
    deleteLeaver(QStringLiteral("."));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("不能删除此条记录!"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages()[0].title, kAppTitle);
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral(".")), 1);
    EXPECT_TRUE(WindowHost::Exists<Formdel>());
}

TEST_F(LeaverDeletion, UnknownNumbersAndCurrentEmployeesAreNotLeavers) {
    addEmployee(QStringLiteral("E1"), QStringLiteral("在职"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号) values ('E1')"));
    addLeaver(QStringLiteral("L8"), QVariant());
    // None of the four numbers is a leaver. E1 is only a current employee, L8' and " L8" differ
    // from the stored L8 by a quote and a leading space, and the empty string matches nothing.
    // Each gives the same critical box titled 错误.
    for (const QString& no : {QStringLiteral("E1"), QStringLiteral("L8'"), QStringLiteral(" L8"), QString()})
        deleteLeaver(no);
    ASSERT_EQ(messages().size(), 4u);
    for (const auto& m : messages()) {
        EXPECT_EQ(m.text, QStringLiteral("员工编号不存在或者出现异常错误! "));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, QStringLiteral("错误"));
    }
    // E1's history stays because it belongs to a current employee.
    EXPECT_EQ(rows(QStringLiteral("覆历"), QStringLiteral("E1")), 1);
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("L8")), 1);
}

// The employee hired again under a leaver's number is transferred, then the leaver deleted.
TEST_F(LeaverDeletion, TheHistoryOfTheEmployeeHiredAgainUnderTheNumberStaysWithHim) {
    addLeaver(QStringLiteral("L7"), QVariant());
    // L7 is both a leaver, with a history row 经历 from addLeaver, and a current employee whose
    // department is stored with a trailing space; the transfer line below shows it trimmed.
    addEmployee(QStringLiteral("L7"), QStringLiteral("再入职"), {{QStringLiteral("部门"), QStringLiteral("行政部 ")}});
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 本公司经历) values ('L7', '他自己的 ')"));
    // The transfer window, shown modally, moves L7 from 行政部 to 销售部 on 2021-02-03 and appends a
    // line to that employee's 本公司经历.
    auto* transfer = WindowHost::Default<formygdd>();
    WindowHost::Show(transfer, ShowMode::Modal);
    transfer->ui.Text1->setText(QStringLiteral("L7"));
    transfer->ui.Text2->setEditText(QStringLiteral("销售部"));
    transfer->ui.text3->setDate(QDate(2021, 2, 3));
    clickControl(transfer->ui.Command1);
    ASSERT_EQ(lastMessage(), QStringLiteral("调入成功!"));
    // The transfer window is unloaded and its success message cleared, so the later no-messages
    // check concerns the deletion alone.
    transfer->Unload();
    clearMessages();

    deleteLeaver(QStringLiteral("L7"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("L7")), 0);
    // group_concat gives a single value. The leaver's 经历 row is gone, while the employee's row
    // survives holding "他自己的 ", then CR LF, then the transfer line.
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(本公司经历) from 覆历 where 员工编号='L7'")),
              QStringLiteral("他自己的 \r\n2021-02-03从行政部调往销售部"));
}

TEST_F(LeaverDeletion, AFailingHistoryDeleteKeepsLeaverAndPhotograph) {
    addLeaver(QStringLiteral("L9"), QStringLiteral("\\pic\\L9.jpg"));
    writeFile(QStringLiteral("pic/L9.jpg"));
    // A trigger aborts every delete on 覆历, so the history step fails. The test expects the leaver
    // row and photograph to be kept as well.
    db()->execute(QStringLiteral("create trigger keep before delete on 覆历 begin select raise(abort, 'locked'); end"));
    deleteLeaver(QStringLiteral("L9"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("员工编号不存在或者出现异常错误! "));
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("L9")), 1);
    EXPECT_EQ(rows(QStringLiteral("覆历"), QStringLiteral("L9")), 1);
    EXPECT_TRUE(fileThere(QStringLiteral("pic/L9.jpg")));
}

TEST_F(LeaverDeletion, APhotographThatCannotBeDeletedIsReportedAndNothingIsDeleted) {
    addLeaver(QStringLiteral("LA"), QStringLiteral("\\pic\\LA.jpg"));
    writeFile(QStringLiteral("pic/LA.jpg"));
    const QString file = path(QStringLiteral("pic/LA.jpg"));
    // The superuser may delete anything in a folder it cannot write; an immutable file stops it too.
    const bool root = geteuid() == 0;
    // As root, the file is marked immutable with chattr, and the test is skipped where that
    // command fails. Otherwise the pic folder is made read-and-execute only, so the file in it
    // cannot be removed.
    if (root) {
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) != 0)
            GTEST_SKIP() << "cannot make a file undeletable here";
    } else {
        QFile::setPermissions(path(QStringLiteral("pic")), QFile::ReadOwner | QFile::ExeOwner);
    }
    deleteLeaver(QStringLiteral("LA"));
    // Rights are restored before the assertions, so a failing ASSERT cannot leave an undeletable
    // file or folder for later cleanup.
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
    else
        QFile::setPermissions(path(QStringLiteral("pic")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(messages().size(), 1u);
    // The message names the photograph, and neither the leaver row nor its history is deleted.
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("LA.jpg")));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(rows(QStringLiteral("员工离职"), QStringLiteral("LA")), 1);
    EXPECT_EQ(rows(QStringLiteral("覆历"), QStringLiteral("LA")), 1);
    EXPECT_TRUE(fileThere(QStringLiteral("pic/LA.jpg")));
}

// One number resigned twice, hired again in between, and is held again now.
TEST_F(LeaverDeletion, TheHighlightedOfLeaversUnderOneNumberIsShownAndDeletedWithHisOwnHistory) {
    // Three leavers share number K1, each with its own history row whose text is the name plus 的,
    // so each history can be traced to its leaver.
    for (const char* name : {"张三", "张三二", "张三三"}) {
        db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 部门) values ('K1', ?, '人事部 ')"),
                      {QString::fromUtf8(name)});
        db()->execute(QStringLiteral("insert into 覆历 (员工编号, 本公司经历) values ('K1', ?)"),
                      {QString::fromUtf8(name) + QStringLiteral("的")});
    }
    // K1 is also held now by a current employee with the history 在职的.
    addEmployee(QStringLiteral("K1"), QStringLiteral("在职"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 本公司经历) values ('K1', '在职的')"));
    auto* main = WindowHost::Default<Form1>();
    // In the full view, K1's row shows the employee's status in Text15; switching to the leaver
    // view clears it.
    chooseView(main, kFullView);
    clickCell(main->dgrid, mainGridRow(main, QStringLiteral("K1")), 0);
    ASSERT_EQ(main->ui.Text15->text(), QStringLiteral("在职"));
    chooseView(main, kLeaverView);
    EXPECT_TRUE(main->ui.Text15->text().isEmpty());
    // Finds a grid row by the name in column 1, skipping header row 0. It returns 0 when the name
    // is not found, which the ASSERT_GT checks catch.
    const auto rowOf = [main](const QString& name) {
        for (int r = 1; r < main->dgrid->Rows(); ++r)
            if (main->dgrid->TextMatrix(r, 1) == name) return r;
        return 0;
    };
    const int second = rowOf(QStringLiteral("张三二"));
    ASSERT_GT(second, 0);
    clickCell(main->dgrid, second, 0);
    EXPECT_TRUE(main->ui.Text15->text().isEmpty());  // never the employee who holds K1 now

    // Double-clicking opens the leaver viewer for that exact row: the name and history are 张三二's,
    // not those of another K1 leaver.
    doubleClickCell(main->dgrid, second, 0);
    ASSERT_TRUE(WindowHost::Exists<Formshow1>());
    auto* view = WindowHost::Default<Formshow1>();
    EXPECT_EQ(view->ui.Label15->text(), QStringLiteral("张三二"));
    EXPECT_EQ(view->ui.Text30->toPlainText(), QStringLiteral("张三二的"));
    view->Unload();
    processEvents();

    activate(main);
    // The grid popup's delete item opens Formdel for the highlighted row.
    ASSERT_TRUE(chooseFromGridPopup(main, second, QStringLiteral("删除资料(&D)")));
    ASSERT_TRUE(WindowHost::Exists<Formdel>());
    clickControl(WindowHost::Default<Formdel>()->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    // Only 张三二 is gone; group_concat lists the other two K1 leavers.
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(姓名) from 员工离职 where 员工编号='K1'")),
              QStringLiteral("张三,张三三"));

    // The toolbar's 删除 takes the highlighted leaver too.
    const int third = rowOf(QStringLiteral("张三三"));
    ASSERT_GT(third, 0);
    clickCell(main->dgrid, third, 0);
    clickToolbar(main, QStringLiteral("de"));
    ASSERT_TRUE(WindowHost::Exists<Formdel>());
    clickControl(WindowHost::Default<Formdel>()->ui.Command1);
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(姓名) from 员工离职 where 员工编号='K1'")),
              QStringLiteral("张三"));
    // Ordered by rowid, the remaining history is 张三's row and then the current employee's, so each
    // deletion removed only the highlighted leaver's history.
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(本公司经历, '|') from "
                                          "(select * from 覆历 where 员工编号='K1' order by rowid)")),
              QStringLiteral("张三的|在职的"));
}

TEST_F(LeaverDeletion, TheMenuAsksFirstThePopupDoesNot) {
    auto* main = WindowHost::Default<Form1>();
    const QString staff = QStringLiteral("员工管理(&Y)");
    const QString deleteLeavers = QStringLiteral("删除离职人员资料");
    // The first menu choice is answered Cancel, so the warning appears and the window does not
    // open. The second choice opens it, so that answer covers only the first box, and two messages
    // result.
    answer(MsgAnswer::Cancel);
    ASSERT_TRUE(chooseMainMenu(main, staff, deleteLeavers));
    EXPECT_FALSE(WindowHost::Exists<Formdel>());
    ASSERT_TRUE(chooseMainMenu(main, staff, deleteLeavers));
    EXPECT_TRUE(WindowHost::Exists<Formdel>());
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("此操作将真正删除数据库中数据，请慎重操作"));
    // After the window is unloaded, the leaver view needs a data row beyond the header for the
    // popup. Choosing delete there opens Formdel without adding a message, so the count stays at
    // two.
    WindowHost::Default<Formdel>()->Unload();
    processEvents();
    chooseView(main, kLeaverView);
    ASSERT_GT(main->dgrid->Rows(), 1);
    ASSERT_TRUE(chooseFromGridPopup(main, 1, QStringLiteral("删除资料(&D)")));
    EXPECT_TRUE(WindowHost::Exists<Formdel>());
    EXPECT_EQ(messages().size(), 2u);
}
