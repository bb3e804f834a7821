#include "DatabaseFiles.h"

#include "FileCopies.h"
#include "Recordset.h"

#include <sqlcipher/sqlite3.h>

#include <QSet>
#include <QStringList>

#include <vector>

namespace platform {

ConnectionPtr OpenDatabaseFile(const QString& file, const QString& key) {
    QString s = QStringLiteral("Data Source=") + file + QLatin1Char(';');
    if (!key.isEmpty()) s += QStringLiteral("Jet OLEDB:Database Password=") + key + QLatin1Char(';');
    return Connection::open(s);
}

bool IsBusy(const DbError& e) { return (e.code() & 0xff) == SQLITE_BUSY || (e.code() & 0xff) == SQLITE_LOCKED; }

namespace {

// The tables a schema script makes, each with its columns in order.
std::vector<std::pair<QString, QStringList>> tablesMadeBy(Connection& reference) {
    std::vector<std::pair<QString, QStringList>> tables;
    Statement names(reference, QStringLiteral("select name from sqlite_master where type = 'table' and "
                                              "name not like 'sqlite!_%' escape '!' order by rowid"));
    while (names.next()) tables.push_back({names.value(0).toString(), {}});
    for (auto& [table, columns] : tables) {
        // The table names of our own schema; a statement reads nothing but their columns.
        Statement st(reference, QStringLiteral("select * from %1 limit 0").arg(QuoteIdentifier(table)));
        for (int i = 0; i < st.columnCount(); ++i) columns << st.columnName(i);
    }
    return tables;
}

// True when the database has the table, or the table's column when one is named
// (names compare without regard to case, as the database compares them).
bool hasTableColumn(Connection& conn, const QString& table, const QString& column = {}) {
    const QByteArray t = table.toUtf8();
    const QByteArray c = column.toUtf8();
    return sqlite3_table_column_metadata(conn.handle(), "main", t.constData(), column.isEmpty() ? nullptr : c.constData(),
                                         nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The triggers and views of a database, each as its type, name and statement.
QSet<QStringList> triggersAndViews(Connection& conn) {
    QSet<QStringList> objects;
    Statement st(conn, QStringLiteral("select type, name, sql from sqlite_master where type in ('trigger', 'view')"));
    while (st.next()) objects.insert({st.value(0).toString(), st.value(1).toString(), st.value(2).toString()});
    return objects;
}

// The triggers and views of the database that the schema does not make: a
// trigger runs with every change the program makes, so only our own may come in.
QString foreignObjects(Connection& conn, Connection& reference) {
    const QSet<QStringList> ours = triggersAndViews(reference);
    QStringList foreign;
    for (const QStringList& object : triggersAndViews(conn))
        if (!ours.contains(object))
            foreign << QStringLiteral("%1“%2”").arg(object[0] == QLatin1String("view") ? QStringLiteral("视图")
                                                                                     : QStringLiteral("触发器"),
                                                   object[1]);
    if (foreign.isEmpty()) return {};
    foreign.sort();
    return QStringLiteral("含有本程序的数据库所没有的%1").arg(foreign.join(QStringLiteral("、")));
}

// What the database lacks of the tables and columns the schema script makes,
// and what it holds that would run or read beside them (triggers, views).
QString schemaGaps(Connection& conn, const QString& schema) {
    ConnectionPtr reference = Connection::create(QStringLiteral(":memory:"));
    reference->executeScript(schema);
    const auto wanted = tablesMadeBy(*reference);
    QStringList missingTables;
    QStringList missingColumns;
    for (const auto& [table, columns] : wanted) {
        if (!hasTableColumn(conn, table)) {
            missingTables << QStringLiteral("“%1”").arg(table);
            continue;
        }
        for (const QString& column : columns)
            if (!hasTableColumn(conn, table, column)) missingColumns << QStringLiteral("“%1”的列“%2”").arg(table, column);
    }
    if (!wanted.empty() && missingTables.size() == qsizetype(wanted.size()))
        return wanted.size() == 1 ? QStringLiteral("不是本程序的数据库，其中没有表%1").arg(missingTables.first())
                                  : QStringLiteral("不是本程序的数据库，本程序的 %1 个表（%2等）一个也没有")
                                        .arg(wanted.size())
                                        .arg(missingTables.first());
    QStringList gaps;
    if (!missingTables.isEmpty()) gaps << QStringLiteral("缺少表%1").arg(missingTables.join(QStringLiteral("、")));
    if (!missingColumns.isEmpty()) gaps << QStringLiteral("缺少%1").arg(missingColumns.join(QStringLiteral("、")));
    if (const QString foreign = foreignObjects(conn, *reference); !foreign.isEmpty()) gaps << foreign;
    return gaps.join(QStringLiteral("；"));
}

}  // namespace

void CheckDatabaseFile(const QString& file, const QString& key, const QString& schema) {
    RequireRegularFile(file, QStringLiteral("不是数据库文件"));
    ConnectionPtr conn = OpenDatabaseFile(file, key);
    // A damaged page anywhere in the file shows here, not only in the first one.
    const QString verdict = conn->scalar(QStringLiteral("pragma integrity_check(1)")).toString();
    if (verdict != QLatin1String("ok")) throw Failure(QStringLiteral("数据库文件已损坏（%1）").arg(verdict));
    if (!schema.isEmpty())
        if (const QString gaps = schemaGaps(*conn, schema); !gaps.isEmpty()) throw Failure(gaps);
}

}  // namespace platform
