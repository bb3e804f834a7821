/*
 * Deletes a training row through a recordset opened with pessimistic locking, and empties the four
 * personnel tables inside one transaction. Each call opens the personnel database of the given
 * program folder itself, so the two functions share no state.
 */
#include "Cleanup.h"

#include "PersonnelDatabase.h"
#include "platform/Recordset.h"

namespace halvern {

using namespace platform;

namespace {

const QString kTrainingRowsSql = QStringLiteral("select * from 培训 where 员工编号=?");
// Clearing for a new period: these four tables and nothing else.
const QString kClearSql[] = {
    QStringLiteral("delete from 员工信息"),
    QStringLiteral("delete from 员工离职"),
    QStringLiteral("delete from 培训"),
    QStringLiteral("delete from 覆历"),
};

}  // namespace

TrainingDeletion DeleteTrainingRecord(const QString& programDir, const QString& number) {
    Recordset rs;
    rs.Open(kTrainingRowsSql, PersonnelConnString(programDir), LockType::Pessimistic, {number});
    if (rs.RecordCount() == 0) return TrainingDeletion::NotFound;
    rs.MoveFirst();
    if (rs.Text(QStringLiteral("员工编号")) == QLatin1String(".")) return TrainingDeletion::Placeholder;
    // Deletes the first row of the number, the one the placeholder check just looked at.
    rs.Delete();
    rs.Close();
    return TrainingDeletion::Deleted;
}

void ClearPersonnelData(const QString& programDir) {
    ConnectionPtr conn = OpenPersonnel(programDir);
    Transaction tx(*conn);
    // A delete that throws skips the commit, so no table stays cleared alone.
    for (const QString& sql : kClearSql) conn->execute(sql);
    tx.commit();
}

}  // namespace halvern
