/*
 * Saves an employee's assessment sheet inside one transaction. A first save appends each row with
 * the key in noo. A later save overwrites the stored rows in order, appends any that are missing,
 * deletes surplus rows and stamps the year.
 */
#include "AssessmentSheets.h"

#include "PersonnelDatabase.h"
#include "platform/Recordset.h"

namespace halvern {

using namespace platform;

namespace {

// Value k-1 goes to field a<k>: {"x","y"} writes a1="x" and a2="y".
void writeRow(Recordset& rs, const QStringList& values) {
    for (int k = 1; k <= values.size(); ++k) rs.SetField(SheetCellField(k), values.at(k - 1));
}

}  // namespace

QString SheetCellField(int k) { return QStringLiteral("a%1").arg(k); }

void StoreAssessmentSheet(const QString& programDir, const SheetSql& sql, const SheetSave& save) {
    ConnectionPtr conn = OpenPersonnel(programDir);
    // Appended, overwritten and deleted rows and the year stamp are saved together or not at all.
    Transaction tx(*conn);
    Recordset rs;
    // A first save returns before the year stamp, as the header specifies.
    if (save.firstSave) {
        rs.Open(sql.newRows, conn, LockType::Pessimistic);
        for (const QStringList& values : save.rows) {
            rs.AddNew();
            rs.SetField(QStringLiteral("noo"), save.key);
            writeRow(rs, values);
            rs.Update();
        }
        rs.Close();
        tx.commit();
        return;
    }
    rs.Open(sql.sheet, conn, LockType::Pessimistic, {save.key});
    for (const QStringList& values : save.rows) {
        // When the stored rows run out, the remaining data rows are appended under the same key.
        if (rs.EOF_()) {
            rs.AddNew();
            rs.SetField(QStringLiteral("noo"), save.key);
        }
        writeRow(rs, values);
        rs.Update();
        rs.MoveNext();
    }
    // Deletes at most surplusRows rows from the cursor onward and stops early at EOF.
    for (int s = save.surplusRows; s > 0 && !rs.EOF_(); --s) rs.Delete();
    rs.Close();
    conn->execute(sql.stampYear, {save.year, save.key});
    tx.commit();
}

}  // namespace halvern
