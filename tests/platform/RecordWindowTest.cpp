/*
 * Tests how RecordModel, behind a DataControl and a FlexGrid, shows a query whose table is far
 * larger than one block. It must show every row in the query's own order with an exact
 * RecordCount. It must give the same rows whether the ORDER BY can follow an index or must be
 * sorted by the database. The RecordWindow fixture fills table t with kRows rows whose grp column
 * repeats and holds NULLs. It compares the model with a plain statement reading of the same SQL.
 * The last two tests drive the real employee form and compare its views, sorts and contract
 * reminder with and without their ordering indexes.
 */
#include "TestProgram.h"
#include "MainWindowInput.h"

#include "platform/DataControl.h"
#include "platform/FlexGrid.h"
#include "platform/WindowHost.h"
#include "shell/Form1.h"
#include "common/ModuleState.h"

using namespace platform;
using halvern::DbConnString;
using halvern::test::chooseView;
using halvern::test::ProgramTest;

namespace {

// A table far larger than the blocks a view holds, with many equal values in
// its ordered column, so that the order among equals shows.
class RecordWindow : public ProgramTest {
protected:
    // Forty-five blocks' worth of rows plus 37 more, so any view of the table spans many blocks.
    static constexpr int kRows = 45 * RecordModel::kBlockRows + 37;
    void SetUp() override {
        ProgramTest::SetUp();
        // grp is 'g' followed by k mod 5, or NULL when k mod 7 is 3, so each value repeats across
        // many rows. The index t_grp matches order by grp desc.
        db()->executeScript(QStringLiteral(
            "create table t (k integer, name text, grp text);"
            "create index t_grp on t (grp desc);"
            "begin;"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into t select i, '名' || i, case when i % 7 = 3 then null else 'g' || (i % 5) end from n;"
            "commit;")
                                .arg(kRows));
    }
    // Every row of the query as a plain reading of it gives them: first column, NULL as "<null>".
    QStringList plain(const QString& sql, const QVariantList& params = {}) const {
        auto conn = db();
        Statement st(*conn, sql, params);
        QStringList out;
        while (st.next()) out << (st.isNull(0) ? QStringLiteral("<null>") : st.value(0).toString());
        return out;
    }
    QStringList shown(const RecordModel& m) const {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) out << (m.isNull(r, 0) ? QStringLiteral("<null>") : m.text(r, 0));
        return out;
    }
    DataControl* source(const QString& sql, const QVariantList& params = {}) {
        dc_.ConnectionString = DbConnString();
        // The query text goes in with an empty order part and the given parameters, and Refresh
        // then opens it.
        dc_.RecordSource = {sql, {}, params};
        dc_.Refresh();
        return &dc_;
    }
    DataControl dc_;
};

TEST_F(RecordWindow, ALargeViewShowsEveryRowInTheQuerysOwnOrderWithAnExactCount) {
    // Ordered by an index (read in blocks) and by a column the database must sort (read whole).
    for (const QString& sql : {QStringLiteral("select k, name, grp from t order by grp desc"),
                              QStringLiteral("select k, name, grp from t order by name desc")}) {
        SCOPED_TRACE(sql.toStdString());
        const QStringList expected = plain(sql);
        ASSERT_EQ(expected.size(), kRows);
        const RecordModel& m = *source(sql)->model();
        EXPECT_EQ(dc_.RecordCount(), kRows);
        // Forward through every block, then back from the end: blocks let go are read again alike.
        EXPECT_EQ(shown(m), expected);
        // Steps of 97 from the last row touch the blocks in reverse order, and each read is
        // checked against the plain reading.
        for (int r = kRows - 1; r >= 0; r -= 97) EXPECT_EQ(m.text(r, 0), expected.at(r)) << r;
        // k = 3 has a NULL grp (3 mod 7 is 3) and k = 4 has 'g4', so the model must keep NULL
        // apart from text cell by cell.
        EXPECT_TRUE(m.isNull(expected.indexOf(QStringLiteral("3")), 2));
        EXPECT_FALSE(m.isNull(expected.indexOf(QStringLiteral("4")), 2));
        // A row one past the end reads as empty rather than failing.
        EXPECT_EQ(m.text(kRows, 0), QString());

        QStringList scanned;
        int next = 0;
        // The scan is asked for five rows past the end. It must stop at the last row, calling back
        // with consecutive rows and all three columns.
        m.scan(0, kRows + 5, [&](int row, const QStringList& texts) {
            EXPECT_EQ(row, next++);
            ASSERT_EQ(texts.size(), 3);
            scanned << texts.at(0);
        });
        EXPECT_EQ(scanned, expected);
        QStringList middle;
        // Both ends of the range are included: rows 300 to 310 are eleven rows.
        m.scan(300, 310, [&](int, const QStringList& texts) { middle << texts.at(0); });
        EXPECT_EQ(middle, expected.mid(300, 11));
    }
}

