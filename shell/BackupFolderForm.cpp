/*
 * Lets the user pick a backup-set folder by drive and folder list; each derived window supplies
 * the OK action. Form_Load opens the folder last chosen. Drive1_Change keeps the drive list on a
 * drive the folder list can open. pickedFolder returns the choice ending in '/', refuses an empty
 * choice or the program directory, and stores an accepted folder in the module state for next
 * time.
 */
#include "BackupFolderForm.h"

#include "common/ModuleState.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace halvern {

using namespace platform;

namespace {

QString withSeparator(const QString& dir) { return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'); }

// Compares resolved paths, so links or '..' cannot hide a match; a path that does not exist
// resolves to empty and never matches.
bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

BackupFolderForm::BackupFolderForm(const QString& caption) {
    ui.setupUi(this, caption);
    connect(ui.Drive1, &DriveListBox::Change, this, &BackupFolderForm::Drive1_Change);
    connect(ui.Command1, &QPushButton::clicked, this, &BackupFolderForm::Command1_Click);
}

void BackupFolderForm::Form_Load() {
    // The drive of the folder last chosen (else the home folder), and that folder open in the folder list.
    const QString start = FolderListStart(QDir::homePath());
    ui.Drive1->SetDrive(start);
    Drive1_Change();
    ui.Dir1->SetPath(start);
}

void BackupFolderForm::Drive1_Change() {
    if (ui.Dir1->SetPath(ui.Drive1->Drive())) return;
    MsgBox(QStringLiteral("驱动器 %1 不可用。").arg(ui.Drive1->Drive()), MsgButtons::OK, MsgIcon::Critical);
    // Without the blocker, resetting the drive list would fire Drive1_Change again.
    const QSignalBlocker block(ui.Drive1);
    ui.Drive1->SetDrive(ui.Dir1->Path().isEmpty() ? QDir::homePath() : ui.Dir1->Path());
}

QString BackupFolderForm::programFolder() { return withSeparator(ProgramDir()); }

QString BackupFolderForm::pickedFolder(const QString& refusal) {
    const QString chosen = withSeparator(ui.Dir1->Path());
    if (ui.Dir1->Path().isEmpty() || sameFolder(chosen, programFolder())) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Critical);
        return {};
    }
    Module().ChosenFolder = ui.Dir1->Path();
    return chosen;
}

}  // namespace halvern
