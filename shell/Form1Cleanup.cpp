// Clean-up commands and printing of the main window.
#include "Form1.h"
#include "common/ModuleState.h"
#include "Views.h"
#include "frmPrint.h"
#include "personnel/Cleanup.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"

namespace halvern {

using namespace platform;

// Deletes the training record named by the main grid's current cell, whose text is passed on as
// the employee number. It runs only when status panel 3 shows the training view's caption and the
// cell is not empty, and only after the user confirms.
void Form1::dasc_Click() {
    const QString view = PanelText(3);
    const QString cell = dgrid->Text();
    if (cell.isEmpty() || view != ViewCaption(kTrainingView)) {
        MsgBox(QStringLiteral("未选中培训记录"), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    if (MsgBox(QStringLiteral("确实要删除") + cell + QStringLiteral("记录"), MsgButtons::OKCancel) != MsgAnswer::OK)
        return;
    try {
        // Every outcome but Deleted returns after its message, and so does a database error, so
        // the grid is refreshed only after a row was removed.
        switch (DeleteTrainingRecord(ProgramDir(), cell)) {
        case TrainingDeletion::NotFound:
            // The current cell names no training row (another column, or the row is gone).
            MsgBox(QStringLiteral("没有找到员工编号为%1的培训记录，没有删除任何记录").arg(cell), MsgButtons::OK,
                   MsgIcon::Critical);
            return;
        case TrainingDeletion::Placeholder:
            MsgBox(QStringLiteral("不能删除此记录"), MsgButtons::OK, MsgIcon::Information);
            return;
        case TrainingDeletion::Deleted: break;
        }
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("删除培训记录失败，记录没有删除：%1").arg(e.message()), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    RefreshMainGrid();
}

void Form1::qczlqk_Click() {
    Adodc1->ConnectionString = DbConnString();
    Adodc1->CommandType = 1;
    if (MsgBox(QStringLiteral("此操作将真正删除人事库中全部数据，请慎重操作!"), MsgButtons::OKCancel,
               MsgIcon::Information) != MsgAnswer::OK)
        return;
    try {
        ClearPersonnelData(ProgramDir());
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("期初人事资料清空失败，人事数据没有改动：%1").arg(e.message()), MsgButtons::OK,
               MsgIcon::Critical);
        return;
    }
    // This try is separate because the data is already cleared here, so a failed refresh is not
    // reported as a failed clear.
    try {
        Adodc1->Refresh();
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("人事资料已清空，但合同到期提醒无法刷新：%1").arg(e.message()), MsgButtons::OK,
               MsgIcon::Critical);
    }
}

void Form1::Rprint_Click() {
    if (!Module().HasEmployees) {
        MsgBox(QStringLiteral("没有可生成报表的数据！"), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // "xx" in GridFormat marks a view too wide for the page. Otherwise the layout is put on dgrid
    // before a new preview opens, one per request.
    if (GridFormat == QLatin1String("xx")) {
        MsgBox(QStringLiteral("完整资料宽度超出打印页面,请选择导入EXCEL!"), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    dgrid->SetFormatString(GridFormat);
    WindowHost::Show(new frmPrint(), ShowMode::Modeless);
}

}  // namespace halvern
