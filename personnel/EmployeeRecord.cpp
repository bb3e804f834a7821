#include "EmployeeRecord.h"

#include "platform/Recordset.h"

namespace halvern {

using namespace platform;

namespace {

const QString kEmployeeSql = QStringLiteral("select * from 员工信息 where 员工编号=?");
// With two employees of one name, the first row the query yields is taken.
const QString kEmployeeByNameSql = QStringLiteral("select * from 员工信息 where 姓名=?");
// One row answers it; reading the whole table would cost seconds and memory on a large staff.
const QString kAnyEmployeeSql = QStringLiteral("select 1 from 员工信息 limit 1");
// Null when no employee holds the number, which RowOnFile and HistoryOwners::Of use as the test of
// presence.
const QString kEmployeeRowSql = QStringLiteral("select rowid from 员工信息 where 员工编号=?");
const QString kRemoveEmployeeSql = QStringLiteral("delete from 员工信息 where 员工编号=?");
// Every history row of a number, oldest first.
const QString kHistoryRowsSql = QStringLiteral("select rowid from 覆历 where 员工编号=? order by rowid");
const QString kHistorySql = QStringLiteral("select * from 覆历 where rowid=?");
const QString kRemoveHistorySql = QStringLiteral("delete from 覆历 where rowid=?");
// Leavers oldest first, so that position k here pairs with position k of the history rows.
const QString kLeaverRowsSql = QStringLiteral("select rowid from 员工离职 where 员工编号=? order by rowid");
// The oldest leaver of the number; rowid comes back as column 0, and Read skips it because it is
// no listed column.
const QString kLeaverSql = QStringLiteral("select rowid, * from 员工离职 where 员工编号=? order by rowid limit 1");
// Both the rowid and the number must match, so a chosen row now under another number is not taken.
const QString kChosenLeaverSql = QStringLiteral("select rowid, * from 员工离职 where rowid=? and 员工编号=?");
// An empty row that stands in for a leaver who had none, so the rows after it stay in step.
const QString kStandInHistorySql = QStringLiteral("insert into 覆历 (员工编号) values (?)");
const QString kRemoveLeaverSql = QStringLiteral("delete from 员工离职 where rowid=?");

const QString kEmployeeTable = QStringLiteral("员工信息");
const QString kLeaverTable = QStringLiteral("员工离职");
const QString kHistoryTable = QStringLiteral("覆历");
const QString kNumber = QStringLiteral("员工编号");

}  // namespace

// Every column listed here must come back from a read, or Read throws.
const QStringList& EmployeeColumns() {
    static const QStringList columns{
        QStringLiteral("员工编号"), QStringLiteral("姓名"),     QStringLiteral("部门"),       QStringLiteral("职位"),
        QStringLiteral("性别"),     QStringLiteral("出生日期"), QStringLiteral("民族"),       QStringLiteral("学历"),
        QStringLiteral("身高"),     QStringLiteral("体重"),     QStringLiteral("上岗证"),     QStringLiteral("暂住证"),
        QStringLiteral("婚育证"),   QStringLiteral("录用日期"), QStringLiteral("身份证号"),   QStringLiteral("合同编号"),
        QStringLiteral("合同生效日"), QStringLiteral("合同到期日"), QStringLiteral("住址"),   QStringLiteral("政治面貌"),
        QStringLiteral("特长"),     QStringLiteral("籍贯"),     QStringLiteral("外语情况"),   QStringLiteral("婚否"),
        QStringLiteral("联系电话"), QStringLiteral("毕业院校"), QStringLiteral("专业"),       QStringLiteral("主要履历"),
        QStringLiteral("备注"),     QStringLiteral("图片")};
    return columns;
}

const QStringList& LeaverColumns() {
    // The employee columns come first under the same names, so LeaverRecord::Of can copy them one
    // by one.
    static const QStringList columns = EmployeeColumns() + QStringList{QStringLiteral("离职原因"), QStringLiteral("离职时间")};
    return columns;
}

const QStringList& HistoryColumns() {
    static const QStringList columns{QStringLiteral("员工编号"), QStringLiteral("教育背景"), QStringLiteral("工作经历"),
                                     QStringLiteral("奖罚记录"), QStringLiteral("本公司经历")};
    return columns;
}

void StoredRow::Set(const QString& column, const QVariant& value) {
    const int i = index(column);
    values_[i] = value;
    changed_[i] = true;
}

// Writes only the changed columns; the others take the table's defaults. Example: after only
// Set(员工编号, "7"), this runs insert into "覆历" ("员工编号") values (?). With nothing changed, it inserts
// a row of defaults.
void StoredRow::Insert(Connection& conn, const QString& table) const {
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < values_.size(); ++i) {
        if (!changed_.at(i)) continue;
        names << QuoteIdentifier(columns_->at(i));
        marks << QStringLiteral("?");
        values << values_.at(i);
    }
    if (names.isEmpty()) {
        conn.execute(QStringLiteral("insert into %1 default values").arg(QuoteIdentifier(table)));
        return;
    }
    conn.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(QuoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
}

// With no changed column, no statement runs, and a vanished rowId goes unnoticed.
void StoredRow::Update(Connection& conn, const QString& table, qint64 rowId) const {
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < values_.size(); ++i) {
        if (!changed_.at(i)) continue;
        sets << QuoteIdentifier(columns_->at(i)) + QStringLiteral("=?");
        values << values_.at(i);
    }
    if (sets.isEmpty()) return;
    // The row id binds last, to the where clause's mark after the marks of the set list.
    values << rowId;
    conn.execute(QStringLiteral("update %1 set %2 where rowid=?").arg(QuoteIdentifier(table), sets.join(QLatin1Char(','))),
                 values);
}

