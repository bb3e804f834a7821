// Keeping the department list (部门管理) and the assessment column headings
// (定义表头): add from the text box, delete the name in the combo box.
#include "MainWindowInput.h"
#include "ShownTexts.h"
#include "TestProgram.h"

#include "platform/WindowHost.h"
#include "shell/Form1.h"
#include "training/Formbtdy.h"
#include "training/Formcsh.h"

using namespace platform;
using namespace halvern;
using halvern::test::ProgramTest;
using halvern::test::chooseMainMenu;
using halvern::test::clickControl;
using halvern::test::comboItems;

namespace {


}  // namespace

class ListEditors : public ProgramTest {
protected:
    // Each window is opened as the main menu opens it: the department list modeless and the
    // headings modal, as the last test checks.
    Formcsh* departments() { return openWindow<Formcsh>(ShowMode::Modeless); }
    Formbtdy* headings() { return openWindow<Formbtdy>(ShowMode::Modal); }
    QStringList departmentNames() {
        QStringList names;
        // Names come in the order the database returns them and are compared directly with the
        // grid's and the combo box's contents.
        Statement st(*db(), QStringLiteral("select 部门 from 部门表"));
        while (st.next()) names << st.value(0).toString();
        return names;
    }
};

TEST_F(ListEditors, DepartmentListShowsTheTableAndEndsTheDeleteBoxOnTheLastName) {
    auto* w = departments();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("部门管理"));
    EXPECT_EQ(w->ui.Label1->text(), QStringLiteral("原有部门："));
    EXPECT_EQ(w->ui.Label2->text(), QStringLiteral("请输入要增加的部门："));
    EXPECT_EQ(w->ui.Label3->text(), QStringLiteral("请输入要删除的部门："));
    EXPECT_EQ(w->ui.Command1->text(), QStringLiteral("确   定"));
    const QStringList names = departmentNames();
    // One header row above one row per department.
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), names.size() + 1);
    EXPECT_EQ(w->ui.MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("部门"));
    EXPECT_EQ(comboItems(w->ui.Text2), names);
    // The delete box starts on the last name in that order.
    EXPECT_EQ(w->ui.Text2->currentText(), names.last());
    EXPECT_TRUE(w->ui.Text1->text().isEmpty());
}

TEST_F(ListEditors, AddedDepartmentIsStoredAsTypedAndShown) {
    auto* w = departments();
    // Spaces are kept: the name is stored and listed exactly as typed.
    w->ui.Text1->setText(QStringLiteral(" 研发部 "));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(departmentNames().contains(QStringLiteral(" 研发部 ")));
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), departmentNames().size() + 1);
    EXPECT_TRUE(comboItems(w->ui.Text2).contains(QStringLiteral(" 研发部 ")));
    // After the add, the grid and combo box are refilled with the combo ending on the last name,
    // and the add box is emptied.
    EXPECT_EQ(w->ui.Text2->currentText(), departmentNames().last());
    EXPECT_TRUE(w->ui.Text1->text().isEmpty());
}

TEST_F(ListEditors, DuplicateDepartmentIsRefusedAndTheNameKept) {
    auto* w = departments();
    const QStringList before = departmentNames();
    // 行政部 is already among the names of a fresh database.
    w->ui.Text1->setText(QStringLiteral("行政部"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("部门重复！！！"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(departmentNames(), before);
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("行政部"));
    EXPECT_EQ(comboItems(w->ui.Text2), before);

    // A new name the database cannot take while another program holds it is no duplicate.
    clearMessages();
    w->ui.Text1->setText(QStringLiteral("研发部"));
    // A second connection takes an exclusive lock, so the window's insert fails; the message then
    // names the database file and says it is occupied, not that the name repeats.
    auto other = db();
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    clickControl(w->ui.Command1);
    // Released before the checks, so departmentNames can read again.
    other->execute(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("“研发部”没有保存：数据库文件 "))) << lastMessage().toStdString();
    EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral("被占用。"))) << lastMessage().toStdString();
    EXPECT_EQ(departmentNames(), before);
}

TEST_F(ListEditors, EmptyBoxesAreRefusedWithTheWindowsOwnWord) {
    auto* d = departments();
    // Each window's add and delete with an empty box gives that window's own prompt, four messages
    // in all, while the tables keep the 6 departments and 5 headings of a fresh database.
    clickControl(d->ui.Command1);
    d->ui.Text2->setEditText(QString());
    clickControl(d->ui.Command2);
    auto* h = headings();
    clickControl(h->ui.Command1);
    h->ui.Text2->setEditText(QString());
    clickControl(h->ui.Command2);
    ASSERT_EQ(messages().size(), 4u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请填写部门"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("请填写部门"));
    EXPECT_EQ(messages()[2].text, QStringLiteral("请填写表头"));
    EXPECT_EQ(messages()[3].text, QStringLiteral("请填写表头"));
    EXPECT_EQ(count(QStringLiteral("部门表")), 6);
    EXPECT_EQ(count(QStringLiteral("横")), 5);
}

TEST_F(ListEditors, DeleteRemovesTheNamedDepartmentAndRefusesAnUnknownOne) {
    auto* w = departments();
    w->ui.Text1->setText(QStringLiteral("保留"));
    // Deletion takes the name from the combo box's edit text, and the add box keeps what it held.
    w->ui.Text2->setEditText(QStringLiteral("销售部"));
    clickControl(w->ui.Command2);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(departmentNames().contains(QStringLiteral("销售部")));
    EXPECT_FALSE(comboItems(w->ui.Text2).contains(QStringLiteral("销售部")));
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("保留"));

    const QStringList before = departmentNames();
    // A name not in the table is refused and left in the box.
    w->ui.Text2->setEditText(QStringLiteral("不存在的部门"));
    clickControl(w->ui.Command2);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("输入有误！"));
    EXPECT_EQ(departmentNames(), before);
    EXPECT_EQ(w->ui.Text2->currentText(), QStringLiteral("不存在的部门"));
}

