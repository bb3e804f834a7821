/*
 * Exercises the combined-search window against a small seeded employee table. SetUp adds five
 * employees, loads the main form and opens the search window modally, so each fixture test starts
 * with an empty condition list. Tests fill a condition either by setting combo indexes (add) or
 * through simulated keyboard and mouse input (typeInto and the condition lambda), press the search
 * button, and read the matched employee numbers from the main grid through found(). Shown messages
 * are collected, read back through messages() and reset with clearMessages(). The last test calls
 * BuildCombinedSearch directly to check its SQL text, bound parameters and thrown errors without
 * any window.
 */
#include "ShownTexts.h"
#include "TestProgram.h"
#include "UserInput.h"

#include "platform/WindowHost.h"
#include "records/AddSearch.h"
#include "shell/Form1.h"
#include "common/Searches.h"


using namespace platform;
using namespace halvern;
using halvern::test::ProgramTest;
using halvern::test::clickControl;
using halvern::test::clickItem;
using halvern::test::clickItemWith;

namespace {

// Fixture holding the main form and the open search window; each test adds conditions and then
// searches.
class CombinedSearchTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Each employee gets a sex and a department, so searches on name, sex and department have
        // known answers. For example, 姓名 like 张 matches numbers 1 and 2.
        const auto add = [this](const char* no, const char* name, const char* sex, const char* dept) {
            addEmployee(QString::fromUtf8(no), QString::fromUtf8(name),
                        {{QStringLiteral("性别"), QString::fromUtf8(sex)}, {QStringLiteral("部门"), QString::fromUtf8(dept)}});
        };
        add("1", "张三", "男", "销售部");
        add("2", "张丽", "女", "销售部");
        add("3", "李四", "男", "人事部");
        add("4", "王五", "女", "人事部");
        // A name containing an apostrophe, used to check that quotes in a value are matched
        // literally.
        add("5", "O'Brien", "男", "技术部");
        main = WindowHost::Default<Form1>();
        main->Load();
        w = WindowHost::Default<AddSearch>();
        WindowHost::Show(w, ShowMode::Modal);
    }
    // Fills the row and presses 添加.
    void add(const QString& field, const QString& op, const QString& value, const QString& relation = {}) {
        // findText gives -1 for text that no item has, and -1 leaves the combo with no current
        // item. With the default empty relation, the row is therefore added with no relation
        // chosen.
        w->ui.Combo1->setCurrentIndex(w->ui.Combo1->findText(field));
        w->ui.Combo2->setCurrentIndex(w->ui.Combo2->findText(op));
        w->ui.Text1->setText(value);
        w->ui.Combo3->setCurrentIndex(w->ui.Combo3->findText(relation));
        clickControl(w->ui.Command1);
    }
    // Sorted so that assertions do not depend on the grid's row order.
    QStringList found() const {
        QStringList out = halvern::test::gridColumn(main->dgrid);
        out.sort();
        return out;
    }
    int rows() const { return w->ui.list1->count(); }
    // Types text into a control as the keyboard does: each character to the focused widget.
    void typeInto(QWidget* control, const QString& text) {
        // The window is activated and focus is asserted so the typed keys reach this window's
        // control. ASSERT inside this void helper only returns from the helper; the calling test
        // goes on running.
        halvern::test::activate(w);
        control->setFocus();
        ASSERT_TRUE(halvern::test::focused());
        ASSERT_EQ(halvern::test::focused()->window(), w);
        halvern::test::type(text);
    }

    Form1* main = nullptr;
    AddSearch* w = nullptr;
};

TEST_F(CombinedSearchTest, OpensEmptyWithItsListsFilled) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("综合查询"));
    // Checks the item counts of the field, operator and relation lists and the last field item.
    EXPECT_EQ(w->ui.Combo1->count(), 11);
    EXPECT_EQ(w->ui.Combo1->itemText(10), QStringLiteral("籍贯"));
    EXPECT_EQ(w->ui.Combo2->count(), 7);
    EXPECT_EQ(w->ui.Combo3->count(), 3);
    EXPECT_EQ(rows(), 0);
}