int StoredRow::index(const QString& column) const {
    const int i = columns_->indexOf(column);
    if (i < 0) throw DbError(QStringLiteral("员工资料中没有字段“%1”。").arg(column));
    return i;
}

// A result column first matches a listed column exactly, then regardless of case. Unlisted result
// columns such as rowid are skipped, and a listed column missing from the result throws.
void StoredRow::Read(const Statement& st) {
    QVector<bool> found(values_.size(), false);
    for (int j = 0; j < st.columnCount(); ++j) {
        const QString name = st.columnName(j);
        int i = columns_->indexOf(name);
        // Column names are compared as the database compares them.
        for (int k = 0; i < 0 && k < columns_->size(); ++k)
            if (columns_->at(k).compare(name, Qt::CaseInsensitive) == 0) i = k;
        if (i < 0) continue;
        values_[i] = st.value(j);
        found[i] = true;
    }
    // Loaded values count as unchanged, so a later Update writes only what Set touched afterwards.
    changed_.fill(false);
    for (int i = 0; i < found.size(); ++i)
        if (!found.at(i)) throw DbError(QStringLiteral("记录集中没有字段“%1”。").arg(columns_->at(i)));
}

// Example: history rows r10, r12, r15 and leavers l3, l8. Leaver l3 owns r10 and l8 owns r12. When
// an employee holds the number, he owns rows[2] = r15; when none does, r15 belongs to nobody.
HistoryOwners HistoryOwners::Of(Connection& conn, const QString& number) {
    HistoryOwners owners;
    {
        Statement st(conn, kHistoryRowsSql, {number});
        while (st.next()) owners.rows.push_back(st.value(0).toLongLong());
    }
    {
        Statement st(conn, kLeaverRowsSql, {number});
        while (st.next()) owners.leavers.push_back(st.value(0).toLongLong());
    }
    // An employee owns a row only when there are more rows than leavers and his 员工信息 row exists.
    if (owners.rows.size() > owners.leavers.size() && !conn.scalar(kEmployeeRowSql, {number}).isNull())
        owners.employee = owners.rows[owners.leavers.size()];
    return owners;
}

// A leaver beyond the number of history rows owns none. Example: with rows {r10} and leavers {l3,
// l8}, l8 gets nullopt.
std::optional<qint64> HistoryOwners::LeaverRow(qint64 leaverRowId) const {
    for (size_t k = 0; k < leavers.size() && k < rows.size(); ++k)
        if (leavers[k] == leaverRowId) return rows[k];
    return std::nullopt;
}

namespace {

// Appends a copy of the row and deletes the row itself: it becomes the newest of its number.
void MoveToNewest(Connection& conn, qint64 rowId) {
    // Built once; it copies only the listed columns, so the copy gets a fresh rowid.
    static const QString sql = [] {
        QStringList names;
        for (const QString& column : HistoryColumns()) names << QuoteIdentifier(column);
        return QStringLiteral("insert into 覆历 (%1) select %1 from 覆历 where rowid=?").arg(names.join(QLatin1Char(',')));
    }();
    // The copy is inserted before the original is deleted, so the content is never absent.
    conn.execute(sql, {rowId});
    conn.execute(kRemoveHistorySql, {rowId});
}

// Appends history as the row of the employee who holds number and has no row:
// every leaver of the number gets a row ahead of it (an empty one for a
// leaver who had none), and rows of nobody go behind it.
void AppendEmployeeHistory(Connection& conn, const QString& number, const CareerHistory& history) {
    // Example: with rows {r1} and leavers {l1, l2, l3}, two empty rows go in for l2 and l3, and
    // the history becomes the fourth row. With rows {r1..r4} and leaver {l1}, the history is
    // inserted and r2..r4 are moved behind it, so it sits at position 1, the employee's.
    const HistoryOwners owners = HistoryOwners::Of(conn, number);
    for (size_t k = owners.rows.size(); k < owners.leavers.size(); ++k) conn.execute(kStandInHistorySql, {number});
    history.Insert(conn, kHistoryTable);
    for (size_t k = owners.leavers.size(); k < owners.rows.size(); ++k) MoveToNewest(conn, owners.rows[k]);
}

}  // namespace

