// An employee record loaded and stored back: what nobody changed keeps its
// bytes, what was changed lands in the one row it came from.
#include "TestDatabase.h"

#include "platform/Database.h"
#include "personnel/EmployeeRecord.h"

#include <QMap>

using namespace platform;
using namespace halvern;
using halvern::test::DatabaseTest;

namespace {

// Each column of the rows of a table, as SQLite holds it: its type and its
// bytes, so a Null, an empty text and a changed byte all differ.
using StoredBytes = QMap<QString, QString>;
// Column names come from an empty select, then every column is read as typeof||':'||hex; for
// example a Null reads "null:" and the text "ab" reads "text:6162". Rows come in rowid order, so
// two lists compare row by row, and the default where of "1" takes every row.
QList<StoredBytes> storedBytes(Connection& conn, const QString& table, const QString& where = QStringLiteral("1")) {
    QStringList columns;
    {
        // The inner block ends this statement before the second one is prepared on the same
        // connection.
        Statement st(conn, QStringLiteral("select * from \"%1\" limit 0").arg(table));
        for (int i = 0; i < st.columnCount(); ++i) columns << st.columnName(i);
    }
    QStringList parts;
    // Names are quoted with double quotes, since the column names are not plain identifiers.
    for (const QString& c : columns) parts << QStringLiteral("typeof(\"%1\")||':'||hex(\"%1\")").arg(c);
    QList<StoredBytes> rows;
    Statement st(conn, QStringLiteral("select %1 from \"%2\" where %3 order by rowid").arg(parts.join(','), table, where));
    while (st.next()) {
        StoredBytes row;
        for (int i = 0; i < columns.size(); ++i) row.insert(columns.at(i), st.value(i).toString());
        rows << row;
    }
    return rows;
}

// How SQLite holds a text.
QString textBytes(const QString& text) { return QStringLiteral("text:") + QString::fromLatin1(text.toUtf8().toHex().toUpper()); }

}  // namespace

// The fixture adds R1 beside the placeholder employee, with values that any trimming, retyping or
// re-encoding on store would change.
class EmployeeRecordStore : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Trailing and leading blanks, Null beside empty text, a date with a time
        // of day, and bytes another program left that are no UTF-8 text.
        addEmployee(QStringLiteral("R1"), QStringLiteral("赵一 "),
                    {{QStringLiteral("部门"), QStringLiteral("行政部 ")},
                     {QStringLiteral("职位"), QStringLiteral(" ")},
                     {QStringLiteral("性别"), QString(QLatin1String(""))},
                     {QStringLiteral("出生日期"), QStringLiteral("1985-12-31 00:00:00")},
                     {QStringLiteral("录用日期"), QStringLiteral("2005-07-01")},
                     {QStringLiteral("身高"), QStringLiteral("  175")},
                     {QStringLiteral("合同到期日"), QVariant()},
                     {QStringLiteral("图片"), QStringLiteral("\\pic\\R1.jpg")}});
        // The cast puts the bytes in as text without any conversion through QString, so they stay
        // exactly as written.
        db()->execute(QStringLiteral("update 员工信息 set 籍贯=cast(x'B1B1BEA9' as text) where 员工编号='R1'"));
        // Two history rows under one number: the first is his history.
        db()->execute(QStringLiteral("insert into 覆历 values ('r1', ' 大学 ', NULL, '', '入职 ')"));
        // The second row has the number exactly as R1, but it is inserted later, so by rowid it is
        // not the one loaded.
        db()->execute(QStringLiteral("insert into 覆历 values ('R1', '第二行', NULL, NULL, NULL)"));
    }
};

