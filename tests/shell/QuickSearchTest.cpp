/*
 * Tests the main window's quick-search row at two levels. BuildQuickSearch is called directly to
 * check the SQL text, the bound parameters and the inputs it refuses with SearchError. The fixture
 * fills Combo1, Combo2 and Text1, clicks a toolbar key, and checks the grid, panel 5 and the
 * messages. Each key searches its own table: cx the employees, hcx the leavers, hhcx training,
 * hhhcx history. A field the table lacks, an unknown operator or an invalid date is refused,
 * leaving the record source and grid unchanged. StoredBlanksTest checks that values stored with
 * trailing blanks still match, and that an = on 员工编号 still uses the table's index.
 */
#include "TestProgram.h"
#include "MainWindowInput.h"
#include "ShownTexts.h"
#include "UserInput.h"

#include "platform/WindowHost.h"
#include "records/Formlr.h"
#include "shell/Form1.h"
#include "shell/QuickSearch.h"

#include <QToolBar>

using namespace platform;
using namespace halvern;
using halvern::test::chooseView;
using halvern::test::ProgramTest;
using halvern::test::quickSearch;
using halvern::test::toolbarButton;

namespace {

// The four fields the basic list views hand to the builder.
const QStringList kListFields{QStringLiteral("员工编号"), QStringLiteral("姓名"), QStringLiteral("部门"),
                              QStringLiteral("职位")};
// The thirteen fields the full-record views list.
const QStringList kLoadFields{QStringLiteral("员工编号"), QStringLiteral("姓名"),     QStringLiteral("部门"),
                              QStringLiteral("职位"),     QStringLiteral("性别"),     QStringLiteral("出生日期"),
                              QStringLiteral("民族"),     QStringLiteral("身高"),     QStringLiteral("体重"),
                              QStringLiteral("录用日期"), QStringLiteral("身份证号"), QStringLiteral("学历"),
                              QStringLiteral("籍贯")};
// Columns of the searched tables as the query builder is given them.
const QStringList kEmployeeColumns = kLoadFields + QStringList{QStringLiteral("合同生效日"), QStringLiteral("图片")};
// The leavers' table gets exactly the loaded fields, so it lacks 合同生效日 and 图片, which the refusal
// test relies on.
const QStringList kLeaverColumns = kLoadFields;

// ---------------------------------------------------------------- query building

TEST(QuickSearchQuery, LikeContainsTheTextForEmployeesAndIsTheTypedTextForLeavers) {
    // For employees a like value is wrapped in % on both sides and bound as the only parameter.
    // Its own _ stays a wildcard, so 张_ becomes %张_%.
    const SearchQuery emp = BuildQuickSearch(QuickSearchKind::Employees, QStringLiteral("基本情况"), kListFields,
                                             kEmployeeColumns, QStringLiteral("姓名"), QStringLiteral("like(包含)"),
                                             QStringLiteral("张_"));
    EXPECT_TRUE(emp.sql().endsWith(QStringLiteral(" from 员工信息 where \"姓名\" like ?"))) << emp.sql().toStdString();
    EXPECT_EQ(emp.params, QVariantList{QStringLiteral("%张_%")});

    // For leavers the select lists the view's fields in order from 员工离职. The like value is bound
    // exactly as typed, so 张% matches names starting with 张 rather than containing it.
    const SearchQuery left = BuildQuickSearch(QuickSearchKind::Leavers, QStringLiteral("离职人员"), kLoadFields,
                                              kLeaverColumns, QStringLiteral("姓名"), QStringLiteral("like(包含)"),
                                              QStringLiteral("张%"));
    EXPECT_EQ(left.sql(), QStringLiteral("select \"员工编号\",\"姓名\",\"部门\",\"职位\",\"性别\",\"出生日期\",\"民族\",\"身高\","
                                       "\"体重\",\"录用日期\",\"身份证号\",\"学历\",\"籍贯\" from 员工离职 "
                                       "where \"姓名\" like ?"));
    EXPECT_EQ(left.params, QVariantList{QStringLiteral("张%")});
}

TEST(QuickSearchQuery, BirthDateIsReadAsADateWithItsBlanksTrimmed) {
    const SearchQuery q = BuildQuickSearch(QuickSearchKind::Employees, QStringLiteral("完整资料"), kLoadFields,
                                           kEmployeeColumns, QStringLiteral("出生日期"), QStringLiteral("=(等于)"), QStringLiteral(" 1980-1-2 "));
    EXPECT_TRUE(q.sql().endsWith(QStringLiteral("where \"出生日期\" = ?")));
    EXPECT_EQ(q.params, QVariantList{QStringLiteral("1980-01-02")});
}

TEST(QuickSearchQuery, AssessmentViewsSelectTheirFieldsAndHiringDateOfManagersOrOthers) {
    // The assessment views select the listed fields plus the unquoted 录用日期. They append a fixed
    // condition on the trimmed 职位: 经理 for the manager view, anything else for the staff view.
    const SearchQuery m = BuildQuickSearch(QuickSearchKind::Employees, QStringLiteral("经理级考核记录"), kListFields,
                                           kEmployeeColumns, QStringLiteral("员工编号"), QStringLiteral("=(等于)"), QStringLiteral("1 "));
    EXPECT_TRUE(m.sql().startsWith(QStringLiteral("select \"员工编号\",\"姓名\",\"部门\",\"职位\",录用日期 from 员工信息 where ")))
        << m.sql().toStdString();
    EXPECT_TRUE(m.sql().endsWith(QStringLiteral(" and rtrim(职位)='经理'"))) << m.sql().toStdString();
    // Every value is bound, without its trailing blanks.
    EXPECT_FALSE(m.params.isEmpty());
    EXPECT_EQ(m.params.first(), QStringLiteral("1"));
    const SearchQuery s = BuildQuickSearch(QuickSearchKind::Employees, QStringLiteral("员工级考核记录"), kListFields,
                                           kEmployeeColumns, QStringLiteral("员工编号"), QStringLiteral(">=(大于等于)"), QStringLiteral("1"));
    EXPECT_TRUE(s.sql().endsWith(QStringLiteral(" and rtrim(职位)<>'经理'"))) << s.sql().toStdString();
    // With >= the parameter list is exactly the one value, so the appended 职位 condition binds
    // nothing.
    EXPECT_EQ(s.params, QVariantList{QStringLiteral("1")});
}

TEST(QuickSearchQuery, FieldsTheTableLacksUnknownOperatorsAndNonDatesAreRefusedWithAReason) {
    // Every case below uses the employee table's full column list, so only the argument under test
    // can cause a refusal.
    const auto build = [](const QString& field, const QString& op, const QString& value) {
        return BuildQuickSearch(QuickSearchKind::Employees, QStringLiteral("基本情况"), kLoadFields, kEmployeeColumns, field,
                                op, value);
    };
    // A column of the table that the view does not list is still a column.
    EXPECT_NO_THROW(build(QStringLiteral("图片"), QStringLiteral("=(等于)"), QStringLiteral("x")));
    // 培训方式 is not an employee column.
    EXPECT_THROW(build(QStringLiteral("培训方式"), QStringLiteral("=(等于)"), QStringLiteral("x")), SearchError);
    // The leavers' view selects its field list: an item the table lacks is refused too.
    EXPECT_THROW(BuildQuickSearch(QuickSearchKind::Leavers, QStringLiteral("离职人员"),
                                  kLoadFields + QStringList{QStringLiteral("图片")}, kLeaverColumns, QStringLiteral("姓名"),
                                  QStringLiteral("=(等于)"), QStringLiteral("x")),
                 SearchError);
    // A field name carrying a quote and extra SQL is no column name, so it is refused and never
    // enters the SQL text.
    EXPECT_THROW(build(QStringLiteral("姓名\" or 1=1 --"), QStringLiteral("=(等于)"), QStringLiteral("x")), SearchError);
    // An operator must match a whole known label; text that only ends like one is refused.
    EXPECT_THROW(build(QStringLiteral("姓名"), QStringLiteral("= 1 or 1=(等于)"), QStringLiteral("x")), SearchError);
    // A symbol outside the operator list is refused.
    EXPECT_THROW(build(QStringLiteral("姓名"), QStringLiteral("≈"), QStringLiteral("x")), SearchError);
    // The message for an unreadable date must name both the typed text and the word 日期. FAIL is
    // reached only when no exception was thrown.
    try {
        build(QStringLiteral("录用日期"), QStringLiteral("<(小于)"), QStringLiteral("去年"));
        FAIL();
    } catch (const SearchError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("去年")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("日期")));
    }
}

