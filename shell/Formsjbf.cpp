/*
 * Backs the program folder's data up into a folder the user picks, refusing the program folder
 * itself. BackupSet does the copying. The report switches to a warning when items that are not
 * photographs were left out.
 */
#include "Formsjbf.h"

#include "personnel/BackupSet.h"
#include "platform/MessageBox.h"

namespace halvern {

using namespace platform;

Formsjbf::Formsjbf() : BackupFolderForm(QStringLiteral("数据备份")) {}

void Formsjbf::Command1_Click() {
    const QString chosen = pickedFolder(QStringLiteral("不能备份到程序所在的目录，请选择其他目录。"));
    if (chosen.isEmpty()) return;
    try {
        const QStringList leftOut = BackupSet(chosen).Backup(programFolder());
        QString done = QStringLiteral("备份完成，请确认目录下有cuser.mdb与db2.mdb及pic目录!!如无，请再次备份!!");
        if (!leftOut.isEmpty())
            done += QStringLiteral("\n\n以下项目不是照片文件，没有备份：\n%1").arg(leftOut.join('\n'));
        MsgBox(done, MsgButtons::OK, leftOut.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
    } catch (const Failure& f) {
        MsgBox(f.message(), MsgButtons::OK, MsgIcon::Critical);
    }
    // Success and failure both end here; only an empty pick keeps the window open.
    Unload();
}

}  // namespace halvern