// Traces 姓名 like 张 and 性别 = 男: employee 2 is female, so only 1 remains. The search window stays
// open so that more conditions can be added.
TEST_F(CombinedSearchTest, ConditionsJoinedByAndFillTheMainGridAndStayForRefining) {
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"), QStringLiteral("无"));
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("男"), QStringLiteral("并且"));
    ASSERT_EQ(rows(), 2) << lastMessage().toStdString();
    // Each list row reads field, eight blanks, operator, eight blanks, then the value with the
    // relation appended directly.
    EXPECT_EQ(w->ui.list1->item(0)->text(), QStringLiteral("姓名        like(包含)        张无"));
    EXPECT_EQ(w->ui.list1->item(1)->text(), QStringLiteral("性别        =(等于)        男并且"));
    // CondValues keeps the value already wrapped in single quotes.
    EXPECT_EQ(w->CondValues[1], QStringLiteral("'男'"));

    clickControl(w->ui.Command3);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(found(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(main->PanelText(5), QStringLiteral("共有符合条件的记录1条"));
    EXPECT_TRUE(main->ui.Frame3->isHidden());
    EXPECT_EQ(main->dgrid->Cols(), 30);
    EXPECT_TRUE(w->isVisible());

    // Or binds looser than and, as the conditions read: 张 and 男, or 人事部.
    add(QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("人事部"), QStringLiteral("或者"));
    // (张 and 男) gives 1; 人事部 adds 3 and 4, giving three records.
    clickControl(w->ui.Command3);
    EXPECT_EQ(found(), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(main->PanelText(5), QStringLiteral("共有符合条件的记录3条"));
}

// The first row's 或者 has no earlier row to join, so the search still finds only 5. Command2 with
// nothing selected removes the single row before each new case.
TEST_F(CombinedSearchTest, TheFirstRowsRelationIsIgnoredQuotesMatchLiterallyAndLikeKeepsItsWildcards) {
    add(QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("O'Brien"), QStringLiteral("或者"));
    clickControl(w->ui.Command3);
    EXPECT_EQ(found(), QStringList{QStringLiteral("5")});
    clickControl(w->ui.Command2);
    // _ matches exactly one character, so _四 finds 3.
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("_四"), QStringLiteral("并且"));
    clickControl(w->ui.Command3);
    EXPECT_EQ(found(), QStringList{QStringLiteral("3")});
    clickControl(w->ui.Command2);
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张%丽"));
    clickControl(w->ui.Command3);
    EXPECT_EQ(found(), QStringList{QStringLiteral("2")});
    clickControl(w->ui.Command2);
    // 张_丽 needs three characters, but the stored name has two, so nothing matches. That yields the
    // exclamation message and no change to the table's row count.
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张_丽"));
    clickControl(w->ui.Command3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("查询到0条记录"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages()[0].title, QStringLiteral("查询结果"));
    EXPECT_EQ(count(QStringLiteral("员工信息")), 6);
}

// The stored department ends in one blank, yet = 技术部 finds it (5 and 6). Likewise <> 技术部 and 男
// excludes it, giving only 1 and 3.
TEST_F(CombinedSearchTest, TextsStoredWithABlankAfterThemAreFoundByTheirComparisons) {
    // As the entry window stores a department: one blank after it.
    addEmployee(QStringLiteral("6"), QStringLiteral("赵工"),
                {{QStringLiteral("性别"), QStringLiteral("男")}, {QStringLiteral("部门"), QStringLiteral("技术部 ")}});
    namespace input = halvern::test;
    // Ctrl+A before typing replaces whatever Text1 holds. A relation is chosen only when one is
    // given, so the first row has none.
    const auto condition = [this](const QString& field, const QString& op, const QString& value, const QString& relation) {
        input::activate(w);
        ASSERT_TRUE(input::chooseItem(w->ui.Combo1, field));
        ASSERT_TRUE(input::chooseItem(w->ui.Combo2, op));
        input::click(w->ui.Text1);
        input::press(Qt::Key_A, Qt::ControlModifier);
        input::type(value);
        if (!relation.isEmpty()) {
            ASSERT_TRUE(input::chooseItem(w->ui.Combo3, relation));
        }
        input::click(w->ui.Command1);
    };
    condition(QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("技术部"), {});
    input::click(w->ui.Command3);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(found(), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));

    input::click(w->ui.Command2);
    ASSERT_EQ(rows(), 0);
    condition(QStringLiteral("部门"), QStringLiteral("<>(不等于)"), QStringLiteral("技术部"), {});
    condition(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("男"), QStringLiteral("并且"));
    input::click(w->ui.Command3);
    EXPECT_EQ(found(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

// The third add equals the second once its value's blanks are trimmed, so it is dropped and the
// list stays at 2. The fifth repeats the second but follows the 部门 row instead, so it is added,
// giving 4.
TEST_F(CombinedSearchTest, TheSameConditionRightAfterItselfIsAddedOnce) {
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("男"), QStringLiteral("并且"));
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral(" 男 "), QStringLiteral("并且"));
    EXPECT_EQ(rows(), 2);
    add(QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("销售部"), QStringLiteral("或者"));
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("男"), QStringLiteral("并且"));
    EXPECT_EQ(rows(), 4);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CombinedSearchTest, IncompleteRowsMissingRelationsAndA22ndConditionAreRefused) {
    // A value of only blanks is refused with a critical message and no row.
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("  "));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请输入查询条件!"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(rows(), 0);

    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));  // first row: no relation needed
    ASSERT_EQ(rows(), 1);
    clearMessages();
    // On a non-first row both 无 and no relation are refused, giving two messages and no new rows.
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("男"), QStringLiteral("无"));
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("男"));
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));

    // i from 2 to 21 adds 20 rows, so with the first row there are 21.
    for (int i = 2; i <= 21; ++i)
        add(QStringLiteral("员工编号"), QStringLiteral("<>(不等于)"), QString::number(100 + i), QStringLiteral("并且"));
    ASSERT_EQ(rows(), 21);
    clearMessages();
    // The 22nd row is refused, and the message names the limit of 21.
    add(QStringLiteral("员工编号"), QStringLiteral("<>(不等于)"), QStringLiteral("999"), QStringLiteral("并且"));
    EXPECT_EQ(rows(), 21);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("21")));

    // All 21 still search together.
    clearMessages();
    // 张 and 员工编号 not in 102..121 still matches 1 and 2, so all 21 rows join into a single query.
    clickControl(w->ui.Command3);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(found(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// Deleting selected row 1 (性别 = 女) moves 部门 into slot 1 and empties slot 2, so the stored arrays
// stay aligned with the list. The search 张 and 销售部 then gives 1 and 2.
TEST_F(CombinedSearchTest, DeleteRemovesTheSelectedRowOrElseTheLastWithItsStoredCondition) {
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    add(QStringLiteral("性别"), QStringLiteral("=(等于)"), QStringLiteral("女"), QStringLiteral("并且"));
    add(QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("销售部"), QStringLiteral("并且"));
    clickItem(w->ui.list1, w->ui.list1->model()->index(1, 0));
    ASSERT_TRUE(w->ui.list1->item(1)->isSelected());
    clickControl(w->ui.Command2);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(w->CondFields[1], QStringLiteral("部门"));
    EXPECT_EQ(w->CondValues[1], QStringLiteral("'销售部'"));
    EXPECT_TRUE(w->CondFields[2].isEmpty());
    clickControl(w->ui.Command3);
    EXPECT_EQ(found(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // Ctrl+click takes the highlight off the row that has it now: nothing is chosen.
    const QList<QListWidgetItem*> chosen = w->ui.list1->selectedItems();
    // Guarded because the earlier deletion may leave no row selected.
    if (!chosen.isEmpty())
        clickItemWith(w->ui.list1, w->ui.list1->indexFromItem(chosen.first()), Qt::ControlModifier);
    ASSERT_TRUE(w->ui.list1->selectedItems().isEmpty());
    // With no selection, the last row (部门) is removed, leaving 姓名.
    clickControl(w->ui.Command2);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(w->CondFields[0], QStringLiteral("姓名"));
    clickControl(w->ui.Command2);
    clickControl(w->ui.Command2);  // nothing left: nothing happens
    EXPECT_EQ(rows(), 0);
}

// Searching an empty list shows nothing. A search that matches nothing shows only a message, and
// the main form's record source, panel 5 and Frame3 are all left as they were.
TEST_F(CombinedSearchTest, SearchingAnEmptyListOrFindingNothingLeavesTheMainWindowAlone) {
    const platform::Query source = main->data1->RecordSource;
    const QString panel5 = main->PanelText(5);
    clickControl(w->ui.Command3);
    EXPECT_TRUE(messages().empty());
    add(QStringLiteral("籍贯"), QStringLiteral("=(等于)"), QStringLiteral("火星"));
    clickControl(w->ui.Command3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("查询到0条记录"));
    EXPECT_EQ(main->data1->RecordSource, source);
    EXPECT_EQ(main->PanelText(5), panel5);
    EXPECT_FALSE(main->ui.Frame3->isHidden());
}

TEST_F(CombinedSearchTest, CancelClosesTheWindowAndTheNextOpeningStartsEmpty) {
    add(QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    clickControl(w->ui.Command4);
    EXPECT_FALSE(WindowHost::Exists<AddSearch>());
    // Pending events run before a new window is requested; the new window shows no rows and no
    // stored conditions.
    processEvents();
    w = WindowHost::Default<AddSearch>();
    WindowHost::Show(w, ShowMode::Modal);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(w->CondFields[0].isEmpty());
}

TEST_F(CombinedSearchTest, TypedFieldsAndOperatorsSearchAndTheirDatesAreConverted) {
    db()->execute(QStringLiteral("update 员工信息 set 出生日期='1980-01-02' where 员工编号 in ('1','3')"));
    db()->execute(QStringLiteral("update 员工信息 set 出生日期='1990-06-30' where 员工编号 in ('2','4')"));
    // Typing into the editable combos sets their text, and the date typed with slashes is
    // accepted. 1990-06-30 is on or after 1985-01-01 but 1980-01-02 is not, so the search finds 2
    // and 4.
    typeInto(w->ui.Combo1, QStringLiteral("出生日期"));
    typeInto(w->ui.Combo2, QStringLiteral(">="));
    typeInto(w->ui.Text1, QStringLiteral("1985/1/1"));
    EXPECT_EQ(w->ui.Combo1->currentText(), QStringLiteral("出生日期"));
    EXPECT_EQ(w->ui.Combo2->currentText(), QStringLiteral(">="));
    clickControl(w->ui.Command1);
    ASSERT_EQ(rows(), 1) << lastMessage().toStdString();
    EXPECT_EQ(w->ui.list1->item(0)->text(), QStringLiteral("出生日期        >=        1985/1/1"));
    clickControl(w->ui.Command3);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(found(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));

    // A typed like without "(" works as the item does.
    clickControl(w->ui.Command2);
    // Cleared first because typing appends characters to the existing text.
    w->ui.Combo1->setEditText(QString());
    w->ui.Combo2->setEditText(QString());
    w->ui.Text1->clear();
    typeInto(w->ui.Combo1, QStringLiteral("姓名"));
    // A bare typed like still gets the contains behavior, so 张 finds 1 and 2.
    typeInto(w->ui.Combo2, QStringLiteral("like"));
    typeInto(w->ui.Text1, QStringLiteral("张"));
    clickControl(w->ui.Command1);
    clickControl(w->ui.Command3);
    EXPECT_EQ(found(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(CombinedSearchTest, TypedFieldsOutsideTheTableAndDatesThatAreNoDatesQueryNothing) {
    const platform::Query source = main->data1->RecordSource;
    // A field that is not a column of the table is refused at add time, and the message names it.
    w->ui.Combo1->setEditText(QStringLiteral("培训方式"));
    w->ui.Combo2->setCurrentIndex(0);
    w->ui.Text1->setText(QStringLiteral("面授"));
    clickControl(w->ui.Command1);
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("培训方式")));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);

    // An operator that is none of the seven is refused when added.
    clearMessages();
    w->ui.Combo1->setEditText(QStringLiteral("姓名"));
    // An operator outside the list is refused when the row is added.
    w->ui.Combo2->setEditText(QStringLiteral("≈"));
    clickControl(w->ui.Command1);
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(messages().size(), 1u);

    clearMessages();
    w->ui.Combo1->setEditText(QStringLiteral("录用日期"));
    w->ui.Combo2->setEditText(QStringLiteral("<"));
    w->ui.Text1->setText(QStringLiteral("去年"));
    // A date field accepts a non-date value when it is added. The search then fails with a
    // critical 提示 message naming the value and leaves the main form untouched.
    clickControl(w->ui.Command1);
    ASSERT_EQ(rows(), 1);
    clickControl(w->ui.Command3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("去年")));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(main->data1->RecordSource, source);
    EXPECT_FALSE(main->ui.Frame3->isHidden());
}

TEST(CombinedSearchQuery, DateFieldsTakeDatesAndRelationsMustBeAndOrOr) {
    const QStringList fields{QStringLiteral("姓名"), QStringLiteral("出生日期")};
    // The first row's relation is dropped. Field names are double-quoted and values are bound as ?
    // parameters. The date 1980-1-2 is normalized to 1980-01-02, and like wraps its value as %张%.
    const SearchQuery q = BuildCombinedSearch(
        {{QStringLiteral("出生日期"), QStringLiteral(">=(大于等于)"), QStringLiteral("1980-1-2"), QStringLiteral("无")},
         {QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"), QStringLiteral("或者")}},
        fields);
    EXPECT_EQ(q.sql(), QStringLiteral("select * from 员工信息 where \"出生日期\" >= ? or \"姓名\" like ?"));
    EXPECT_EQ(q.params, (QVariantList{QStringLiteral("1980-01-02"), QStringLiteral("%张%")}));
    // 1980 alone is not accepted as a date for a date field.
    EXPECT_THROW(BuildCombinedSearch({{QStringLiteral("出生日期"), QStringLiteral("=(等于)"), QStringLiteral("1980"), {}}}, fields),
                 SearchError);
    // A second row whose relation is 无 is neither and nor or, so it throws.
    EXPECT_THROW(BuildCombinedSearch({{QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("a"), {}},
                                      {QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("b"), QStringLiteral("无")}},
                                     fields),
                 SearchError);
    // 图片 is not in the given field list, so it is refused.
    EXPECT_THROW(BuildCombinedSearch({{QStringLiteral("图片"), QStringLiteral("=(等于)"), QStringLiteral("a"), {}}}, fields),
                 SearchError);
}

}  // namespace