// ---------------------------------------------------------------- the toolbar's searches

class QuickSearchTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Employee 1 is the only manager and the only one with a department. 张 appears in the
        // names of 1 and 2, and the birth dates fall on both sides of 1985.
        addEmployee(QStringLiteral("1"), QStringLiteral("张三"),
                    {{QStringLiteral("职位"), QStringLiteral("经理")}, {QStringLiteral("出生日期"), QStringLiteral("1980-01-02")},
                     {QStringLiteral("部门"), QStringLiteral("销售部")}});
        addEmployee(QStringLiteral("2"), QStringLiteral("李张"),
                    {{QStringLiteral("职位"), QStringLiteral("职员")}, {QStringLiteral("出生日期"), QStringLiteral("1990-12-31")}});
        addEmployee(QStringLiteral("3"), QStringLiteral("王五"),
                    {{QStringLiteral("职位"), QStringLiteral("职员")}, {QStringLiteral("出生日期"), QStringLiteral("1975-06-01")}});
        // The main window is up, as it is whenever the clerk searches, as wide as a common
        // screen makes it (the toolbar shows every button); the log holds only what opens next.
        f = halvern::test::wide(halvern::test::showMainWindow());
        WindowHost::ClearLog();
    }
    void view(int position) { chooseView(f, position); }
    // The search row filled in, then the toolbar button of the key clicked.
    void search(const QString& key, const QString& field, const QString& op, const QString& value) {
        if (!field.isEmpty()) {
            // An empty field leaves Combo1's current choice as it is.
            const int i = f->ui.Combo1->findText(field);
            ASSERT_GE(i, 0) << field.toStdString();
            f->ui.Combo1->setCurrentIndex(i);
        }
        // An operator text not in Combo2 makes findText return -1, which clears the selection
        // instead of failing.
        f->ui.Combo2->setCurrentIndex(f->ui.Combo2->findText(op));
        f->ui.Text1->setText(value);
        toolbarButton(f, key);
    }
    QStringList column(int col) const { return halvern::test::gridColumn(f->dgrid, col); }
    Form1* f = nullptr;
};

