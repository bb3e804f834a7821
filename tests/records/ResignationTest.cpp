/*
 * Tests the resignation window Formyglz, which moves an employee's row from 员工信息 to 员工离职 together
 * with a reason and a time. SetUp loads the main window first. Each test fills Text1 with the
 * number, Text2 with the reason and text3 with the time, clicks Command1, and checks the message
 * log, the row counts in both tables through leavers() and employees(), and whether the window
 * stayed open. storedRow reads whole rows by column name so the copy can be compared column by
 * column. Failure cases cover an aborted delete, the "." placeholder, empty fields, unknown or
 * quoted numbers and a second resignation.
 */
#include "MainWindowInput.h"
#include "TestProgram.h"

#include "platform/Database.h"
#include "platform/WindowHost.h"
#include "records/Formyglz.h"
#include "shell/Form1.h"
#include "shell/Views.h"
#include "common/ModuleState.h"

using namespace platform;
using namespace halvern;
using halvern::test::ProgramTest;
using namespace halvern::test;

namespace {

// Every column of a row, by name, as stored.
QVariantMap storedRow(const ConnectionPtr& conn, const QString& table, const QString& no) {
    // Returns an empty map when no row has the number; if several rows do, only the first is read.
    QVariantMap row;
    // The table name goes into a quoted identifier, while the number is bound as a parameter.
    Statement st(*conn, QStringLiteral("select * from \"%1\" where 员工编号=?").arg(table), {no});
    if (!st.next()) return row;
    // Keys are column names, so comparing two tables does not depend on their column order.
    for (int i = 0; i < st.columnCount(); ++i) row.insert(st.columnName(i), st.value(i));
    return row;
}

}  // namespace

class Resignation : public ProgramTest {
protected:
    // The main window is up, as it is whenever these windows open; its grid is refreshed after each change.
    void SetUp() override {
        ProgramTest::SetUp();
        loadMainWindow();
    }
    // Opens Formyglz with the main window already up, as SetUp provides.
    Formyglz* open() { return openWindow<Formyglz>(); }
    // A full record as the editing windows leave it: trailing blanks, dates, some columns empty.
    void addFullEmployee(const QString& no) {
        addEmployee(no, QStringLiteral("王小明"),
                    {{QStringLiteral("部门"), QStringLiteral("销售部 ")},
                     {QStringLiteral("职位"), QStringLiteral("经理 ")},
                     {QStringLiteral("性别"), QStringLiteral("男 ")},
                     {QStringLiteral("出生日期"), QStringLiteral("1980-02-29")},
                     {QStringLiteral("民族"), QStringLiteral("汉族 ")},
                     {QStringLiteral("学历"), QStringLiteral("本科 ")},
                     {QStringLiteral("身高"), QStringLiteral("175 ")},
                     {QStringLiteral("体重"), QStringLiteral("70 ")},
                     {QStringLiteral("上岗证"), QStringLiteral("有 ")},
                     {QStringLiteral("暂住证"), QStringLiteral(" ")},
                     {QStringLiteral("婚育证"), QVariant()},
                     {QStringLiteral("录用日期"), QStringLiteral("2005-07-01")},
                     {QStringLiteral("身份证号"), QStringLiteral("110101198002290011")},
                     {QStringLiteral("合同编号"), QStringLiteral("HT-001 ")},
                     {QStringLiteral("合同生效日"), QStringLiteral("2005-07-01")},
                     {QStringLiteral("合同到期日"), QVariant()},
                     {QStringLiteral("住址"), QStringLiteral("北京市东城区 ")},
                     {QStringLiteral("政治面貌"), QStringLiteral("群众 ")},
                     {QStringLiteral("特长"), QStringLiteral("  ")},
                     {QStringLiteral("籍贯"), QStringLiteral("北京市东城区")},
                     {QStringLiteral("外语情况"), QStringLiteral("英语 ")},
                     {QStringLiteral("婚否"), QStringLiteral("已婚 ")},
                     {QStringLiteral("联系电话"), QStringLiteral("010-1234 ")},
                     {QStringLiteral("毕业院校"), QStringLiteral("北京大学 ")},
                     {QStringLiteral("专业"), QStringLiteral("数学 ")},
                     {QStringLiteral("主要履历"), QStringLiteral("多年销售 ")},
                     {QStringLiteral("备注"), QStringLiteral("无 ")},
                     {QStringLiteral("图片"), QStringLiteral("\\pic\\") + no + QStringLiteral(".jpg")}});
        // One history row, so the test can check that it stays under the number after the employee
        // leaves.
        db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values (?, ?)"),
                      {no, QStringLiteral("大学 ")});
    }
    // Count the rows holding the exact number in the leavers' table and in the employees' table.
    int leavers(const QString& no) { return count(QStringLiteral("员工离职"), QStringLiteral("员工编号=?"), {no}); }
    int employees(const QString& no) { return count(QStringLiteral("员工信息"), QStringLiteral("员工编号=?"), {no}); }
};