TEST_F(EmployeeRecordStore, ARecordStoredBackChangesOnlyWhatWasSetInTheRowsItCameFrom) {
    const QList<StoredBytes> employeesBefore = storedBytes(*db(), QStringLiteral("员工信息"));
    const QList<StoredBytes> historyBefore = storedBytes(*db(), QStringLiteral("覆历"));
    ASSERT_EQ(historyBefore.size(), 2);

    auto record = EmployeeRecord::LoadWithHistory(*db(), QStringLiteral("R1"));
    ASSERT_TRUE(record.has_value());
    ASSERT_TRUE(record->history.has_value());
    EXPECT_EQ(record->history->Text(QStringLiteral("教育背景")), QStringLiteral(" 大学 "));
    // A Null column and an empty text column must still differ after loading.
    EXPECT_TRUE(record->Value(QStringLiteral("合同到期日")).isNull());
    EXPECT_FALSE(record->Value(QStringLiteral("性别")).isNull());

    // Unchanged, nothing is written.
    EXPECT_NO_THROW(record->Store(*db()));
    EXPECT_EQ(storedBytes(*db(), QStringLiteral("员工信息")), employeesBefore);
    EXPECT_EQ(storedBytes(*db(), QStringLiteral("覆历")), historyBefore);

    // One value of each row changed: every other value keeps its bytes, and the
    // second history row is not touched.
    record->Set(QStringLiteral("部门"), QStringLiteral("销售部"));
    record->history->Set(QStringLiteral("本公司经历"), QStringLiteral("入职 \r\n调往销售部"));
    EXPECT_NO_THROW(record->Store(*db()));
    QList<StoredBytes> employees = storedBytes(*db(), QStringLiteral("员工信息"));
    QList<StoredBytes> history = storedBytes(*db(), QStringLiteral("覆历"));
    ASSERT_EQ(employees.size(), employeesBefore.size());
    ASSERT_EQ(history.size(), 2);
    // R1 is the last employee row by rowid because the placeholder was there first.
    EXPECT_EQ(employees.last().value(QStringLiteral("部门")), textBytes(QStringLiteral("销售部")));
    EXPECT_EQ(history.first().value(QStringLiteral("本公司经历")), textBytes(QStringLiteral("入职 \r\n调往销售部")));
    // Putting back the old bytes of just the two changed columns and comparing the whole lists
    // proves that no other column or row was written.
    employees.last().insert(QStringLiteral("部门"), employeesBefore.last().value(QStringLiteral("部门")));
    history.first().insert(QStringLiteral("本公司经历"), historyBefore.first().value(QStringLiteral("本公司经历")));
    EXPECT_EQ(employees, employeesBefore);
    EXPECT_EQ(history, historyBefore);
}

TEST_F(EmployeeRecordStore, ANewNumberMovesTheRowItselfAndAnEmptyDateIsStoredAsNull) {
    auto record = EmployeeRecord::LoadWithHistory(*db(), QStringLiteral("R1"));
    ASSERT_TRUE(record.has_value());
    // The number is changed on both the record and its history, so the store must update the
    // existing rows rather than insert new ones.
    record->Set(QStringLiteral("员工编号"), QStringLiteral("R9"));
    // An empty QVariant for a date is expected to become SQL Null.
    record->Set(QStringLiteral("录用日期"), QVariant());
    record->history->Set(QStringLiteral("员工编号"), QStringLiteral("R9"));
    EXPECT_NO_THROW(record->Store(*db()));
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='R1'")), 0);
    EXPECT_TRUE(db()->scalar(QStringLiteral("select 录用日期 is null from 员工信息 where 员工编号='R9'")).toBool());
    // 籍贯 still holds its original bytes after the row moved to R9, so the update does not rewrite
    // columns that were not set.
    EXPECT_EQ(db()->scalar(QStringLiteral("select hex(籍贯) from 员工信息 where 员工编号='R9'")).toString(),
              QStringLiteral("B1B1BEA9"));
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='R9'")), 1);
    // Only the loaded history row moved to R9; the second row under R1 is left alone.
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='R1' and 教育背景='第二行'")), 1);
}

TEST_F(EmployeeRecordStore, ARecordWhoseRowIsGoneStoresNothing) {
    auto record = EmployeeRecord::LoadWithHistory(*db(), QStringLiteral("R1"));
    ASSERT_TRUE(record.has_value());
    // Both rows vanish behind the loaded record, so every later write has no row to land in.
    db()->execute(QStringLiteral("delete from 员工信息 where 员工编号='R1'"));
    db()->execute(QStringLiteral("delete from 覆历"));
    // As the modify window leaves it: every value set.
    record->Set(QStringLiteral("部门"), QStringLiteral("销售部"));
    // Setting each history column to its own value marks all of them as set, with no value
    // actually changed.
    for (const QString& column : HistoryColumns()) record->history->Set(column, record->history->Value(column));
    // Storing must fail rather than insert the missing rows again.
    EXPECT_THROW(record->Store(*db()), DbError);
    // Neither a new employee nor a history without one.
    EXPECT_EQ(count(QStringLiteral("员工信息")), 1);  // the placeholder
    EXPECT_EQ(count(QStringLiteral("覆历")), 0);
}