// cx shows the full record of each match, 27 columns, while the view keeps its name, mode and
// field list.
TEST_F(QuickSearchTest, EmployeeSearchShowsTheFullRecordOfEveryMatchAndCountsThemInPanel5) {
    view(4);
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(f->PanelText(5), QStringLiteral("共有符合条件的记录2条"));
    EXPECT_EQ(f->dgrid->Cols(), 27);
    EXPECT_EQ(f->dgrid->TextMatrix(0, 5), QStringLiteral("出生日期"));
    // Sorted, because the grid's row order is not part of the test.
    QStringList names = column(1);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("张三"), QStringLiteral("李张")}));
    // The view itself stays: its name, its mode and its field list.
    EXPECT_EQ(f->PanelText(3), QStringLiteral("基本情况"));
    EXPECT_EQ(f->ViewMode, 4);
    // Combo1 still offers only the view's four fields although the grid shows 27 columns.
    EXPECT_EQ(f->ui.Combo1->count(), 4);
}

TEST_F(QuickSearchTest, DatesCompareAsDatesWhateverWayTheyAreTyped) {
    view(2);
    // 1980-1-2 and, below, 1985/01/01 are both read as dates. The < search finds the 1980 and 1975
    // birth dates but not 1990.
    search(QStringLiteral("cx"), QStringLiteral("出生日期"), QStringLiteral("=(等于)"), QStringLiteral("1980-1-2"));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("1")});
    search(QStringLiteral("cx"), QStringLiteral("出生日期"), QStringLiteral("<(小于)"), QStringLiteral("1985/01/01"));
    QStringList found = column(0);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(f->PanelText(5), QStringLiteral("共有符合条件的记录2条"));
}