// The record mixes trailing blanks, a blank-only 暂住证, NULL 婚育证 and 合同到期日, and a leap day. Every
// one of them must arrive in 员工离职 unchanged.
TEST_F(Resignation, CopiesEveryColumnAsStoredWithReasonAndThePickersTimeOfDay) {
    addFullEmployee(QStringLiteral("A1"));
    const QVariantMap before = storedRow(db(), QStringLiteral("员工信息"), QStringLiteral("A1"));
    auto* w = open();
    w->ui.Text1->setText(QStringLiteral("A1"));
    w->ui.Text2->setText(QStringLiteral("个人原因"));
    // The picker's time of day must be stored with the date as "2023-05-06 14:25:36".
    w->ui.text3->setDateTime(QDateTime(QDate(2023, 5, 6), QTime(14, 25, 36)));
    clickControl(w->ui.Command1);

    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(employees(QStringLiteral("A1")), 0);
    ASSERT_EQ(leavers(QStringLiteral("A1")), 1);
    const QVariantMap after = storedRow(db(), QStringLiteral("员工离职"), QStringLiteral("A1"));
    // 员工信息 has 30 columns, so every one of them is compared below.
    ASSERT_EQ(before.size(), 30);
    for (auto it = before.begin(); it != before.end(); ++it) {
        // The separate null check makes a NULL that turns into empty text fail by name, whatever
        // QVariant equality would say.
        EXPECT_EQ(after.value(it.key()).isNull(), it.value().isNull()) << it.key().toStdString();
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(after.value(QStringLiteral("离职原因")).toString(), QStringLiteral("个人原因"));
    EXPECT_EQ(after.value(QStringLiteral("离职时间")).toString(), QStringLiteral("2023-05-06 14:25:36"));
    // History and photograph stay with the leaver; the window has closed.
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='A1'")), 1);
    // A successful resignation closes the window.
    EXPECT_FALSE(WindowHost::Exists<Formyglz>());
}

TEST_F(Resignation, OpensWithTheMainGridsNumberTrimmedAndTheCurrentTime) {
    // The number is stored with two trailing blanks, so the grid cell holds "B7  ".
    addEmployee(QStringLiteral("B7  "), QStringLiteral("李四"));
    auto* main = WindowHost::Default<Form1>();
    chooseView(main, kFullView);
    const int row = mainGridRow(main, QStringLiteral("B7"));
    ASSERT_GT(row, 0);
    clickCell(main->dgrid, row, 0);
    // The grid's current text is the untrimmed value, so the trimming seen below is the window's.
    ASSERT_EQ(main->dgrid->Text(), QStringLiteral("B7  "));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto* w = open();
    // The window must open with the trimmed number "B7".
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("B7"));
    // text3 must hold the time of opening, allowed one second either way.
    EXPECT_GE(w->ui.text3->dateTime(), before);
    EXPECT_LE(w->ui.text3->dateTime(), QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("员工离职"));
}

// The trigger aborts any delete from 员工信息. The test expects the 员工离职 insert to be undone as well,
// so neither table changes.
TEST_F(Resignation, AFailureAfterTheLeaverRowWasWrittenLeavesTheEmployeeAsBefore) {
    addFullEmployee(QStringLiteral("A2"));
    db()->execute(QStringLiteral(
        "create trigger keep_employee before delete on 员工信息 begin select raise(abort, 'locked'); end"));
    auto* w = open();
    w->ui.Text1->setText(QStringLiteral("A2"));
    w->ui.Text2->setText(QStringLiteral("调走"));
    clickControl(w->ui.Command1);

    ASSERT_EQ(messages().size(), 1u);
    // The fixed text, the critical icon and the 错误 title are all part of the expected message.
    EXPECT_EQ(messages()[0].text, QStringLiteral("该员工已经离职或者员工编号不存在或者出现异常错误! "));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(employees(QStringLiteral("A2")), 1);
    EXPECT_EQ(leavers(QStringLiteral("A2")), 0);
    // The window stays open with what was typed.
    ASSERT_TRUE(WindowHost::Exists<Formyglz>());
    // What was typed stays in the window for another try.
    EXPECT_EQ(w->ui.Text2->text(), QStringLiteral("调走"));
}