// Null rowId or a row gone yields nullopt; the kept rowId_ is what Update and Remove aim at.
std::optional<CareerHistory> CareerHistory::Load(Connection& conn, std::optional<qint64> rowId) {
    if (!rowId) return std::nullopt;
    Statement st(conn, kHistorySql, {*rowId});
    if (!st.next()) return std::nullopt;
    CareerHistory history;
    history.Read(st);
    history.rowId_ = rowId;
    return history;
}

std::optional<CareerHistory> CareerHistory::OfEmployee(Connection& conn, const QString& number) {
    return Load(conn, HistoryOwners::Of(conn, number).employee);
}

std::optional<CareerHistory> CareerHistory::OfLeaver(Connection& conn, const LeaverRecord& leaver) {
    return Load(conn, HistoryOwners::Of(conn, leaver.Text(kNumber)).LeaverRow(leaver.RowId()));
}

// Throws when the history was never loaded from a row or its row is already gone.
void CareerHistory::Remove(Connection& conn) const {
    if (!rowId_ || conn.execute(kRemoveHistorySql, {*rowId_}) == 0)
        throw DbError(QStringLiteral("员工“%1”的履历已不在覆历中。").arg(Text(kNumber)));
}

// Takes the first matching row and marks the record stored under the number read from it.
std::optional<EmployeeRecord> EmployeeRecord::LoadBy(Connection& conn, const QString& sql, const QString& value) {
    Statement st(conn, sql, {value});
    if (!st.next()) return std::nullopt;
    EmployeeRecord record;
    record.Read(st);
    record.loadedAs_ = record.Text(kNumber);
    return record;
}

std::optional<EmployeeRecord> EmployeeRecord::Load(Connection& conn, const QString& number) {
    auto record = LoadBy(conn, kEmployeeSql, number);
    // Keeps the number as the caller passed it, since later queries bind it to find this row.
    if (record) record->loadedAs_ = number;
    return record;
}

std::optional<EmployeeRecord> EmployeeRecord::FindByName(Connection& conn, const QString& name) {
    return LoadBy(conn, kEmployeeByNameSql, name);
}

// Null only when the table has no row.
bool EmployeeRecord::AnyOnFile(Connection& conn) { return !conn.scalar(kAnyEmployeeSql).isNull(); }

std::optional<EmployeeRecord> EmployeeRecord::LoadWithHistory(Connection& conn, const QString& number) {
    auto record = Load(conn, number);
    if (record) record->history = CareerHistory::OfEmployee(conn, number);
    return record;
}

// Example: -1 for a record never stored; it throws when the stored row has vanished since the
// load.
qint64 EmployeeRecord::RowOnFile(Connection& conn) const {
    if (!IsStored()) return -1;
    const QVariant id = conn.scalar(kEmployeeRowSql, {*loadedAs_});
    if (id.isNull()) throw DbError(QStringLiteral("员工“%1”已不在员工信息中。").arg(*loadedAs_));
    return id.toLongLong();
}

// The owners are taken under the number the record was loaded as, before the update can change
// that number or the rows it pairs with. When the number stays and the employee owned a row, the
// history is updated in place. Otherwise (a new record, a new number, or no row yet), the old row
// is deleted and a full copy is appended under the current number.
void EmployeeRecord::Store(Connection& conn) const {
    Transaction tx(conn);

    // Whose history is whose is decided before his rows change.
    const HistoryOwners owners = IsStored() ? HistoryOwners::Of(conn, *loadedAs_) : HistoryOwners{};
    // Read before the update, while the row is still found under loadedAs_.
    const qint64 ownRow = RowOnFile(conn);
    if (IsStored())
        Update(conn, kEmployeeTable, ownRow);
    else
        Insert(conn, kEmployeeTable);

    if (history) {
        if (owners.employee && Text(kNumber) == *loadedAs_) {
            history->Update(conn, kHistoryTable, *owners.employee);
        } else {
            // A history moving to another number goes in as that number's newest
            // row, which is what a leaver of that number does not own.
            CareerHistory whole = *history;
            // Marks every history column changed, so Insert writes the whole history and not only
            // the edited fields.
            for (const QString& column : HistoryColumns()) whole.Set(column, whole.Value(column));
            if (owners.employee) conn.execute(kRemoveHistorySql, {*owners.employee});
            AppendEmployeeHistory(conn, Text(kNumber), whole);
        }
    }
    tx.commit();
}

