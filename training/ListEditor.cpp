/*
 * Keeps a list table in step with a window: the grid shows what the data control reads with
 * texts_.listSql, and the Text2 box holds the same names for deletion. Command1 adds the text of
 * Text1 as a new row, and Command2 deletes a row by the chosen name. Form_Load has to run before
 * either button, since it sets the connection string both of them open with. After each successful
 * add or delete, RefreshList reads the grid and the box again.
 */
#include "ListEditor.h"

#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "platform/Recordset.h"
#include "common/ModuleState.h"

namespace halvern {

using namespace platform;

namespace {

// %1 = why the list could not be read.
const QString kLoadFailed = QStringLiteral("无法读取列表：%1");
const QString kRefreshFailed = QStringLiteral("无法刷新列表：%1");

void refuse(const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("提示")); }

}  // namespace

ListEditor::ListEditor(ListEditorTexts texts) : texts_(std::move(texts)) {
    ui.setupUi(this);
    setWindowTitle(texts_.caption);
    ui.Label1->setText(texts_.gridTitle);
    ui.Label2->setText(texts_.addTitle);
    ui.Label3->setText(texts_.deleteTitle);
    Adodc1 = new DataControl(this);
    ui.MSHFlexGrid1->SetDataSource(Adodc1);
    connect(ui.Command1, &QPushButton::clicked, this, &ListEditor::Command1_Click);
    connect(ui.Command2, &QPushButton::clicked, this, &ListEditor::Command2_Click);
}

void ListEditor::Form_Load() {
    AppPath = ProgramDir();
    // A program directory such as "dir" becomes "dir/", so a file name can be appended directly.
    if (!AppPath.endsWith(QLatin1Char('/'))) AppPath += QLatin1Char('/');
    DbConnString = halvern::DbConnString();
    Adodc1->ConnectionString = DbConnString;
    Adodc1->CommandType = 1;
    Adodc1->RecordSource = texts_.listSql;
    RefreshList(kLoadFailed);
}

void ListEditor::FillDeleteBox() {
    ui.Text2->clear();
    ui.Text2->setEditText(QString());
    Recordset rs;
    rs.Open(texts_.listSql, DbConnString, LockType::ReadOnly);
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        const QString name = rs.Text(texts_.field);
        ui.Text2->addItem(name);
        // Setting the edit text on every row leaves the last name read as Command2's default; an
        // empty table leaves the box empty.
        ui.Text2->setEditText(name);
    }
    rs.Close();
}

// The failure text must hold %1 for the database message. A failing grid refresh skips the box
// refill.
void ListEditor::RefreshList(const QString& failure) {
    try {
        Adodc1->Refresh();
        FillDeleteBox();
    } catch (const DbError& e) {
        refuse(failure.arg(e.message()));
    }
}

void ListEditor::Command1_Click() {
    // Only an exactly empty box is refused; blanks pass through to the table.
    if (ui.Text1->text().isEmpty()) {
        refuse(texts_.emptyInput);
        return;
    }
    try {
        Recordset rs;
        rs.Open(texts_.listSql, DbConnString, LockType::Pessimistic);
        rs.AddNew();
        rs.SetField(texts_.field, ui.Text1->text());
        rs.Update();
        rs.Close();
    } catch (const DbError& e) {
        // Only a refusal by the table itself is a duplicate; a locked or broken database says so.
        refuse(e.IsSystemFailure() ? QStringLiteral("“%1”没有保存：%2").arg(ui.Text1->text(), e.message())
                                   : texts_.addFailure);
        return;
    }
    RefreshList(kRefreshFailed);
    // After a failed add, Text1 keeps its text so the user can correct it and try again.
    ui.Text1->clear();
}

void ListEditor::Command2_Click() {
    const QString name = ui.Text2->currentText();
    if (name.isEmpty()) {
        refuse(texts_.emptyInput);
        return;
    }
    try {
        // The first row of the name only, also when several carry it.
        Recordset rs;
        rs.Open(texts_.deleteSql, DbConnString, LockType::Pessimistic, {name});
        rs.MoveFirst();
        rs.Delete();
        rs.Close();
    } catch (const DbError&) {
        refuse(texts_.deleteFailure);
        return;
    }
    RefreshList(kRefreshFailed);
}

}  // namespace halvern
