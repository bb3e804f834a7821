// The stored rows of an employee's assessment sheet (managers' or staff),
// and the save that writes them in one go.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace halvern {

// The SQL of one kind of assessment sheet (managers' or staff).
struct SheetSql {
    QString headings;   // column headings, in id order
    QString items;      // row items, in id order
    QString groups;     // row groups, in id order
    QString sheet;      // the employee's stored rows in id order (? = employee number)
    QString newRows;    // the sheet table opened for appending, no rows read
    QString stampYear;  // year stamp on every row of the employee (? = year, employee number)
};

// The field of heading column k (1 = the first heading): a1, a2, …
QString SheetCellField(int k);

// What one save of an employee's sheet writes.
struct SheetSave {
    QString key;               // the employee number (noo)
    QList<QStringList> rows;   // each data row's values as stored, a1, a2, … in order
    QString year;              // stamped on every row of a sheet that was on file before
    bool firstSave = false;    // no rows were on file: the rows are added, no year stamped
    int surplusRows = 0;       // stored rows after the data rows, deleted
};

// Writes the data rows over the employee's stored rows in id order (adding
// those that are missing), deletes the surplus ones and stamps the year: all
// of it or nothing. Throws DbError.
void StoreAssessmentSheet(const QString& programDir, const SheetSql& sql, const SheetSave& save);

}  // namespace halvern
