#include "EmployeeChanges.h"

#include "PersonnelDatabase.h"
#include "PhotoFiles.h"
#include "platform/ProgramDir.h"
#include "platform/Texts.h"

namespace halvern {

using namespace platform;

namespace {

const QString kNumber = QStringLiteral("员工编号");

}  // namespace

SavedWithoutPhoto::SavedWithoutPhoto()
    : Failure(QStringLiteral("员工资料已保存，照片还没有放入 pic 文件夹，程序下次启动时会放好。")) {}

PhotographStuck::PhotographStuck(const QString& file)
    : Failure(QStringLiteral("照片文件“%1”无法删除，离职人员的资料没有删除。").arg(file)) {}

void SaveEmployee(const QString& programDir, const EmployeeRecord& employee, const ChosenPhoto& photo) {
    auto conn = OpenPersonnel(programDir);
    if (photo.picturePath.isEmpty()) {
        employee.Store(*conn);
        return;
    }
    Transaction tx(*conn);
    // The photograph's name is chosen before the row is written, which would own it otherwise.
    const QString pictureField =
        FreePictureField(*conn, programDir, photo.numberAsTyped, photo.picturePath, employee.RowOnFile(*conn));
    EmployeeRecord withPhoto = employee;
    withPhoto.Set(QStringLiteral("图片"), pictureField);
    withPhoto.Store(*conn);
    PhotoInstall install(programDir);
    install.Prepare(*conn, photo.picturePath, ProgramPathIn(programDir, pictureField), withPhoto.Text(kNumber));
    tx.commit();
    if (!install.Install()) throw SavedWithoutPhoto();
}

bool TransferEmployee(const QString& programDir, const QString& number, const QString& department, const QDate& on) {
    auto conn = OpenPersonnel(programDir);
    // The department and the history line are stored together or not at all.
    Transaction tx(*conn);
    auto employee = EmployeeRecord::LoadWithHistory(*conn, number);
    if (!employee) return false;
    const QString oldDepartment = TrimBlanks(employee->Text(QStringLiteral("部门")));
    employee->Set(QStringLiteral("部门"), department);

    const QString line = QStringLiteral("\r\n") + on.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("从") +
                         oldDepartment + QStringLiteral("调往") + department;
    if (!employee->history) {
        // No history on file yet: start one, so that the move is not lost.
        employee->history.emplace().Set(kNumber, employee->Value(kNumber));
    }
    CareerHistory& history = *employee->history;
    history.Set(QStringLiteral("本公司经历"), history.Text(QStringLiteral("本公司经历")) + line);
    employee->Store(*conn);
    tx.commit();
    return true;
}

void ResignEmployee(const QString& programDir, const QString& number, const QString& reason, const QVariant& leftOn) {
    auto conn = OpenPersonnel(programDir);
    // The leaver row and the removal of the employee row stand or fall together.
    Transaction tx(*conn);
    const auto employee = EmployeeRecord::Load(*conn, number);
    if (!employee) throw DbError(QStringLiteral("员工编号不存在。"));
    LeaverRecord::Of(*employee, reason, leftOn).Store(*conn);
    employee->Remove(*conn);
    tx.commit();
}

LeaverDeletion DeleteLeaver(const QString& programDir, const QString& number, std::optional<qint64> chosen) {
    auto conn = OpenPersonnel(programDir);
    // The leaver row and the history row go together or not at all.
    Transaction tx(*conn);
    const auto leaver = LeaverRecord::Load(*conn, number, chosen);
    if (!leaver) throw DbError(QStringLiteral("没有这个离职员工。"));
    if (leaver->Text(kNumber) == QLatin1String(".")) return LeaverDeletion::Placeholder;

    const QString photo = TrimBlanks(leaver->Text(QStringLiteral("图片")));
    // His history, never that of an employee hired again under the number.
    const auto history = CareerHistory::OfLeaver(*conn, *leaver);
    leaver->Remove(*conn);
    if (history) history->Remove(*conn);
    // A photograph another row still names (a number hired again) stays.
    const QString file = PhotographFile(programDir, photo);
    PhotographRemoval removal(programDir, PhotographOwned(*conn, programDir, file) ? QString() : file);
    if (!removal.Prepare()) throw PhotographStuck(ProgramPathIn(programDir, photo));
    tx.commit();
    removal.Finish();
    return LeaverDeletion::Deleted;
}

}  // namespace halvern
