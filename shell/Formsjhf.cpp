#include "Formsjhf.h"

#include "personnel/BackupSet.h"
#include "platform/MessageBox.h"

namespace halvern {

using namespace platform;

Formsjhf::Formsjhf() : BackupFolderForm(QStringLiteral("数据还原")) {}

void Formsjhf::Command1_Click() {
    const QString chosen = pickedFolder(QStringLiteral("不能从程序所在的目录还原，请选择备份所在的目录。"));
    if (chosen.isEmpty()) return;
    try {
        BackupSet(chosen).RestoreInto(programFolder());
        MsgBox(QStringLiteral("还原完成！！"), MsgButtons::OK, MsgIcon::Information);
    } catch (const InstallFailure& f) {
        MsgBox(f.message(), MsgButtons::OK, MsgIcon::Critical);
    } catch (const Failure& f) {
        // Nothing was replaced: the user may pick another folder.
        MsgBox(f.message(), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Closed like its close box closes it: with the main window gone, the program ends
    // here unless another window (a print preview) is still open.
    close();
}

}  // namespace halvern
