// The clean-up commands of the main window: a training record deleted, and
// the personnel data cleared for a new period.
#pragma once

#include <QString>

namespace halvern {

enum class TrainingDeletion {
    Deleted,
    NotFound,     // no training row has the number; nothing was deleted
    Placeholder,  // the number "." names the row that must stay; nothing was deleted
};
// Deletes the first training row of the number. Throws DbError.
TrainingDeletion DeleteTrainingRecord(const QString& programDir, const QString& number);

// Empties 员工信息, 员工离职, 培训 and 覆历, all four or none. Throws DbError.
void ClearPersonnelData(const QString& programDir);

}  // namespace halvern