TEST_F(RecordWindow, TheCountLeavesTheQuerysOwnWordsValuesAndLimitAlone) {
    const struct {
        QString sql;
        QVariantList params;
    } queries[] = {
        {QStringLiteral("select k from t where name <> 'x) order by (y' and k > ? order by grp desc, k"), {100}},
        {QStringLiteral("select k from t where k <= ? order by k % ?"), {1000, 7}},
        {QStringLiteral("select k from t order by k limit 1000"), {}},
        {QStringLiteral("select * from (select k from t order by k desc limit 300) order by k"), {}},
        {QStringLiteral("select k from t where grp is null -- order by grp\n order by k desc"), {}},
        {QStringLiteral("select grp, count(*) from t group by grp order by grp"), {}},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.sql.toStdString());
        const QStringList expected = plain(q.sql, q.params);
        source(q.sql, q.params);
        EXPECT_EQ(dc_.RecordCount(), expected.size());
        EXPECT_EQ(shown(*dc_.model()), expected);
    }
    // Repeated column names stay as the query names them.
    source(QStringLiteral("select k, k, name as k from t order by grp desc"));
    EXPECT_EQ(dc_.model()->columnNames(), (QStringList{"k", "k", "k"}));
}

TEST_F(RecordWindow, AQueryHandedOverInPartsShowsItsRowsInItsOrderWithAnExactCount) {
    // Ordered by an index (read in blocks) and by a column the database must sort (read whole).
    for (const QString& order : {QStringLiteral(" order by grp desc"), QStringLiteral(" order by name desc")}) {
        SCOPED_TRACE(order.toStdString());
        // The query is given in parts: base SQL with a literal 'order by', the order clause, and
        // the parameters. query.sql() joins them for the plain reading.
        const Query query{QStringLiteral("select k, grp from t where k > ? and name <> 'order by'"), order, {10}};
        const QStringList expected = plain(query.sql(), query.params);
        // k > 10 leaves kRows − 10 rows, and no name equals the literal.
        ASSERT_EQ(expected.size(), kRows - 10);
        dc_.ConnectionString = DbConnString();
        dc_.Refresh(query);
        // Refresh(query) also records the query as the control's RecordSource.
        EXPECT_EQ(dc_.RecordSource, query);
        EXPECT_EQ(dc_.RecordCount(), expected.size());
        EXPECT_EQ(shown(*dc_.model()), expected);
    }
}

TEST_F(RecordWindow, RowsThatCanNoLongerBeReadShowEmptyAndAWalkOverThemFails) {
    FlexGrid grid;
    grid.SetDataSource(source(QStringLiteral("select k, name from t order by grp desc")));
    // Row 1 of the grid is the first data row, read now so that its block is held.
    const QString first = grid.TextMatrix(1, 0);
    // Dropping the table leaves the model with some rows already read and many it has not read.
    db()->executeScript(QStringLiteral("drop table t"));
    EXPECT_EQ(grid.Rows(), kRows + 1);
    EXPECT_EQ(grid.TextMatrix(1, 0), first);  // held
    EXPECT_EQ(grid.TextMatrix(kRows, 1), QString());  // not held, not readable: empty, no crash
    // A full walk must read rows that are no longer there, so it throws DbError instead of
    // yielding empty texts.
    EXPECT_THROW(grid.ScanRows(0, grid.Rows() - 1, [](int, const QStringList&) {}), DbError);
    // A refresh that cannot run keeps the grid as it was.
    EXPECT_THROW(dc_.Refresh(), DbError);
    EXPECT_EQ(grid.Rows(), kRows + 1);
}

