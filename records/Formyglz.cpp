/*
 * Records an employee's resignation. Loading puts the current date in the date box and the trimmed
 * number from the main grid's current cell in Text1. 确定 checks both text boxes and calls
 * ResignEmployee with the program folder, the number, Text2's text and the date. It then refreshes
 * the main grid and closes.
 */
#include "Formyglz.h"

#include "personnel/EmployeeChanges.h"
#include "common/ModuleState.h"
#include "platform/Dates.h"
#include "platform/MessageBox.h"
#include "platform/Database.h"
#include "platform/ProgramDir.h"
#include "platform/Texts.h"

#include <QDateTime>

namespace halvern {

using namespace platform;

Formyglz::Formyglz() {
    ui.setupUi(this);
    connect(ui.Command1, &QPushButton::clicked, this, &Formyglz::Command1_Click);
}

void Formyglz::Form_Load() {
    ui.text3->setDateTime(QDateTime::currentDateTime());
    ui.Text1->setText(TrimBlanks(MainGridCell()));
}

void Formyglz::Command1_Click() {
    const QString no = ui.Text1->text();
    // A number of "." is refused before any database work.
    if (no == QLatin1String(".")) {
        MsgBox(QStringLiteral("不能离职此员工"), MsgButtons::OK, MsgIcon::None, kAppTitle);
        return;
    }
    // Both the number and Text2 must be non-empty; the window stays open when either is missing.
    if (ui.Text2->text().isEmpty() || no.isEmpty()) {
        MsgBox(QStringLiteral("员工编号不存在或者出现异常错误!或填定不完整！！ "), MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("错误"));
        return;
    }

    try {
        ResignEmployee(ProgramDir(), no, ui.Text2->text(), StoreDateTime(ui.text3->dateTime()));
    } catch (const DbError& e) {
        // A number that is no current employee is what the message says; any other cause is added.
        const QString cause = e.IsSystemFailure() ? QLatin1Char('\n') + e.message() : QString();
        MsgBox(QStringLiteral("该员工已经离职或者员工编号不存在或者出现异常错误! ") + cause, MsgButtons::OK,
               MsgIcon::Critical, QStringLiteral("错误"));
        // On any DbError the window stays open with the boxes as typed.
        return;
    }
    RefreshMainGrid();
    Unload();
}

}  // namespace halvern