// Deletes by the number the record was loaded as; it throws when the record is unstored or no row
// was deleted.
void EmployeeRecord::Remove(Connection& conn) const {
    if (!IsStored() || conn.execute(kRemoveEmployeeSql, {*loadedAs_}) == 0)
        throw DbError(QStringLiteral("员工“%1”已不在员工信息中。").arg(loadedAs_.value_or(Text(kNumber))));
}

LeaverRecord LeaverRecord::Of(const EmployeeRecord& employee, const QString& reason, const QVariant& leftOn) {
    LeaverRecord leaver;
    for (const QString& column : EmployeeColumns()) leaver.Set(column, employee.Value(column));
    leaver.Set(QStringLiteral("离职原因"), reason);
    leaver.Set(QStringLiteral("离职时间"), leftOn);
    // With this set, Store copies the employee row inside the database instead of inserting these
    // values.
    leaver.employeeNo_ = employee.loadedAs_;
    return leaver;
}

std::optional<LeaverRecord> LeaverRecord::Load(Connection& conn, const QString& number) {
    return Load(conn, number, std::nullopt);
}

// The chosen row is tried first; failing that, the oldest leaver of the number is taken.
std::optional<LeaverRecord> LeaverRecord::Load(Connection& conn, const QString& number, std::optional<qint64> chosen) {
    const auto read = [&conn](const QString& sql, const QVariantList& values) -> std::optional<LeaverRecord> {
        Statement st(conn, sql, values);
        if (!st.next()) return std::nullopt;
        LeaverRecord leaver;
        leaver.Read(st);
        leaver.rowId_ = st.value(0).toLongLong();
        return leaver;
    };
    if (chosen)
        if (auto leaver = read(kChosenLeaverSql, {*chosen, number})) return leaver;
    return read(kLeaverSql, {number});
}

// Adds one test ifnull(column,'')=text for each pair whose column is a leaver column, so NULL
// cells match empty text. Pairs past the shorter list and unknown columns are ignored, and with no
// test at all the result is nullopt. nth counts matches from 0 in rowid order: with nth = 1, the
// second match comes back.
std::optional<qint64> LeaverRecord::Find(Connection& conn, const QStringList& columns, const QStringList& texts, int nth) {
    QStringList tests;
    QVariantList values;
    for (int i = 0; i < columns.size() && i < texts.size(); ++i) {
        if (!LeaverColumns().contains(columns.at(i))) continue;
        tests << QStringLiteral("ifnull(%1,'')=?").arg(QuoteIdentifier(columns.at(i)));
        values << texts.at(i);
    }
    if (tests.isEmpty()) return std::nullopt;
    values << nth;
    const QVariant id = conn.scalar(
        QStringLiteral("select rowid from 员工离职 where %1 order by rowid limit 1 offset ?").arg(tests.join(QStringLiteral(" and "))),
        values);
    if (id.isNull()) return std::nullopt;
    return id.toLongLong();
}

// A leaver not built by Of inserts its changed columns only.
void LeaverRecord::Store(Connection& conn) const {
    if (!employeeNo_) {
        Insert(conn, kLeaverTable);
        return;
    }
    // Copied inside the database, so that bytes that are no text stay as they are.
    static const QString sql = [] {
        QStringList names;
        for (const QString& column : EmployeeColumns()) names << QuoteIdentifier(column);
        return QStringLiteral("insert into 员工离职 (%1, 离职原因, 离职时间) select %1, ?, ? from 员工信息 where 员工编号=?")
            .arg(names.join(QLatin1Char(',')));
    }();
    // The select finds no row when the employee row is gone; anything but one inserted row throws.
    if (conn.execute(sql, {Value(QStringLiteral("离职原因")), Value(QStringLiteral("离职时间")), *employeeNo_}) != 1)
        throw DbError(QStringLiteral("员工“%1”已不在员工信息中。").arg(*employeeNo_));
}

void LeaverRecord::Remove(Connection& conn) const {
    // Throws when the leaver has no rowId or its row is already gone.
    if (!rowId_ || conn.execute(kRemoveLeaverSql, {*rowId_}) == 0)
        throw DbError(QStringLiteral("离职员工“%1”已不在员工离职中。").arg(Text(kNumber)));
}

}  // namespace halvern
