/*
 * Transfers an employee to another department. Loading sets the date box to now, takes the trimmed
 * number from the main grid's current cell and fills the department list. 确定 checks the three
 * inputs and calls TransferEmployee. On success it clears the number and department, refreshes the
 * grid and reports success, staying open for the next transfer.
 */
#include "formygdd.h"

#include "personnel/EmployeeChanges.h"
#include "common/ModuleState.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "platform/Recordset.h"
#include "platform/Texts.h"

#include <QDateTime>

namespace halvern {

using namespace platform;

namespace {

const QString kDepartmentsSql = QStringLiteral("select * from 部门表");

}  // namespace

formygdd::formygdd() {
    ui.setupUi(this);
    connect(ui.Command1, &QPushButton::clicked, this, &formygdd::Command1_Click);
}

void formygdd::Form_Load() {
    ui.text3->setDateTime(QDateTime::currentDateTime());
    ui.Text1->setText(TrimBlanks(MainGridCell()));
    try {
        Recordset rs;
        // Opened with the connection string; a failed read is reported and leaves the list empty
        // or partly filled.
        rs.Open(kDepartmentsSql, DbConnString(), LockType::ReadOnly);
        // The first department stands in the box; an empty list leaves the box empty.
        if (!rs.EOF_()) ui.Text2->setEditText(rs.Text(QStringLiteral("部门")));
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) ui.Text2->addItem(rs.Text(QStringLiteral("部门")));
        rs.Close();
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("无法读取部门表：%1").arg(e.message()), MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("错误"));
    }
}

void formygdd::Command1_Click() {
    const QString no = ui.Text1->text();
    const QString department = ui.Text2->currentText();
    // The date must be valid as well as both texts non-empty; the check is made before any
    // database call.
    if (department.isEmpty() || no.isEmpty() || !ui.text3->date().isValid()) {
        MsgBox(QStringLiteral("请填写完整！！！ "), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("错误"));
        return;
    }

    bool found = false;
    try {
        // A DbError shows its message and keeps the boxes; a false return is reported separately
        // as a number that does not exist.
        found = TransferEmployee(ProgramDir(), no, department, ui.text3->date());
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("调动没有完成，员工资料未作任何修改。\n%1").arg(e.message()), MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("错误"));
        return;
    }
    if (!found) {
        MsgBox(QStringLiteral("员工编号不存在!"), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("错误"));
        return;
    }
    // Only the number and department are cleared; the date keeps its value for the next transfer.
    ui.Text1->clear();
    ui.Text2->setEditText(QString());
    RefreshMainGrid();
    MsgBox(QStringLiteral("调入成功!"), MsgButtons::OK, MsgIcon::Information, QStringLiteral("提示"));
}

}  // namespace halvern