TEST_F(ListEditors, ANameWithASingleQuoteIsAddedAndDeletedSafely) {
    auto* w = departments();
    // The quote in the name reaches the table intact on the way in and out, and the count returns
    // to the 6 it started with.
    w->ui.Text1->setText(QStringLiteral("O'Neil 部"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(departmentNames().contains(QStringLiteral("O'Neil 部")));
    w->ui.Text2->setEditText(QStringLiteral("O'Neil 部"));
    clickControl(w->ui.Command2);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_FALSE(departmentNames().contains(QStringLiteral("O'Neil 部")));
    EXPECT_EQ(count(QStringLiteral("部门表")), 6);
}

TEST_F(ListEditors, DeletingTheLastDepartmentLeavesAnEmptyGridAndBox) {
    auto* w = departments();
    // departmentNames is read once before the loop, so the deletions do not change the list being
    // walked.
    for (const QString& name : departmentNames()) {
        w->ui.Text2->setEditText(name);
        clickControl(w->ui.Command2);
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(count(QStringLiteral("部门表")), 0);
    // Only the header row remains, and the combo box holds nothing.
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), 1);
    EXPECT_EQ(w->ui.Text2->count(), 0);
    EXPECT_TRUE(w->ui.Text2->currentText().isEmpty());
}

TEST_F(ListEditors, HeadingsMayRepeatAndOneDeleteRemovesOneOfThem) {
    auto* w = headings();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("定义表头"));
    EXPECT_EQ(w->ui.Label1->text(), QStringLiteral("原有表头："));
    // The headings combo box starts on 备注, the last heading of a fresh database.
    EXPECT_EQ(w->ui.Text2->currentText(), QStringLiteral("备注"));
    for (int i = 0; i < 2; ++i) {
        w->ui.Text1->setText(QStringLiteral("出勤"));
        clickControl(w->ui.Command1);
    }
    EXPECT_TRUE(messages().empty());
    // Both adds are stored, since headings are not checked for repeats.
    EXPECT_EQ(count(QStringLiteral("横"), QStringLiteral("hei='出勤'")), 2);
    // A new heading stands last.
    EXPECT_EQ(db()->scalar(QStringLiteral("select hei from 横 order by id desc limit 1")).toString(), QStringLiteral("出勤"));
    EXPECT_EQ(w->ui.Text2->currentText(), QStringLiteral("出勤"));
    // Deleting by the combo box's current text removes only one of the two rows.
    clickControl(w->ui.Command2);
    EXPECT_EQ(count(QStringLiteral("横"), QStringLiteral("hei='出勤'")), 1);
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), count(QStringLiteral("横")) + 1);
}

TEST_F(ListEditors, HeadingThatCannotBeStoredGivesTheHeadingWindowsMessage) {
    // Every insert into 横 is refused, so the add fails with the headings window's own message and
    // the box keeps the text.
    db()->execute(QStringLiteral("create trigger no_heading before insert on 横 begin select raise(abort, 'no'); end"));
    auto* w = headings();
    w->ui.Text1->setText(QStringLiteral("出勤"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("异常错误！！"));
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("出勤"));
    EXPECT_EQ(count(QStringLiteral("横")), 5);
}

TEST_F(ListEditors, MainWindowMenuOpensTheDepartmentListBesideItAndTheHeadingsModal) {
    auto* main = WindowHost::Default<Form1>();
    WindowHost::Show(main, ShowMode::Modeless);
    // Clears the show log so that shown() lists only what the menu opens.
    WindowHost::ClearLog();
    ASSERT_TRUE(chooseMainMenu(main, QStringLiteral("系统初始化(&I)"), QStringLiteral("部门初始化")));
    auto* list = WindowHost::Default<Formcsh>();
    EXPECT_FALSE(list->IsModal());
    // Chosen again while open: the same window, not reloaded.
    db()->execute(QStringLiteral("insert into 部门表 (部门) values ('外部添加')"));
    ASSERT_TRUE(chooseMainMenu(main, QStringLiteral("系统初始化(&I)"), QStringLiteral("部门初始化")));
    EXPECT_EQ(WindowHost::Default<Formcsh>(), list);
    EXPECT_FALSE(comboItems(list->ui.Text2).contains(QStringLiteral("外部添加")));
    ASSERT_TRUE(chooseMainMenu(main, QStringLiteral("考核情况(&K)"), QStringLiteral("表头定义")));
    EXPECT_TRUE(WindowHost::Default<Formbtdy>()->IsModal());
    // Each choice goes through Show, so Formcsh is logged twice even though the same window is
    // reused.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Formcsh"), QStringLiteral("Formcsh"), QStringLiteral("Formbtdy")}));
}
