/*
 * Implements the read-only view of a current employee, together with recordview helpers shared
 * with the leavers' view. Form_Load reads the row named by ViewEmployeeNo and fills the value
 * labels through ShowValues. It then shows the photograph and reads 覆历 over a new connection
 * through ShowHistory. ShowValues lets DbError reach its caller, while ShowHistory reports it
 * itself. The history button hands the four shown texts to frmllrc, with HistoryCaller set so that
 * window opens them read-only.
 */
#include "formshow.h"

#include "frmllrc.h"
#include "common/ApplySkin.h"
#include "common/ModuleState.h"
#include "platform/Dates.h"
#include "platform/MessageBox.h"
#include "platform/Pictures.h"
#include "platform/ProgramDir.h"
#include "platform/Texts.h"

namespace halvern {

using namespace platform;

namespace {

// Values of these columns go through ShowDate; every other column is shown with toString, which
// turns Null into empty text.
const QStringList kDateColumns{QStringLiteral("出生日期"), QStringLiteral("录用日期"), QStringLiteral("合同生效日"),
                               QStringLiteral("合同到期日"), QStringLiteral("离职时间")};


// A stored value as the views show it: Null as empty text, dates in the short date form.
QString shown(const QVariant& value, const QString& column) {
    if (kDateColumns.contains(column)) return ShowDate(value);
    return value.toString();
}

}  // namespace

void recordview::ShowValues(RecordViewUi& ui, const std::function<QVariant(const QString&)>& valueOf) {
    for (const auto& [column, label] : ui.values) label->setText(shown(valueOf(column), column));
}

bool recordview::ShowPhoto(RecordViewUi& ui, const QString& picture) {
    // An empty 图片 counts as success, and the picture box is left untouched.
    if (picture.isEmpty()) return true;
    const QPixmap pm = LoadPicture(ProgramPath(picture));
    // The caller decides what a failed load means: Formshow1 stops its load, while formshow
    // ignores the result.
    if (pm.isNull()) return false;
    // The picture is fitted to the box's contents rectangle rather than its outer size.
    ui.Image1->setPixmap(FitPicture(pm, ui.Image1->contentsRect().size()));
    return true;
}

void recordview::ShowHistory(RecordViewUi& ui,
                             const std::function<std::optional<CareerHistory>(Connection&)>& historyOf) {
    std::optional<CareerHistory> history;
    try {
        // The history is read over its own connection, separate from the one that read the row; on
        // failure nothing is written to the history boxes.
        history = historyOf(*Connection::open(DbConnString()));
    } catch (const DbError& e) {
        ReportReadFailure(e);
        return;
    }
    if (!history) return;  // no history on file: the boxes stay empty
    // Trimming drops the single blank that the editing windows append to each text.
    ui.Text27->setPlainText(TrimBlanks(history->Text(QStringLiteral("教育背景"))));
    ui.Text28->setPlainText(TrimBlanks(history->Text(QStringLiteral("工作经历"))));
    ui.Text29->setPlainText(TrimBlanks(history->Text(QStringLiteral("奖罚记录"))));
    ui.Text30->setPlainText(TrimBlanks(history->Text(QStringLiteral("本公司经历"))));
}

void recordview::ReportReadFailure(const DbError& e) {
    MsgBox(QStringLiteral("无法读取员工资料：%1").arg(e.message()), MsgButtons::OK, MsgIcon::Critical,
           QStringLiteral("错误"));
}

formshow::formshow() {
    ui.setupUi(this);
    connect(ui.Command1, &QPushButton::clicked, this, &formshow::Command1_Click);
}

void formshow::Form_Load() {
    ApplySkin(*this, twotest);
    const QString no = Module().ViewEmployeeNo;
    std::optional<EmployeeRecord> employee;
    try {
        // Load returns nothing for an unknown number; a DbError from it or from ShowValues is
        // reported by the catch below.
        employee = EmployeeRecord::Load(*Connection::open(DbConnString()), no);
        // A number that names no employee leaves the view empty and says nothing.
        if (!employee) return;
        recordview::ShowValues(ui, [&employee](const QString& column) { return employee->Value(column); });
    } catch (const DbError& e) {
        recordview::ReportReadFailure(e);
        return;
    }
    // A photograph that will not load still leaves the history.
    recordview::ShowPhoto(ui, employee->Text(QStringLiteral("图片")));
    // The history is looked up by the number as given in ViewEmployeeNo; the lambda runs inside
    // ShowHistory, while no still exists.
    recordview::ShowHistory(ui, [&no](Connection& conn) { return CareerHistory::OfEmployee(conn, no); });
}

void formshow::Command1_Click() {
    // frmllrc treats "formshow" as a view caller, so its boxes open read-only and its 确定 passes
    // nothing back.
    Module().HistoryCaller = QStringLiteral("formshow");
    auto* editor = WindowHost::Default<frmllrc>();
    editor->Open({ui.Text27->toPlainText(), ui.Text28->toPlainText(), ui.Text29->toPlainText(), ui.Text30->toPlainText()});
    WindowHost::Show(editor, ShowMode::Modal);
}

}  // namespace halvern