TEST_F(QuickSearchTest, ManagerViewFindsOnlyManagersWithTheViewsColumnsAndHiringDate) {
    // View 13 holds only managers, so 张 finds employee 1 but not 2. View 14 finds 2 but leaves the
    // manager out.
    view(13);
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("1")});
    // The four view fields plus 录用日期.
    EXPECT_EQ(f->dgrid->Cols(), 5);
    EXPECT_EQ(f->dgrid->TextMatrix(0, 4), QStringLiteral("录用日期"));
    view(14);
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("2")});
}

TEST_F(QuickSearchTest, QuotesMatchLiterallyAndLikeValuesKeepTheirWildcards) {
    addEmployee(QStringLiteral("10"), QStringLiteral("O'Neil"));
    addEmployee(QStringLiteral("11"), QStringLiteral("五0%折"));
    addEmployee(QStringLiteral("12"), QStringLiteral("五0折"));
    addEmployee(QStringLiteral("13"), QStringLiteral("五_折"));
    view(4);
    // The quote in O'Neil reaches the database inside a bound value, so = matches that name alone.
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("O'Neil"));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("10")});
    // "_" is any one character, "%" any run: 五_折 finds 五0折 and 五_折, 五%折 all three.
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("五_折"));
    QStringList found = column(0);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("五%折"));
    EXPECT_EQ(f->PanelText(5), QStringLiteral("共有符合条件的记录3条"));
    // Nothing pasted: the table is still whole.
    EXPECT_EQ(count(QStringLiteral("员工信息")), 8);
}

// An empty value stops with 请完整填写查询条件, and a value matching nothing shows 查询到0条记录 as an
// exclamation. Neither changes the record source, the row count or panel 5.
TEST_F(QuickSearchTest, AnIncompleteRowOrNoMatchQueriesNothingAndKeepsTheGrid) {
    view(4);
    // State captured before the searches, compared after both of them.
    const platform::Query source = f->data1->RecordSource;
    const int rows = f->dgrid->Rows();
    const QString panel5 = f->PanelText(5);

    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QString());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请完整填写查询条件"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));

    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("赵六"));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, QStringLiteral("查询到0条记录"));
    EXPECT_EQ(messages()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages()[1].title, QStringLiteral("查询结果"));

    EXPECT_EQ(f->data1->RecordSource, source);
    EXPECT_EQ(f->dgrid->Rows(), rows);
    EXPECT_EQ(f->PanelText(5), panel5);
}

TEST_F(QuickSearchTest, ADateFieldHoldingNoDateStopsEveryToolbarButton) {
    // Showing the main window through WindowHost and then clearing the log makes shown() list only
    // windows the buttons open.
    WindowHost::Show(f, ShowMode::Modeless);
    WindowHost::ClearLog();
    view(8);  // the leavers' view, where 删除 would ask first
    const platform::Query source = f->data1->RecordSource;
    // 2020-13-45 is no valid date, so this first cx search already yields one message, which is
    // cleared before the loop.
    search(QStringLiteral("cx"), QStringLiteral("录用日期"), QStringLiteral("=(等于)"), QStringLiteral("2020-13-45"));
    ASSERT_EQ(messages().size(), 1u);
    clearMessages();
    // Each button, clicked where it stands on the toolbar, only tells.
    for (QAction* button : f->ui.Toolbar1Buttons) {
        // A button without a tool widget fails the test, labelled with the button's data.
        QWidget* tool = f->ui.Toolbar1->widgetForAction(button);
        ASSERT_TRUE(tool) << button->data().toString().toStdString();
        halvern::test::click(tool);
        ASSERT_EQ(messages().size(), 1u) << button->data().toString().toStdString();
        EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));
        EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("2020-13-45")));
        clearMessages();
    }
    // After every click, no window has opened and the grid's source is unchanged.
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(f->data1->RecordSource, source);

    // A like search takes the text as a pattern, and nothing typed yet is no wrong date.
    search(QStringLiteral("lr"), QStringLiteral("录用日期"), QStringLiteral("like(包含)"), QStringLiteral("2020-13"));
    // lr opens Formlr despite the date-shaped pattern. sx in the leavers' view opens nothing, but
    // it raises no message either.
    search(QStringLiteral("sx"), QStringLiteral("出生日期"), QStringLiteral("<(小于)"), QString());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Formlr")});
}

