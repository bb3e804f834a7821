#include "Formdel.h"

#include "personnel/EmployeeChanges.h"
#include "common/ModuleState.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "platform/Texts.h"

#include <utility>

namespace halvern {

using namespace platform;

Formdel::Formdel() {
    ui.setupUi(this);
    connect(ui.Command1, &QPushButton::clicked, this, &Formdel::Command1_Click);
}

void Formdel::Form_Load() {
    ui.Text1->setText(TrimBlanks(MainGridCell()));
    chosen_ = std::exchange(Module().ChosenLeaver, std::nullopt);
}

void Formdel::Command1_Click() {
    const QString no = ui.Text1->text();
    try {
        // The leaver highlighted in the view while his number stands in the box, else the oldest.
        if (DeleteLeaver(ProgramDir(), no, chosen_) == LeaverDeletion::Placeholder) {
            MsgBox(QStringLiteral("不能删除此条记录!"), MsgButtons::OK, MsgIcon::None, kAppTitle);
            return;
        }
    } catch (const PhotographStuck& e) {
        MsgBox(e.message(), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("错误"));
        return;
    } catch (const DbError& e) {
        // A number that is no leaver is what the message says; any other cause is added.
        const QString cause = e.IsSystemFailure() ? QLatin1Char('\n') + e.message() : QString();
        MsgBox(QStringLiteral("员工编号不存在或者出现异常错误! ") + cause, MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("错误"));
        return;
    }
    RefreshMainGrid();
    Unload();
}

}  // namespace halvern