// "." is refused with a box that has no icon and carries the program title. The fixture's one "."
// row in each table is left alone.
TEST_F(Resignation, ThePlaceholderIsRefusedWithAPlainBox) {
    auto* w = open();
    w->ui.Text1->setText(QStringLiteral("."));
    w->ui.Text2->setText(QStringLiteral("x"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("不能离职此员工"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages()[0].title, kAppTitle);
    EXPECT_EQ(employees(QStringLiteral(".")), 1);
    EXPECT_EQ(leavers(QStringLiteral(".")), 1);
}

// An empty reason and an empty number each give the same critical message, and the employee stays.
TEST_F(Resignation, EmptyNumberOrReasonIsRefusedButBlanksCount) {
    addEmployee(QStringLiteral("A3"), QStringLiteral("张三"));
    auto* w = open();
    w->ui.Text1->setText(QStringLiteral("A3"));
    w->ui.Text2->clear();
    clickControl(w->ui.Command1);
    w->ui.Text1->clear();
    w->ui.Text2->setText(QStringLiteral("原因"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 2u);
    for (const auto& m : messages()) {
        EXPECT_EQ(m.text, QStringLiteral("员工编号不存在或者出现异常错误!或填定不完整！！ "));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, QStringLiteral("错误"));
    }
    EXPECT_EQ(employees(QStringLiteral("A3")), 1);

    clearMessages();
    w->ui.Text1->setText(QStringLiteral("A3"));
    // A reason of three blanks counts as filled in and is stored untrimmed as "   ".
    w->ui.Text2->setText(QStringLiteral("   "));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(storedRow(db(), QStringLiteral("员工离职"), QStringLiteral("A3")).value(QStringLiteral("离职原因")),
              QVariant(QStringLiteral("   ")));
}

TEST_F(Resignation, UnknownOrAlreadyResignedNumbersAndQuotesWriteNothing) {
    addEmployee(QStringLiteral("A4"), QStringLiteral("赵六"));
    auto* w = open();
    w->ui.Text2->setText(QStringLiteral("原因"));
    // None of these numbers matches A4: ZZ is not on file, "A4'" carries a quote, and " A4" has a
    // leading blank. Each one gives the same message and writes nothing.
    for (const QString& no : {QStringLiteral("ZZ"), QStringLiteral("A4'"), QStringLiteral(" A4")}) {
        w->ui.Text1->setText(no);
        clickControl(w->ui.Command1);
    }
    ASSERT_EQ(messages().size(), 3u);
    for (const auto& m : messages())
        EXPECT_EQ(m.text, QStringLiteral("该员工已经离职或者员工编号不存在或者出现异常错误! "));
    // Only the fixture's "." row remains in 员工离职.
    EXPECT_EQ(count(QStringLiteral("员工离职")), 1);  // only the placeholder

    clearMessages();
    w->ui.Text1->setText(QStringLiteral("A4"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty());
    // A4 has already left, so a second resignation gives one message and adds no second leaver
    // row.
    auto* again = open();
    again->ui.Text1->setText(QStringLiteral("A4"));
    again->ui.Text2->setText(QStringLiteral("原因"));
    clickControl(again->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(leavers(QStringLiteral("A4")), 1);
}

TEST_F(Resignation, MenuAndPopupOpenTheWindowAndTheLeaverLeavesTheEmployeeViews) {
    addEmployee(QStringLiteral("A5"), QStringLiteral("孙五"));
    auto* main = WindowHost::Default<Form1>();
    chooseView(main, kFullView);
    const int row = mainGridRow(main, QStringLiteral("A5"));
    ASSERT_GT(row, 0);
    // The grid's popup entry opens the window for the clicked row.
    ASSERT_TRUE(chooseFromGridPopup(main, row, QStringLiteral("离职 (&L)")));
    ASSERT_TRUE(WindowHost::Exists<Formyglz>());
    auto* w = WindowHost::Default<Formyglz>();
    w->ui.Text1->setText(QStringLiteral("A5"));
    w->ui.Text2->setText(QStringLiteral("退休"));
    clickControl(w->ui.Command1);
    EXPECT_FALSE(WindowHost::Exists<Formyglz>());
    bool listed = false;
    // After the resignation the grid is refreshed, and A5 must no longer be listed in the full
    // view.
    for (int r = 1; r < main->dgrid->Rows(); ++r) listed |= main->dgrid->TextMatrix(r, 0) == QStringLiteral("A5");
    EXPECT_FALSE(listed);
    ASSERT_TRUE(chooseMainMenu(main, QStringLiteral("员工管理(&Y)"), QStringLiteral("员工离职处理")));
    // One opening came from the popup and one from the main menu.
    EXPECT_EQ(shown().count(QStringLiteral("Formyglz")), 2);
}