TEST_F(QuickSearchTest, LeaverSearchTakesTheLikeValueAsTypedWithItsWildcards) {
    // Leavers are inserted directly, so their names carry no trailing blanks.
    for (const QString& name : {QStringLiteral("张"), QStringLiteral("张离"), QStringLiteral("小张")})
        db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名) values (?, ?)"),
                      {QStringLiteral("L-") + name, name});
    view(8);
    // The leavers' like binds the value without added %, so 张 matches only the exact name. 张%
    // matches the two names starting with 张, and _张 the name with one character before it.
    search(QStringLiteral("hcx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("张")});
    // Thirteen columns, the leavers' field list.
    EXPECT_EQ(f->dgrid->Cols(), 13);
    EXPECT_EQ(f->PanelText(5), QStringLiteral("共有符合条件的记录1条"));
    search(QStringLiteral("hcx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张%"));
    QStringList found = column(1);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("张"), QStringLiteral("张离")}));
    search(QStringLiteral("hcx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("_张"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("小张")});
}

TEST_F(QuickSearchTest, TrainingAndHistorySearchesShowEveryColumnOfTheirTable) {
    // hhcx in view 10 searches 培训 and shows all twelve of its columns. hhhcx in view 9 searches 覆历
    // and shows its five.
    db()->execute(QStringLiteral("insert into 培训 (员工编号, 姓名, 培训时间, 培训项目) values "
                                 "('1', '张三', '2020-03-04', '安全'), ('2', '李张', '2021-05-06', '礼仪')"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values ('1', '大学'), ('2', '中学')"));
    view(10);
    search(QStringLiteral("hhcx"), QStringLiteral("培训时间"), QStringLiteral("=(等于)"), QStringLiteral("2020-03-04"));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("1")});
    EXPECT_EQ(f->dgrid->Cols(), 12);
    search(QStringLiteral("hhcx"), QStringLiteral("姓名"), QStringLiteral("like(包含)"), QStringLiteral("张"));
    EXPECT_EQ(f->PanelText(5), QStringLiteral("共有符合条件的记录2条"));
    view(9);
    search(QStringLiteral("hhhcx"), QStringLiteral("员工编号"), QStringLiteral("=(等于)"), QStringLiteral("2"));
    EXPECT_EQ(f->dgrid->Cols(), 5);
    EXPECT_EQ(column(1), QStringList{QStringLiteral("中学")});
}

TEST_F(QuickSearchTest, TrainingTimeIsFreeTextAndComparesAsTyped) {
    // Training times are free text stored with a trailing blank. like abc raises no date error.
    db()->execute(QStringLiteral("insert into 培训 (员工编号, 姓名, 培训时间) values "
                                 "('1', '张三', 'abc '), ('2', '李张', '2020-03-04 '), ('3', '王五', '2020年春 ')"));
    view(10);
    search(QStringLiteral("hhcx"), QStringLiteral("培训时间"), QStringLiteral("like(包含)"), QStringLiteral("abc"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(column(0), QStringList{QStringLiteral("1")});
    search(QStringLiteral("hhcx"), QStringLiteral("培训时间"), QStringLiteral("=(等于)"), QStringLiteral("2020年春 "));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("3")});
    // Typed another way, a date is another text.
    search(QStringLiteral("hhcx"), QStringLiteral("培训时间"), QStringLiteral("=(等于)"), QStringLiteral("2020-3-4"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("查询到0条记录"));
}

TEST_F(QuickSearchTest, AFieldTheSearchedTableLacksIsAnErrorForEachSearchKey) {
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名) values ('L1', '张离')"));
    db()->execute(QStringLiteral("insert into 培训 (员工编号, 姓名, 培训方式) values ('1', '张三', '面授 ')"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values ('1', '大学')"));
    // One key run in one view with a field the view lists but the key's table lacks.
    struct Case {
        int view;
        const char* key;
        const char* field;  // listed by the view, lacked by the key's table
    };
    // cx and hcx in view 10 use a training field the employee and leavers' tables lack. hhcx and
    // hhhcx in view 4 use employee fields the training and history tables lack.
    const Case cases[] = {{10, "cx", "培训方式"}, {10, "hcx", "培训方式"}, {4, "hhcx", "职位"}, {4, "hhhcx", "姓名"}};
    for (const Case& c : cases) {
        for (const QString& op : {QStringLiteral("=(等于)"), QStringLiteral("like(包含)")}) {
            const std::string what = std::string(c.key) + " " + op.toStdString();
            // Each round switches the view and takes a new snapshot, so the comparison covers only
            // this one search.
            view(c.view);
            const platform::Query source = f->data1->RecordSource;
            const QString panel5 = f->PanelText(5);
            const int rows = f->dgrid->Rows();
            // Cleared so that exactly one message is expected from this search.
            clearMessages();
            // Each search must give one critical 提示 message naming the field, with the record
            // source, row count and panel 5 unchanged.
            search(QString::fromLatin1(c.key), QString::fromUtf8(c.field), op, QStringLiteral("培"));
            ASSERT_EQ(messages().size(), 1u) << what;
            EXPECT_EQ(messages()[0].icon, MsgIcon::Critical) << what;
            EXPECT_EQ(messages()[0].title, QStringLiteral("提示")) << what;
            EXPECT_TRUE(messages()[0].text.contains(QString::fromUtf8(c.field))) << what;
            EXPECT_EQ(f->data1->RecordSource, source) << what;
            EXPECT_EQ(f->dgrid->Rows(), rows) << what;
            EXPECT_EQ(f->PanelText(5), panel5) << what;
        }
    }
}

// ---------------------------------------------------------------- texts stored with a blank after them

// The entry window stores the department and the title with one blank after
// them; a transfer writes the department without. The clerk runs each search
// from the search row.
class StoredBlanksTest : public QuickSearchTest {
protected:
    // An employee saved through the entry window.
    void enter(const QString& no, const QString& name, const QString& department, const QString& title) {
        // Opens the default Formlr modally, fills number, name, department and title, and clicks
        // Command1 to save. Afterwards the window is unloaded and the log cleared, so the test's
        // shown() stays empty.
        auto* e = WindowHost::Default<Formlr>();
        WindowHost::Show(e, ShowMode::Modal);
        e->ui.Text1->setText(no);
        e->ui.Text2->setText(name);
        e->ui.text3->setEditText(department);
        e->ui.Text4->setText(title);
        halvern::test::activate(e);
        halvern::test::click(e->ui.Command1);
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        e->Unload();
        processEvents();
        WindowHost::ClearLog();
    }
    // Sorted values of one grid column, since the grid's row order is not checked.
    QStringList found(int col = 0) const {
        QStringList out = column(col);
        out.sort();
        return out;
    }
};

// The entry window stores '技术部 ', while addEmployee stores 技术部 without the blank. An = search for
// 技术部 must find both.
TEST_F(StoredBlanksTest, ADepartmentIsFoundWhetherTheEntryWindowOrATransferWroteIt) {
    enter(QStringLiteral("21"), QStringLiteral("赵工"), QStringLiteral("技术部"), QStringLiteral("职员"));
    // Confirms the trailing blank is really stored before the search relies on it.
    ASSERT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("部门='技术部 '")), 1);
    addEmployee(QStringLiteral("22"), QStringLiteral("钱工"), {{QStringLiteral("部门"), QStringLiteral("技术部")}});
    view(4);
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("技术部"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(found(), (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
    EXPECT_EQ(f->PanelText(5), QStringLiteral("共有符合条件的记录2条"));
    // A blank typed after the value makes no difference either.
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("技术部 "));
    EXPECT_EQ(found(), (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
    // Nor to "not equal": both are left out, the other department stays (no department is no answer).
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("部门"), QStringLiteral("<>(不等于)"), QStringLiteral("技术部"));
    // Employee 1 keeps 销售部 from SetUp, while 2 and 3 have no department.
    EXPECT_EQ(found(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("部门='技术部 '")), 1);  // nothing rewritten
}

TEST_F(StoredBlanksTest, TheManagersListFindsAManagerEnteredThroughTheProgramAndTheStaffListLeavesHimOut) {
    // A manager saved through the entry window still passes the manager view's condition on the
    // trimmed 职位 and stays out of view 14.
    enter(QStringLiteral("21"), QStringLiteral("赵工"), QStringLiteral("技术部"), QStringLiteral("经理"));
    enter(QStringLiteral("23"), QStringLiteral("孙工"), QStringLiteral("技术部"), QStringLiteral("职员"));
    view(13);
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("员工编号"), QStringLiteral("=(等于)"), QStringLiteral("21"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(found(), QStringList{QStringLiteral("21")});
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("技术部"));
    EXPECT_EQ(found(), QStringList{QStringLiteral("21")});
    view(14);
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("技术部"));
    EXPECT_EQ(found(), QStringList{QStringLiteral("23")});
}

TEST_F(StoredBlanksTest, LeaverTrainingAndHistorySearchesFindTextsStoredWithABlank) {
    // A resignation copies the row as stored; the register stores the number as typed.
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 部门) values ('L1', '周离', '技术部 '), ('L2', '吴离', '人事部 ')"));
    db()->execute(QStringLiteral("insert into 培训 (员工编号, 姓名, 培训项目) values "
                                 "('1 ', '张三 ', '安全培训 '), ('2', '李张 ', '消防 ')"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values ('1', '大学 '), ('2', '中学 ')"));
    view(8);
    quickSearch(f, QStringLiteral("hcx"), QStringLiteral("部门"), QStringLiteral("=(等于)"), QStringLiteral("技术部"));
    EXPECT_EQ(found(), QStringList{QStringLiteral("L1")});
    view(10);
    quickSearch(f, QStringLiteral("hhcx"), QStringLiteral("培训项目"), QStringLiteral("=(等于)"), QStringLiteral("安全培训"));
    EXPECT_EQ(found(4), QStringList{QStringLiteral("安全培训 ")});
    quickSearch(f, QStringLiteral("hhcx"), QStringLiteral("员工编号"), QStringLiteral("=(等于)"), QStringLiteral("1"));
    EXPECT_EQ(found(4), QStringList{QStringLiteral("安全培训 ")});
    view(9);
    // A number typed with a trailing blank still matches the stored 2.
    quickSearch(f, QStringLiteral("hhhcx"), QStringLiteral("员工编号"), QStringLiteral("=(等于)"), QStringLiteral("2 "));
    EXPECT_EQ(found(1), QStringList{QStringLiteral("中学 ")});
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
}

TEST_F(StoredBlanksTest, EveryComparisonIgnoresTrailingBlanksOnBothSidesAndLetterCaseStaysIgnored) {
    // The heights differ only in trailing blanks on the stored side and in the typed "170 ". Every
    // operator treats both sides as trimmed, so 170 equals '170 ', 165 is less and '180  ' is
    // greater.
    addEmployee(QStringLiteral("31"), QStringLiteral("Ann "), {{QStringLiteral("身高"), QStringLiteral("165")}});
    addEmployee(QStringLiteral("32"), QStringLiteral("Bob "), {{QStringLiteral("身高"), QStringLiteral("170 ")}});
    addEmployee(QStringLiteral("33"), QStringLiteral("Cid "), {{QStringLiteral("身高"), QStringLiteral("180  ")}});
    view(2);
    const struct {
        const char* op;
        QStringList found;
    } cases[] = {
        {"=(等于)", {QStringLiteral("32")}},
        {"<>(不等于)", {QStringLiteral("31"), QStringLiteral("33")}},
        {"<(小于)", {QStringLiteral("31")}},
        {">(大于)", {QStringLiteral("33")}},
        {"<=(小于等于)", {QStringLiteral("31"), QStringLiteral("32")}},
        {">=(大于等于)", {QStringLiteral("32"), QStringLiteral("33")}},
    };
    for (const auto& c : cases) {
        search(QStringLiteral("cx"), QStringLiteral("身高"), QString::fromUtf8(c.op), QStringLiteral("170 "));
        EXPECT_EQ(found(), c.found) << c.op;
    }
    // The name is stored as 'Bob ', yet the lower-case bob still matches.
    search(QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("bob"));
    EXPECT_EQ(found(), QStringList{QStringLiteral("32")});
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
}

TEST_F(StoredBlanksTest, EqualOnTheEmployeeNumberStaysAnIndexLookUpInEveryTable) {
    // Column 3 of each SQLite EXPLAIN QUERY PLAN row is its detail text; the rows are joined with
    // newlines.
    const auto plan = [this](const SearchQuery& q) {
        Statement st(*db(), QStringLiteral("explain query plan ") + q.sql(), q.params);
        QString detail;
        while (st.next()) detail += st.value(3).toString() + QLatin1Char('\n');
        return detail;
    };
    const QString number = QStringLiteral("员工编号");
    const QString equal = QStringLiteral("=(等于)");
    const struct {
        QuickSearchKind kind;
        const char* view;
        const char* index;
    } cases[] = {
        {QuickSearchKind::Employees, "基本情况", "员工信息_员工编号"},
        {QuickSearchKind::Employees, "经理级考核记录", "员工信息_员工编号"},
        {QuickSearchKind::Leavers, "离职人员", "员工离职_员工编号"},
        {QuickSearchKind::Training, "人事培训", "培训_员工编号"},
        {QuickSearchKind::History, "员工履历", "覆历_员工编号"},
    };
    for (const auto& c : cases) {
        const QString table = QuickSearchTable(c.kind);
        // Only 员工编号 is selected, and the columns are read from the real table, so the plan
        // reflects the actual schema.
        const SearchQuery q = BuildQuickSearch(c.kind, QString::fromUtf8(c.view), kListFields.mid(0, 1),
                                               TableColumns(*db(), table), number, equal, QStringLiteral("1"));
        const QString detail = plan(q);
        // SQLite names either USING INDEX or USING COVERING INDEX, depending on whether the index
        // alone answers the select.
        EXPECT_TRUE(detail.contains(QStringLiteral("USING INDEX ") + QString::fromUtf8(c.index)) ||
                    detail.contains(QStringLiteral("USING COVERING INDEX ") + QString::fromUtf8(c.index)))
            << c.view << ": " << detail.toStdString();
    }
    // A combined search with a single = on 员工编号 must also use the employee table's index.
    const SearchQuery combined =
        BuildCombinedSearch({{number, equal, QStringLiteral("1"), {}}}, TableColumns(*db(), QStringLiteral("员工信息")));
    EXPECT_TRUE(plan(combined).contains(QStringLiteral("INDEX 员工信息_员工编号"))) << plan(combined).toStdString();
}

// ---------------------------------------------------------------- the toolbar's windows

TEST_F(QuickSearchTest, EntryButtonOpensTheTrainingRegisterInTheTrainingViewElseTheEntryWindow) {
    // lr opens frmdadj in the training view and Formlr in view 4. shown() lists them in the order
    // they opened.
    view(10);
    toolbarButton(f, QStringLiteral("lr"));
    view(4);
    toolbarButton(f, QStringLiteral("lr"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("frmdadj"), QStringLiteral("Formlr")}));
}

// de does nothing outside the leavers' view. There it first asks with OK/Cancel, and the queued
// Cancel stops it. The next click goes on to Formdel.
TEST_F(QuickSearchTest, LeaverDeletionAsksFirstAndOnlyInTheLeaversView) {
    view(4);
    toolbarButton(f, QStringLiteral("de"));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(shown().isEmpty());

    view(8);
    answer(MsgAnswer::Cancel);
    toolbarButton(f, QStringLiteral("de"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("此操作将真正删除数据库中离职人员全部数据，请慎重操作"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::OKCancel);
    EXPECT_TRUE(shown().isEmpty());

    toolbarButton(f, QStringLiteral("de"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Formdel")});
}

TEST_F(QuickSearchTest, ModifyOpensOnlyInEmployeeViewsAndTransferInAnyView) {
    // sx opens nothing in the training view but opens Formmod in view 5, and ygdd opens formygdd
    // even in the history view.
    view(10);
    toolbarButton(f, QStringLiteral("sx"));
    EXPECT_TRUE(shown().isEmpty());
    view(5);
    toolbarButton(f, QStringLiteral("sx"));
    view(9);
    toolbarButton(f, QStringLiteral("ygdd"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Formmod"), QStringLiteral("formygdd")}));
}

}  // namespace