TEST_F(RecordWindow, AGridWalkGivesTheHeaderRowThenEveryRowOnce) {
    FlexGrid grid;
    grid.SetDataSource(source(QStringLiteral("select k, grp from t order by grp desc")));
    const QStringList expected = plain(QStringLiteral("select k from t order by grp desc"));
    QStringList seen;
    // Rows 0 to Rows() − 1 include the header row, whose texts are the column names.
    grid.ScanRows(0, grid.Rows() - 1, [&](int row, const QStringList& texts) {
        EXPECT_EQ(row, seen.size());
        EXPECT_EQ(texts.size(), 2);
        seen << texts.value(0);
    });
    ASSERT_EQ(seen.size(), kRows + 1);
    EXPECT_EQ(seen.first(), QStringLiteral("k"));
    // Only the first column is compared, matched against a plain reading of that column alone.
    EXPECT_EQ(seen.mid(1), expected);
}

TEST_F(RecordWindow, ADatabaseWithoutTheOrderIndexesShowsTheViewsAndSortsAlike) {
    {
        auto conn = db();
        Transaction tx(*conn);
        // Three blocks of employees, with departments cycling over three values. The hire dates
        // come in two forms, every fifth one with a time of day, so the date sort meets mixed
        // text.
        for (int i = 0; i < 3 * RecordModel::kBlockRows; ++i)
            conn->execute(QStringLiteral("insert into 员工信息 (员工编号,姓名,部门,录用日期) values (?,?,?,?)"),
                          {QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i),
                           QStringLiteral("部门%1").arg(i % 3),
                           QStringLiteral("200%1-01-0%2").arg(i % 4).arg(1 + i % 2) +
                               (i % 5 ? QString() : QStringLiteral(" 08:00:00"))});
        tx.commit();
    }
    auto* f = WindowHost::Default<halvern::Form1>();
    f->Load();
    // Column 0 of every row of each employee view, by department, by number and by hiring date.
    const auto everyView = [f] {
        QStringList out;
        for (int mode : {2, 4, 5, 6}) {
            chooseView(f, mode);
            for (void (halvern::Form1::*sort)() :
                 {&halvern::Form1::sortbumen_Click, &halvern::Form1::sortbh_Click, &halvern::Form1::sortluyong_Click}) {
                (f->*sort)();
                // The status panel's text is kept with the rows, so a change there also fails the
                // comparison.
                out << f->PanelText(5);
                f->dgrid->ScanRows(1, f->dgrid->Rows() - 1, [&](int, const QStringList& texts) { out << texts.at(0); });
            }
        }
        return out;
    };
    const QStringList indexed = everyView();
    // Dropping the three ordering indexes must change nothing that is shown, down to the order of
    // equal values.
    db()->executeScript(QStringLiteral(
        "drop index \"员工信息_部门\"; drop index \"员工信息_录用日期\"; drop index \"员工信息_录用日期_日\";"));
    EXPECT_EQ(everyView(), indexed);
    // Four views times three sorts, each over at least three blocks of rows, so the comparison
    // cannot pass on near-empty lists.
    EXPECT_GT(indexed.size(), 12 * 3 * RecordModel::kBlockRows);
}

TEST_F(RecordWindow, TheContractReminderListsInTableOrderWithOrWithoutItsDateIndex) {
    // Dates falling as the rows go on, so that the date index's order is the reverse of the table's.
    QStringList expected;
    {
        auto conn = db();
        Transaction tx(*conn);
        for (int i = 0; i < 3 * RecordModel::kBlockRows; ++i) {
            const QString no = QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
            // Three rows in four have a contract end in the past and are expected in the list. The
            // fourth ends a year from today and is not listed.
            const bool due = i % 4 != 1;
            // Due dates fall by one day per row, so the date index orders the due rows opposite to
            // their insertion.
            const QDate end = due ? QDate(2020, 1, 1).addDays(1000 - i) : QDate::currentDate().addYears(1);
            conn->execute(QStringLiteral("insert into 员工信息 (员工编号,姓名,合同到期日) values (?,?,?)"),
                          {no, QStringLiteral("员工%1").arg(i), end.toString(Qt::ISODate)});
            if (due) expected << no;
        }
        tx.commit();
    }
    // Each reading loads the form and unloads every window afterwards, so the second reading
    // starts afresh against the changed database.
    const auto reminder = [this] {
        auto* f = WindowHost::Default<halvern::Form1>();
        f->Load();
        QStringList out;
        f->list1->ScanRows(1, f->list1->Rows() - 1, [&](int, const QStringList& texts) { out << texts.at(0); });
        WindowHost::UnloadAll();
        return out;
    };
    EXPECT_EQ(reminder(), expected);
    // Without the date index the list must still come in table order.
    db()->executeScript(QStringLiteral("drop index \"员工信息_合同到期日\";"));
    EXPECT_EQ(reminder(), expected);
}

}  // namespace