TEST_F(EmployeeRecordStore, ANewRecordWritesOnlyWhatWasSetAndNeverOverAnotherEmployee) {
    EmployeeRecord fresh;
    fresh.Set(QStringLiteral("员工编号"), QStringLiteral("N1"));
    fresh.Set(QStringLiteral("姓名"), QStringLiteral("新人"));
    fresh.Set(QStringLiteral("职位"), QStringLiteral(" "));
    fresh.history.emplace().Set(QStringLiteral("员工编号"), QStringLiteral("N1"));
    EXPECT_NO_THROW(fresh.Store(*db()));
    const QList<StoredBytes> added = storedBytes(*db(), QStringLiteral("员工信息"), QStringLiteral("员工编号='N1'"));
    ASSERT_EQ(added.size(), 1);
    // Only the three columns that were set hold text; every other column must be Null, and 职位
    // keeps its single blank untrimmed.
    for (auto it = added[0].begin(); it != added[0].end(); ++it) {
        const QString& column = it.key();
        if (column == QStringLiteral("员工编号"))
            EXPECT_EQ(it.value(), textBytes(QStringLiteral("N1")));
        else if (column == QStringLiteral("姓名"))
            EXPECT_EQ(it.value(), textBytes(QStringLiteral("新人")));
        else if (column == QStringLiteral("职位"))
            EXPECT_EQ(it.value(), textBytes(QStringLiteral(" ")));
        else
            EXPECT_EQ(it.value(), QStringLiteral("null:")) << column.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='N1'")), 1);

    // A number on file fails, and its history row goes with it.
    const QList<StoredBytes> employeesBefore = storedBytes(*db(), QStringLiteral("员工信息"));
    const int histories = count(QStringLiteral("覆历"));
    EmployeeRecord duplicate;
    // r1 differs from R1 only in case, and the store is expected to treat it as the number already
    // on file.
    duplicate.Set(QStringLiteral("员工编号"), QStringLiteral("r1"));
    duplicate.Set(QStringLiteral("姓名"), QStringLiteral("重复"));
    duplicate.history.emplace().Set(QStringLiteral("员工编号"), QStringLiteral("r1"));
    EXPECT_THROW(duplicate.Store(*db()), DbError);
    EXPECT_EQ(storedBytes(*db(), QStringLiteral("员工信息")), employeesBefore);
    // The history row written for the duplicate must be undone along with the failed employee
    // insert.
    EXPECT_EQ(count(QStringLiteral("覆历")), histories);
}

TEST_F(EmployeeRecordStore, TheColumnListsAreThoseOfTheTables) {
    const auto columns = [this](const QString& table) {
        QStringList names;
        Statement st(*db(), QStringLiteral("pragma table_info(\"%1\")").arg(table));
        while (st.next()) names << st.value(1).toString();
        return names;
    };
    EXPECT_EQ(columns(QStringLiteral("员工信息")), EmployeeColumns());
    EXPECT_EQ(columns(QStringLiteral("员工离职")), LeaverColumns());
    EXPECT_EQ(columns(QStringLiteral("覆历")), HistoryColumns());
}

TEST_F(EmployeeRecordStore, ALeaverKeepsTheEmployeesBytesAndIsRemovedByHisOwnRow) {
    // The name is matched as stored, trailing blank included: "赵一" without it finds nobody.
    auto employee = EmployeeRecord::FindByName(*db(), QStringLiteral("赵一 "));
    ASSERT_TRUE(employee.has_value());
    EXPECT_FALSE(EmployeeRecord::FindByName(*db(), QStringLiteral("赵一")).has_value());
    LeaverRecord::Of(*employee, QStringLiteral(" 另谋高就"), QStringLiteral("2024-01-02 09:30:00")).Store(*db());
    // A second leaver row under the same number, with a Null time, is allowed.
    LeaverRecord::Of(*employee, QStringLiteral("第二次"), QVariant()).Store(*db());

    const StoredBytes stored = storedBytes(*db(), QStringLiteral("员工信息"), QStringLiteral("员工编号='R1'")).value(0);
    const QList<StoredBytes> leavers = storedBytes(*db(), QStringLiteral("员工离职"));
    ASSERT_EQ(leavers.size(), 3);  // the placeholder and the two
    // Row 0 is the placeholder, so row 1 is the first leaver written.
    StoredBytes first = leavers.at(1);
    // take removes the two leaver-only columns; StoredBytes is keyed by column name, so every
    // column left must equal the employee's own bytes.
    EXPECT_EQ(first.take(QStringLiteral("离职原因")), textBytes(QStringLiteral(" 另谋高就")));
    EXPECT_EQ(first.take(QStringLiteral("离职时间")), textBytes(QStringLiteral("2024-01-02 09:30:00")));
    EXPECT_EQ(first, stored);

    // The first leaver of the number is found, as the database compares numbers, and only his row goes.
    auto leaver = LeaverRecord::Load(*db(), QStringLiteral("r1"));
    ASSERT_TRUE(leaver.has_value());
    EXPECT_EQ(leaver->Text(QStringLiteral("离职原因")), QStringLiteral(" 另谋高就"));
    // Only the row this record was loaded from is deleted, so the second leaver under R1 remains.
    leaver->Remove(*db());
    EXPECT_EQ(count(QStringLiteral("员工离职"), QStringLiteral("员工编号='R1'")), 1);
    EXPECT_EQ(LeaverRecord::Load(*db(), QStringLiteral("R1"))->Text(QStringLiteral("离职原因")), QStringLiteral("第二次"));
    // The row is already gone, so a second removal throws.
    EXPECT_THROW(leaver->Remove(*db()), DbError);
}

// N1 has a row of nobody; 甲 is hired, leaves, and 乙 is hired under N1.
TEST_F(EmployeeRecordStore, ARowOfNobodyIsNeverANewEmployeesAndEachLeaverKeepsHisOwn) {
    // This history row is written before any employee N1 exists, so it belongs to nobody.
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values ('N1', '无主')"));
    const auto hire = [this](const QString& name) {
        EmployeeRecord e;
        e.Set(QStringLiteral("员工编号"), QStringLiteral("N1"));
        e.Set(QStringLiteral("姓名"), name);
        CareerHistory h;
        h.Set(QStringLiteral("员工编号"), QStringLiteral("N1"));
        h.Set(QStringLiteral("教育背景"), name + QStringLiteral("的"));
        e.history = h;
        e.Store(*db());
    };
    const auto employeesHistory = [this] {
        // "-" stands for no history found, which keeps it apart from any text the row could hold.
        const auto h = CareerHistory::OfEmployee(*db(), QStringLiteral("N1"));
        return h ? h->Text(QStringLiteral("教育背景")) : QStringLiteral("-");
    };
    hire(QStringLiteral("甲"));
    // 甲's own row is found, not the older ownerless row under the same number.
    EXPECT_EQ(employeesHistory(), QStringLiteral("甲的"));
    {
        // One connection carries the transaction and both calls, so the leaver row and the removal
        // are committed together.
        auto conn = db();
        Transaction tx(*conn);
        const auto jia = EmployeeRecord::Load(*conn, QStringLiteral("N1"));
        LeaverRecord::Of(*jia, QStringLiteral("走"), QVariant()).Store(*conn);
        jia->Remove(*conn);
        tx.commit();
    }
    hire(QStringLiteral("乙"));
    // After 乙 is hired under N1, the employee's history is 乙's new row, not 甲's or the ownerless
    // one.
    EXPECT_EQ(employeesHistory(), QStringLiteral("乙的"));
    const auto leaver = LeaverRecord::Load(*db(), QStringLiteral("N1"));
    ASSERT_TRUE(leaver.has_value());
    // The leaver still reaches 甲's history although 乙 now holds the same number.
    EXPECT_EQ(CareerHistory::OfLeaver(*db(), *leaver)->Text(QStringLiteral("教育背景")), QStringLiteral("甲的"));
    // Three rows remain under N1: the ownerless one, 甲's and 乙's.
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='N1'")), 3);  // the row of nobody is kept
}
