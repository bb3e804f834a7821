// The changes to an employee that span rows or files, each one whole: the
// save of an entry or a modify with his history and photograph, a transfer,
// a resignation and the deletion of a leaver. Each works on the program folder
// it is given and reports a failure by throwing platform::Failure.
#pragma once

#include "EmployeeRecord.h"
#include "platform/Failure.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace halvern {

// A photograph chosen for the employee in the picker.
struct ChosenPhoto {
    QString picturePath;    // the picture file; empty when none was chosen
    QString numberAsTyped;  // the number as typed, untrimmed: it names the copy in pic/
};

// The rows of a save are stored, but its photograph is not in place.
class SavedWithoutPhoto : public platform::Failure {
public:
    SavedWithoutPhoto();
};

// A leaver's photograph file cannot be deleted; nothing of him was deleted.
class PhotographStuck : public platform::Failure {
public:
    explicit PhotographStuck(const QString& file);
};

// Stores the employee's rows (EmployeeRecord::Store) and, with a chosen
// photograph, a copy of it under a name no other row owns, put in place once
// the rows are committed. Throws DbError when nothing was stored, and
// SavedWithoutPhoto when the rows are stored but the photograph is not.
void SaveEmployee(const QString& programDir, const EmployeeRecord& employee, const ChosenPhoto& photo = {});

// Moves the employee of number to department on the day `on`: his 部门 and a
// line of his 本公司经历, stored together. False, with nothing changed, when no
// employee has the number. Throws DbError.
bool TransferEmployee(const QString& programDir, const QString& number, const QString& department, const QDate& on);

// The employee of number leaves: a 员工离职 row copied from his row with the
// reason and the time, and his 员工信息 row removed, together. His history
// and photograph stay his. Throws DbError, also when no employee has the number.
void ResignEmployee(const QString& programDir, const QString& number, const QString& reason, const QVariant& leftOn);

enum class LeaverDeletion {
    Deleted,      // the leaver, his history and his photograph are gone
    Placeholder,  // the number "." names the row that must stay; nothing was deleted
};
// Deletes the leaver chosen in the leavers' view while his number is number
// (else the oldest leaver of number) with his 覆历 row and his photograph,
// unless another row still names it. Throws DbError, also when there is no
// such leaver, and PhotographStuck when the photograph cannot be deleted.
LeaverDeletion DeleteLeaver(const QString& programDir, const QString& number, std::optional<qint64> chosen);

}  // namespace halvern
