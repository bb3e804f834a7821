// Saving employees: the entry window stores a new employee with its career
// history and photograph and clears itself; the modify window writes an
// employee back. Both store all or nothing.
#include "EmployeeWindowTest.h"
#include "MainWindowInput.h"
#include "PictureFiles.h"

#include "platform/Recordset.h"
#include "platform/WindowHost.h"
#include "records/Formdel.h"
#include "records/Formlr.h"
#include "records/Formmod.h"
#include "records/Formshow1.h"
#include "records/formshow.h"
#include "records/frmllrc.h"
#include "shell/Form1.h"
#include "shell/Views.h"
#include "common/ModuleState.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>

using namespace platform;
using namespace halvern;
using halvern::test::EmployeeWindowTest;
using halvern::test::FileBytes;
using halvern::test::WritePicture;
using halvern::test::chooseFromGridPopup;
using halvern::test::chooseMainMenu;
using halvern::test::chooseView;
using halvern::test::clickControl;
using halvern::test::click;
using halvern::test::press;
using halvern::test::type;

namespace {

// A small picture file of one colour.
QString writePicture(const QString& path, Qt::GlobalColor colour) {
    // The image is always written in JPG format, whatever suffix the path carries, so a file named
    // new.bmp still holds JPG bytes; the tests that compare bytes give each picture a different
    // colour so that a source and a stored copy can be told apart.
    WritePicture(path, colour, "JPG", QSize(24, 32));
    return path;
}

}  // namespace

// Adds two helpers to EmployeeWindowTest: one reads a stored row back as a map, the other makes a
// source picture; every test below checks the database and the pic folder through them.
class EmployeeSave : public EmployeeWindowTest {
protected:
    // The stored row of one employee, column by column.
    QVariantMap row(const QString& table, const QString& no) {
        QVariantMap m;
        // The table name is spliced into the SQL in double quotes, while the employee number is
        // bound as a parameter.
        Statement st(*db(), QStringLiteral("select * from \"%1\" where 员工编号=?").arg(table), {no});
        // Only the first row the query yields is read; with no match the map stays empty, which
        // the tests check with isEmpty before looking at columns.
        if (st.next())
            for (int i = 0; i < st.columnCount(); ++i) m.insert(st.columnName(i), st.value(i));
        return m;
    }
    QString sourcePicture(const QString& name, Qt::GlobalColor colour = Qt::red) {
        // Source pictures live under photos/, away from pic/ where the windows keep their copies,
        // so counting the files in pic/ sees only the copies that were stored.
        return writePicture(path(QStringLiteral("photos/") + name), colour);
    }
};

// Pins down the storage rules of the entry window: the name is trimmed, the sex is stored as
// chosen, other text gets one trailing blank, typed dates are stored as yyyy-MM-dd, and empty
// dates and an unchosen picture are stored as null.
TEST_F(EmployeeSave, EntryStoresEveryFieldAsTheWindowPromises) {
    auto* w = entry();
    auto& u = w->ui;
    u.Text1->setText(QStringLiteral("E01"));
    // Blanks on both sides of the name check that it is trimmed before it is stored.
    u.Text2->setText(QStringLiteral(" 张三 "));
    u.Combo1->setEditText(QStringLiteral("女"));
    u.Text8->setEditText(QStringLiteral("本科"));
    u.text3->setEditText(QStringLiteral("人事部"));
    u.Text9->setText(QStringLiteral("170"));
    u.Text15->setText(QStringLiteral("110105198001010011"));
    u.Text16->setText(QStringLiteral("北京市朝阳区"));
    u.Text6->setText(QStringLiteral("1980-01-01"));
    // A one-digit month and day check the normalisation: 2005-3-7 is stored as 2005-03-07.
    u.Text14->setText(QStringLiteral("2005-3-7"));
    // The trailing blank here is not trimmed; one more is appended, so the remark is stored as
    // "备注" followed by two blanks.
    u.Text18->setText(QStringLiteral("备注 "));
    u.Text27->setText(QStringLiteral("大学"));
    u.Text30->setText(QStringLiteral("入职"));
    clickControl(w->ui.Command1);
    // The last message is streamed into the failure so that an unexpected dialog shows its text.
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();

    const QVariantMap r = row(QStringLiteral("员工信息"), QStringLiteral("E01"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[QStringLiteral("姓名")], QStringLiteral("张三"));  // trimmed
    EXPECT_EQ(r[QStringLiteral("性别")], QStringLiteral("女"));    // nothing appended
    EXPECT_EQ(r[QStringLiteral("学历")], QStringLiteral("本科 "));
    EXPECT_EQ(r[QStringLiteral("部门")], QStringLiteral("人事部 "));
    // 民族, 婚否, 政治面貌 and 外语情况 are never set here, so these values are the window's own defaults,
    // stored with the usual blank.
    EXPECT_EQ(r[QStringLiteral("民族")], QStringLiteral("汉族 "));
    EXPECT_EQ(r[QStringLiteral("职位")], QStringLiteral(" "));  // empty box: one blank
    EXPECT_EQ(r[QStringLiteral("身高")], QStringLiteral("170 "));
    EXPECT_EQ(r[QStringLiteral("婚否")], QStringLiteral("已婚 "));
    EXPECT_EQ(r[QStringLiteral("政治面貌")], QStringLiteral("团员 "));
    EXPECT_EQ(r[QStringLiteral("外语情况")], QStringLiteral("英语四级 "));
    EXPECT_EQ(r[QStringLiteral("身份证号")], QStringLiteral("110105198001010011 "));
    EXPECT_EQ(r[QStringLiteral("籍贯")], QStringLiteral("北京市朝阳区 "));
    EXPECT_EQ(r[QStringLiteral("备注")], QStringLiteral("备注  "));
    EXPECT_EQ(r[QStringLiteral("出生日期")], QStringLiteral("1980-01-01"));
    EXPECT_EQ(r[QStringLiteral("录用日期")], QStringLiteral("2005-03-07"));
    // An empty date box stores null, not a blank like the text boxes.
    EXPECT_TRUE(r[QStringLiteral("合同生效日")].isNull());
    EXPECT_TRUE(r[QStringLiteral("合同到期日")].isNull());
    // The entry window leaves 主要履历 null; only the modify save fills it, with the text of Text27
    // (see the test that saves back).
    EXPECT_TRUE(r[QStringLiteral("主要履历")].isNull());
    EXPECT_TRUE(r[QStringLiteral("图片")].isNull());

    // The career history is a second row in 覆历 under the same number: Text27 goes to 教育背景, the
    // untouched work box becomes a single blank, and Text30 goes to 本公司经历.
    const QVariantMap h = row(QStringLiteral("覆历"), QStringLiteral("E01"));
    EXPECT_EQ(h[QStringLiteral("教育背景")], QStringLiteral("大学 "));
    EXPECT_EQ(h[QStringLiteral("工作经历")], QStringLiteral(" "));
    EXPECT_EQ(h[QStringLiteral("本公司经历")], QStringLiteral("入职 "));
}

TEST_F(EmployeeSave, EntryClearsItselfForTheNextEmployeeAndShowsItInTheMainGrid) {
    // The main window must be loaded first because the end of this test reads its grid for the new
    // employee.
    WindowHost::Default<Form1>()->Load();  // the entry window is opened from the main window
    auto* w = entry();
    auto& u = w->ui;
    u.Text1->setText(QStringLiteral("E01"));
    u.Text2->setText(QStringLiteral("张三"));
    u.Combo1->setEditText(QStringLiteral("女"));
    u.Combo2->setEditText(QStringLiteral("回族"));
    u.Text13->setEditText(QStringLiteral("党员"));
    u.Text8->setEditText(QStringLiteral("硕士"));
    u.Text28->setText(QStringLiteral("工作"));
    // Module().PicturePath is the shared state through which a chosen picture reaches the save;
    // SetPhoto only shows it in the window.
    Module().PicturePath = sourcePicture(QStringLiteral("a.jpg"));
    u.SetPhoto(QPixmap(Module().PicturePath));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    // Unlike the modify window, which closes after a good save, the entry window stays open for
    // the next employee.
    EXPECT_TRUE(WindowHost::Exists<Formlr>());  // stays open
    EXPECT_TRUE(u.Text1->text().isEmpty());
    EXPECT_TRUE(u.Text28->text().isEmpty());
    EXPECT_TRUE(u.Text8->currentText().isEmpty());
    EXPECT_TRUE(u.text17->currentText().isEmpty());
    EXPECT_TRUE(u.text3->currentText().isEmpty());
    EXPECT_GT(u.text3->count(), 0);  // the list keeps its departments
    // After the reset Combo1 keeps the typed 女, while Combo2, Text13 and Text19 return to their
    // defaults of 汉族, 团员 and 英语四级.
    EXPECT_EQ(u.Combo1->currentText(), QStringLiteral("女"));
    EXPECT_EQ(u.Combo2->currentText(), QStringLiteral("汉族"));
    EXPECT_EQ(u.Text13->currentText(), QStringLiteral("团员"));
    EXPECT_EQ(u.Text19->currentText(), QStringLiteral("英语四级"));
    // The photograph and the shared picture path are both emptied, so the next employee cannot
    // inherit this one's picture.
    EXPECT_TRUE(u.Image1->pixmap().isNull());
    EXPECT_TRUE(Module().PicturePath.isEmpty());

    ASSERT_TRUE(WindowHost::Exists<Form1>());
    const auto* model = WindowHost::Default<Form1>()->data1->model();
    const int col = model->columnIndex(QStringLiteral("员工编号"));
    bool listed = false;
    // Scans every row of the 员工编号 column; listed becomes true if any row holds E01.
    for (int r = 0; r < model->rowCount(); ++r) listed = listed || model->text(r, col) == QLatin1String("E01");
    EXPECT_TRUE(listed);
}

TEST_F(EmployeeSave, PhotographIsCopiedUnderTheNumberAsTypedWithTheFileSuffix) {
    auto* w = entry();
    // The trailing blank is deliberate: the row stores the trimmed number E01, but the file name
    // keeps the number as it was typed.
    w->ui.Text1->setText(QStringLiteral("E01 "));
    w->ui.Text2->setText(QStringLiteral("张三"));
    const QString source = writePicture(path(QStringLiteral("photos/Face.JPG")), Qt::blue);
    Module().PicturePath = source;
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    const QVariantMap r = row(QStringLiteral("员工信息"), QStringLiteral("E01"));
    EXPECT_EQ(r[QStringLiteral("员工编号")], QStringLiteral("E01"));
    // The stored path is the typed number plus the source's suffix with its case kept: "E01 " and
    // Face.JPG give \pic\E01 .JPG, with backslashes.
    EXPECT_EQ(r[QStringLiteral("图片")], QStringLiteral("\\pic\\E01 .JPG"));
    // Equal bytes show the file is copied as it is, not re-encoded.
    EXPECT_EQ(FileBytes(path(QStringLiteral("pic/E01 .JPG"))), FileBytes(source));
    // No passing copy is left behind.
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(EmployeeSave, DuplicateNumberLeavesTheFirstEmployeeAndItsPhotographUntouched) {
    // The first E01 already has a photograph; its green file is written under pic/ so that any
    // overwrite would change the bytes recorded next.
    addEmployee(QStringLiteral("E01"), QStringLiteral("甲"), {{QStringLiteral("图片"), QStringLiteral("\\pic\\E01.jpg")}});
    const QString first = writePicture(path(QStringLiteral("pic/E01.jpg")), Qt::green);
    const QByteArray firstBytes = FileBytes(first);
    const int histories = count(QStringLiteral("覆历"));

    auto* w = entry();
    w->ui.Text1->setText(QStringLiteral("E01"));
    w->ui.Text2->setText(QStringLiteral("乙"));
    w->ui.Combo2->setEditText(QStringLiteral("满族"));
    w->ui.Text4->setText(QStringLiteral("经理"));
    // Yellow differs from the green of the existing file, so a copy made over it would show up in
    // the byte comparison.
    const QString chosen = sourcePicture(QStringLiteral("b.jpg"), Qt::yellow);
    Module().PicturePath = chosen;
    clickControl(w->ui.Command1);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("出现错误或者编号重复，请重新录入！"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(row(QStringLiteral("员工信息"), QStringLiteral("E01"))[QStringLiteral("姓名")], QStringLiteral("甲"));
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='E01'")), 1);
    EXPECT_EQ(count(QStringLiteral("覆历")), histories);
    // The picture chosen for the refused employee is not copied over the first one's file, and no
    // extra file appears in pic/.
    EXPECT_EQ(FileBytes(first), firstBytes);
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // The input stays for a correction; only 民族 goes back to 汉族.
    EXPECT_EQ(w->ui.Text4->text(), QStringLiteral("经理"));
    // Combo2 falls back to 汉族 even though the save failed, while the other inputs keep what was
    // typed.
    EXPECT_EQ(w->ui.Combo2->currentText(), QStringLiteral("汉族"));
    // The picture path is kept, so a corrected retry still copies the chosen picture.
    EXPECT_EQ(Module().PicturePath, chosen);
}

TEST_F(EmployeeSave, EntryStoresBothRowsOrNeither) {
    // A career-history row that cannot be stored takes the employee row with it.
    db()->execute(QStringLiteral("create trigger no_history before insert on 覆历 begin select raise(abort, 'no'); end"));
    auto* w = entry();
    w->ui.Text1->setText(QStringLiteral("E01"));
    w->ui.Text2->setText(QStringLiteral("张三"));
    Module().PicturePath = sourcePicture(QStringLiteral("a.jpg"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("出现错误或者编号重复，请重新录入！"));
    // The employee row is gone as well, so the two inserts are undone together, and the photograph
    // is not copied either.
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='E01'")), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("pic/E01.jpg"))));
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("E01"));
}

TEST_F(EmployeeSave, EntryRefusesMissingNumberOrNameAndADateThatIsNoDate) {
    auto* w = entry();
    // Label5 is hidden first so that the refusal can be seen to show it again.
    w->ui.Label5->setVisible(false);
    w->ui.Text1->setText(QStringLiteral("E01"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("员工编号 和 姓名 不能为空!"));
    // The entry window's refusal uses an information icon and the title 提示; the modify window's
    // uses no icon and kAppTitle (see the plain-box test).
    EXPECT_EQ(messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));
    EXPECT_FALSE(w->ui.Label5->isHidden());

    w->ui.Text2->setText(QStringLiteral("张三"));
    // A filled name passes the empty check, so the impossible month 13 is caught only when
    // storing, with the general error message.
    w->ui.Text25->setText(QStringLiteral("2020-13-01"));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, QStringLiteral("出现错误或者编号重复，请重新录入！"));

    // Blanks pass the empty test; stored trimmed they make no number.
    w->ui.Text25->clear();
    // Three blanks are not empty, so the check passes, but trimmed they leave no number and the
    // save is refused.
    w->ui.Text1->setText(QStringLiteral("   "));
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[2].text, QStringLiteral("出现错误或者编号重复，请重新录入！"));
    EXPECT_EQ(count(QStringLiteral("员工信息")), 1);  // the placeholder only
    EXPECT_EQ(count(QStringLiteral("覆历")), 0);
}

TEST_F(EmployeeSave, APictureOfAnAbandonedWindowNeverReachesALaterSave) {
    auto* w = entry();
    Module().PicturePath = sourcePicture(QStringLiteral("a.jpg"));
    // Command2 closes the entry window and, as the next lines show, also empties the shared
    // picture path.
    clickControl(w->ui.Command2);
    EXPECT_FALSE(WindowHost::Exists<Formlr>());
    EXPECT_TRUE(Module().PicturePath.isEmpty());
    Module().PicturePath = sourcePicture(QStringLiteral("b.jpg"));  // say, left by a picker of another window
    w = entry();
    // Opening the entry window clears a path left behind by anyone else, so the later save below
    // stores no picture.
    EXPECT_TRUE(Module().PicturePath.isEmpty());
    w->ui.Text1->setText(QStringLiteral("E01"));
    w->ui.Text2->setText(QStringLiteral("张三"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(row(QStringLiteral("员工信息"), QStringLiteral("E01"))[QStringLiteral("图片")].isNull());
    Module().PicturePath = sourcePicture(QStringLiteral("c.jpg"));
    modify(QStringLiteral("E01"));
    // Opening the modify window clears a stale path in the same way.
    EXPECT_TRUE(Module().PicturePath.isEmpty());
}

// ---- modify window ---------------------------------------------------------

// Each person's history as the record views, the modify window and the leaver deletion find it.
class OwnHistories : public EmployeeSave {
protected:
    // The record views find their employee through Module().ViewEmployeeNo, which shownHistory
    // sets before opening them.
    QString employeeView(const QString& no) { return shownHistory<formshow>(no); }
    QString leaverView(const QString& no) { return shownHistory<Formshow1>(no); }
    QString modifyView(const QString& no) {
        auto* w = modify(no);
        // Text27 is read before the window is unloaded, so each call opens a fresh modify window.
        const QString text = w->ui.Text27->text();
        w->Unload();
        return text;
    }
    void deleteLeaver(const QString& no) {
        auto* w = openWindow<Formdel>();
        w->ui.Text1->setText(no);
        // Types the number into Formdel and presses its Command1 to delete that leaver.
        clickControl(w->ui.Command1);
    }
    QString histories(const QString& no) {
        // The subquery orders the rows by rowid; null 教育背景 shows as '-' and rows are joined by
        // '|', so rows '中专 ' and null give "中专 |-".
        return db()->scalar(QStringLiteral("select group_concat(ifnull(教育背景,'-'), '|') from "
                                           "(select * from 覆历 where 员工编号=? order by rowid)"), {no}).toString();
    }

private:
    template <class W>
    QString shownHistory(const QString& no) {
        Module().ViewEmployeeNo = no;
        auto* w = openWindow<W>();
        // The record views show the history in a plain-text editor, read with toPlainText, while
        // the modify window's Text27 is read with text().
        const QString text = w->ui.Text27->toPlainText();
        w->Unload();
        return text;
    }
};

TEST_F(OwnHistories, AnEmployeeEnteredOrMovedUnderALeaverWithoutHistoryKeepsHisOwnRow) {
    // Two leavers, B01 and B02, each with a reason, plus a second B01 leaver without one; only B01
    // gets a 覆历 row, the old leaver's.
    for (const char* no : {"B01", "B02"})
        db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 离职原因) values (?, '旧人', '走了')"),
                      {QString::fromUtf8(no)});
    // A second leaver of B01, who has no row.
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名) values ('B01', '又一个')"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values ('B01', '旧人的')"));

    auto* w = entry();
    // Real clicks and typing go through the window's input handling, not setText.
    click(w->ui.Text1);
    type(QStringLiteral("B01"));
    click(w->ui.Text2);
    type(QStringLiteral("新人"));
    click(w->ui.Text27);
    type(QStringLiteral("大学"));
    clickControl(w->ui.Command1);
    ASSERT_TRUE(messages().empty()) << lastMessage().toStdString();
    w->Unload();
    EXPECT_EQ(employeeView(QStringLiteral("B01")), QStringLiteral("大学"));
    // Under B01 there are now two 覆历 rows; the employee view and the modify window show the new
    // one, the leaver view the old one.
    EXPECT_EQ(leaverView(QStringLiteral("B01")), QStringLiteral("旧人的"));
    EXPECT_EQ(modifyView(QStringLiteral("B01")), QStringLiteral("大学"));

    // The oldest leaver goes with his row; the second had none and leaves the employee his.
    deleteLeaver(QStringLiteral("B01"));
    EXPECT_EQ(leaverView(QStringLiteral("B01")), QString());
    // The second B01 leaver has no row of his own; deleting him raises no message and keeps the
    // employee's row, stored with its blank.
    deleteLeaver(QStringLiteral("B01"));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(histories(QStringLiteral("B01")), QStringLiteral("大学 "));
    EXPECT_EQ(employeeView(QStringLiteral("B01")), QStringLiteral("大学"));

    // An employee whose number is changed to B02's takes his own history along.
    addEmployee(QStringLiteral("E05"), QStringLiteral("王五"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号, 教育背景) values ('E05', '中专 ')"));
    auto* m = modify(QStringLiteral("E05"));
    // Renumbering E05 to B02 carries E05's history row along; B02's leaver has no row, so the
    // leaver view stays empty.
    m->ui.Text1->setText(QStringLiteral("B02"));
    clickControl(m->ui.Command1);
    ASSERT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(leaverView(QStringLiteral("B02")), QString());
    EXPECT_EQ(employeeView(QStringLiteral("B02")), QStringLiteral("中专"));
    // Deleting the B02 leaver leaves the moved row to the employee.
    deleteLeaver(QStringLiteral("B02"));
    EXPECT_EQ(histories(QStringLiteral("B02")), QStringLiteral("中专 "));
    EXPECT_EQ(modifyView(QStringLiteral("B02")), QStringLiteral("中专"));
}

class EmployeeModify : public EmployeeSave {
protected:
    void SetUp() override {
        EmployeeSave::SetUp();
        // E01 is stored the way the save writes values, with trailing blanks, so loading can be
        // seen to trim them.
        addEmployee(QStringLiteral("E01"), QStringLiteral("张三"),
                    {{QStringLiteral("部门"), QStringLiteral("人事部 ")},
                     {QStringLiteral("职位"), QStringLiteral(" ")},
                     {QStringLiteral("性别"), QStringLiteral("男")},
                     {QStringLiteral("出生日期"), QStringLiteral("1980-01-05")},
                     {QStringLiteral("民族"), QStringLiteral("汉族 ")},
                     {QStringLiteral("婚否"), QStringLiteral("未婚 ")},
                     {QStringLiteral("主要履历"), QStringLiteral("主要 ")},
                     {QStringLiteral("图片"), QStringLiteral("\\pic\\E01.jpg")}});
        photo = writePicture(path(QStringLiteral("pic/E01.jpg")), Qt::green);
        // 本公司经历 is null and 奖罚记录 a single blank, so loading shows how null and blank history
        // fields come back.
        db()->execute(QStringLiteral("insert into 覆历 (员工编号,教育背景,工作经历,奖罚记录,本公司经历) values ('E01','大学 ','工厂 ',' ',null)"));
    }
    QString photo;
};

TEST_F(EmployeeModify, LoadsTheEmployeeTrimmedWithItsHistoryAndPhotograph) {
    auto* w = modify(QStringLiteral("E01"));
    auto& u = w->ui;
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("员工资料修改"));
    EXPECT_EQ(u.Command3->text(), QStringLiteral("详细覆历修改"));
    EXPECT_EQ(u.Text1->text(), QStringLiteral("E01"));
    EXPECT_EQ(u.text3->currentText(), QStringLiteral("人事部"));
    EXPECT_TRUE(u.Text4->text().isEmpty());
    EXPECT_EQ(u.Text6->text(), QStringLiteral("1980-01-05"));
    EXPECT_EQ(u.text17->currentText(), QStringLiteral("未婚"));
    // A stored null replaces the box's default rather than leaving 团员 in it.
    EXPECT_TRUE(u.Text13->currentText().isEmpty());  // Null overwrites the initial 团员
    EXPECT_EQ(u.Text27->text(), QStringLiteral("大学"));
    EXPECT_EQ(u.Text28->text(), QStringLiteral("工厂"));
    EXPECT_TRUE(u.Text30->text().isEmpty());
    EXPECT_FALSE(u.Image1->pixmap().isNull());
    // IsNewEmployee false means the loaded E01 is updated, not inserted.
    EXPECT_TRUE(u.Label5->isHidden());
    EXPECT_FALSE(w->IsNewEmployee());
}

TEST_F(EmployeeModify, SavesBackWithBlanksAppendedAndClosesKeepingThePhotograph) {
    auto* w = modify(QStringLiteral("E01"));
    w->ui.Text27->setText(QStringLiteral("研究生"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_FALSE(WindowHost::Exists<Formmod>());
    const QVariantMap r = row(QStringLiteral("员工信息"), QStringLiteral("E01"));
    // On saving back, the sex gets a blank appended, "男 ", unlike the entry window, which stores
    // it as chosen.
    EXPECT_EQ(r[QStringLiteral("性别")], QStringLiteral("男 "));
    EXPECT_EQ(r[QStringLiteral("职位")], QStringLiteral(" "));
    EXPECT_EQ(r[QStringLiteral("部门")], QStringLiteral("人事部 "));
    // A null 政治面貌 loads as an empty box and is written back as one blank.
    EXPECT_EQ(r[QStringLiteral("政治面貌")], QStringLiteral(" "));
    EXPECT_EQ(r[QStringLiteral("出生日期")], QStringLiteral("1980-01-05"));  // unchanged date written back equal
    EXPECT_TRUE(r[QStringLiteral("录用日期")].isNull());
    // Text27 is written both to 主要履历 and to the history's 教育背景, each with a blank.
    EXPECT_EQ(r[QStringLiteral("主要履历")], QStringLiteral("研究生 "));
    EXPECT_EQ(r[QStringLiteral("图片")], QStringLiteral("\\pic\\E01.jpg"));
    const QVariantMap h = row(QStringLiteral("覆历"), QStringLiteral("E01"));
    EXPECT_EQ(h[QStringLiteral("教育背景")], QStringLiteral("研究生 "));
    EXPECT_EQ(h[QStringLiteral("本公司经历")], QStringLiteral(" "));
    // Still one history row: the save updates the existing row rather than adding one.
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='E01'")), 1);
}

TEST_F(EmployeeModify, ChangedNumberMovesBothRowsAndANewPhotographIsCopied) {
    auto* w = modify(QStringLiteral("E01"));
    w->ui.Text1->setText(QStringLiteral("E09"));
    // The unpadded date is stored normalised as 1980-01-05.
    w->ui.Text6->setText(QStringLiteral("1980-1-5"));
    Module().PicturePath = sourcePicture(QStringLiteral("new.bmp"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='E01'")), 0);
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='E01'")), 0);
    const QVariantMap r = row(QStringLiteral("员工信息"), QStringLiteral("E09"));
    EXPECT_EQ(r[QStringLiteral("出生日期")], QStringLiteral("1980-01-05"));
    // The stored name takes the .bmp suffix of the source file even though its content is JPG, so
    // the suffix comes from the file name alone.
    EXPECT_EQ(r[QStringLiteral("图片")], QStringLiteral("\\pic\\E09.bmp"));
    EXPECT_EQ(row(QStringLiteral("覆历"), QStringLiteral("E09"))[QStringLiteral("工作经历")], QStringLiteral("工厂 "));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("pic/E09.bmp"))));
    // The old photograph file is not removed or renamed when the number changes.
    EXPECT_TRUE(QFile::exists(photo));  // the old file stays under the old number
    EXPECT_TRUE(Module().PicturePath.isEmpty());
}

TEST_F(EmployeeModify, EmployeeWithoutHistoryShowsMainHistoryAndGetsAHistoryRow) {
    db()->execute(QStringLiteral("delete from 覆历"));
    auto* w = modify(QStringLiteral("E01"));
    // With no history row, Text27 falls back to 主要履历, trimmed.
    EXPECT_EQ(w->ui.Text27->text(), QStringLiteral("主要"));
    clickControl(w->ui.Command1);
    const QVariantMap h = row(QStringLiteral("覆历"), QStringLiteral("E01"));
    ASSERT_FALSE(h.isEmpty());
    // Saving inserts a history row from the boxes: Text27 gives '主要 ' and the empty work box one
    // blank.
    EXPECT_EQ(h[QStringLiteral("教育背景")], QStringLiteral("主要 "));
    EXPECT_EQ(h[QStringLiteral("工作经历")], QStringLiteral(" "));
}

// E01 left once and was hired again: the leaver's history came first, his own after it.
TEST_F(EmployeeModify, ARehiredEmployeeSeesAndSavesHisOwnHistoryAndTheLeaversStays) {
    // E01 has a leaver record and two history rows; the later by rowid is his own and is the one
    // shown and saved, while '中专 旧厂 ' stays unchanged.
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 离职原因) values ('E01', '张三', '调走')"));
    db()->execute(QStringLiteral("delete from 覆历"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号,教育背景,工作经历) values ('E01','中专 ','旧厂 ')"));
    db()->execute(QStringLiteral("insert into 覆历 (员工编号,教育背景,工作经历) values ('E01','大学 ','工厂 ')"));
    auto* w = modify(QStringLiteral("E01"));
    EXPECT_EQ(w->ui.Text27->text(), QStringLiteral("大学"));
    EXPECT_EQ(w->ui.Text28->text(), QStringLiteral("工厂"));
    w->ui.Text28->setText(QStringLiteral("新厂"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(教育背景 || 工作经历, '|') from "
                                          "(select * from 覆历 where 员工编号='E01' order by rowid)")),
              QStringLiteral("中专 旧厂 |大学 新厂 "));
}

// A transfer's line begins with a line break; opening and saving keeps it.
TEST_F(EmployeeModify, AnUnchangedSaveKeepsTheLineBreaksOfTheHistory) {
    // The stored value starts with a blank and a CRLF and ends with a tab; after an unchanged save
    // the leading blank is gone, the CRLF and tab stay, and one blank is appended.
    db()->execute(QStringLiteral("update 覆历 set 本公司经历=? where 员工编号='E01'"),
                  {QStringLiteral(" \r\n2024-01-01从A部调往B部\t")});
    clickControl(modify(QStringLiteral("E01"))->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(row(QStringLiteral("覆历"), QStringLiteral("E01"))[QStringLiteral("本公司经历")],
              QStringLiteral("\r\n2024-01-01从A部调往B部\t "));
}

TEST_F(EmployeeModify, TypingKeepsTheStoredLineBreaksAndTheHistoryEditorGivesBackCrLf) {
    db()->execute(QStringLiteral("update 覆历 set 本公司经历=? where 员工编号='E01'"), {QStringLiteral("入职\r\n\t调往B部 ")});
    auto* w = modify(QStringLiteral("E01"));
    // Command3 opens the history editor frmllrc; confirming it without an edit puts the text back
    // in Text30 with its CRLF and tab.
    clickControl(w->ui.Command3);
    ASSERT_TRUE(WindowHost::Exists<frmllrc>());
    clickControl(WindowHost::Default<frmllrc>()->ui.Command1);  // 确定 without an edit
    EXPECT_EQ(w->ui.Text30->text(), QStringLiteral("入职\r\n\t调往B部"));
    // The modify window is activated again before it gets clicks and keys, after the history
    // editor was shown.
    halvern::test::activate(w);
    click(w->ui.Text30);
    press(Qt::Key_End);
    type(QStringLiteral("x"));
    // A pasted line break becomes a blank; an edit after it keeps the box's own breaks.
    QApplication::clipboard()->setText(QStringLiteral("p\nq"));
    // The pasted "p\nq" arrives as "p q", while the earlier CRLF and tab survive the edits: z at
    // the start, x and the paste at the end, plus the appended blank.
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Home);
    type(QStringLiteral("z"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(row(QStringLiteral("覆历"), QStringLiteral("E01"))[QStringLiteral("本公司经历")].toString().toStdString(),
              QStringLiteral("z入职\r\n\t调往B部xp q ").toStdString());
}

TEST_F(EmployeeModify, AHistoryThatCannotBeReadRefusesTheWindow) {
    // With 覆历 renamed, reading the history fails, and the modal window is refused with an error
    // instead of opening.
    db()->execute(QStringLiteral("alter table 覆历 rename to 旧覆历"));
    Module().CurrentEmployeeNo = QStringLiteral("E01");
    WindowHost::Show(WindowHost::Default<Formmod>(), ShowMode::Modal);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("无法读取员工资料，不能修改"))) << lastMessage().toStdString();
    EXPECT_FALSE(WindowHost::Exists<Formmod>());
}

TEST_F(EmployeeModify, FailedSaveStoresNothingAndKeepsTheWindowOpen) {
    addEmployee(QStringLiteral("E02"), QStringLiteral("李四"), {{QStringLiteral("图片"), QStringLiteral("\\pic\\E02.jpg")}});
    const QString other = writePicture(path(QStringLiteral("pic/E02.jpg")), Qt::cyan);
    const QByteArray otherBytes = FileBytes(other);
    const QVariantMap before = row(QStringLiteral("员工信息"), QStringLiteral("E01"));
    const QVariantMap historyBefore = row(QStringLiteral("覆历"), QStringLiteral("E01"));

    auto* w = modify(QStringLiteral("E01"));
    w->ui.Text28->setText(QStringLiteral("改过"));
    // 2001-02-30 is no real date, so the save fails with the general error and the window stays
    // open.
    w->ui.Text14->setText(QStringLiteral("2001-02-30"));  // no such day
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("出现错误或者编号重复，请重新录入！"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(WindowHost::Exists<Formmod>());

    w->ui.Text14->clear();
    // A number held by another employee fails with the same message; afterwards both E01 rows
    // equal their snapshots, E02 gains no history row, its photograph keeps its bytes, and the
    // typed text stays.
    w->ui.Text1->setText(QStringLiteral("E02"));  // a number someone else holds
    Module().PicturePath = sourcePicture(QStringLiteral("x.jpg"), Qt::magenta);
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, QStringLiteral("出现错误或者编号重复，请重新录入！"));
    EXPECT_TRUE(WindowHost::Exists<Formmod>());
    EXPECT_EQ(row(QStringLiteral("员工信息"), QStringLiteral("E01")), before);
    EXPECT_EQ(row(QStringLiteral("覆历"), QStringLiteral("E01")), historyBefore);
    EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号='E02'")), 0);
    EXPECT_EQ(row(QStringLiteral("员工信息"), QStringLiteral("E02"))[QStringLiteral("姓名")], QStringLiteral("李四"));
    EXPECT_EQ(FileBytes(other), otherBytes);
    EXPECT_EQ(w->ui.Text28->text(), QStringLiteral("改过"));
}

TEST_F(EmployeeModify, EmptyNumberIsRefusedInAPlainBox) {
    auto* w = modify(QStringLiteral("E01"));
    // Clearing Text2 alone brings up the empty check's message.
    w->ui.Text2->clear();
    clickControl(w->ui.Command1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("员工编号 和 姓名 不能为空!"));
    // In this window the refusal has no icon and uses kAppTitle as its title.
    EXPECT_EQ(messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages()[0].title, kAppTitle);
    EXPECT_TRUE(WindowHost::Exists<Formmod>());
}

TEST_F(EmployeeModify, WithNoEmployeeSelectedTheEntriesBecomeANewEmployee) {
    // Both an empty key and a key that is no employee number make the window warn once and switch
    // to entering a new employee.
    for (const QString& key : {QString(), QStringLiteral("人事部")}) {
        clearMessages();
        auto* w = modify(key);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QStringLiteral("未选中在职员工，所输内容将为新员工"));
        EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(w->IsNewEmployee());
        EXPECT_EQ(w->ui.Combo2->currentText(), QStringLiteral("汉族"));
        const QString no = key.isEmpty() ? QStringLiteral("N1") : QStringLiteral("N2");
        w->ui.Text1->setText(no);
        w->ui.Text2->setText(QStringLiteral("新人"));
        clickControl(w->ui.Command1);
        // Still the one warning: saving the new employee adds no message.
        EXPECT_EQ(messages().size(), 1u) << lastMessage().toStdString();
        EXPECT_FALSE(WindowHost::Exists<Formmod>());
        // As in the entry window, the sex is stored as chosen, without a blank, and one history
        // row is added.
        EXPECT_EQ(row(QStringLiteral("员工信息"), no)[QStringLiteral("性别")], QStringLiteral("男"));
        EXPECT_EQ(count(QStringLiteral("覆历"), QStringLiteral("员工编号=?"), {no}), 1);
    }
    // The entry window's duplicate check holds here too.
    auto* w = modify(QString());
    w->ui.Text1->setText(QStringLiteral("E01"));
    w->ui.Text2->setText(QStringLiteral("重复"));
    clickControl(w->ui.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("出现错误或者编号重复，请重新录入！"));
    EXPECT_EQ(row(QStringLiteral("员工信息"), QStringLiteral("E01"))[QStringLiteral("姓名")], QStringLiteral("张三"));
}

TEST_F(EmployeeModify, EmptyDepartmentListLeavesTheDepartmentBoxEmpty) {
    // An empty 部门表 leaves the department box with no items and no text, raising no message, while
    // Combo2 still has its full list and default.
    db()->execute(QStringLiteral("delete from 部门表"));
    auto* w = entry();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_TRUE(w->ui.text3->currentText().isEmpty());
    EXPECT_EQ(w->ui.text3->count(), 0);
    EXPECT_GT(w->ui.Combo2->count(), 50);
    EXPECT_EQ(w->ui.Combo2->currentText(), QStringLiteral("汉族"));
}

TEST_F(EmployeeSave, MainWindowMenuAndPopupOpenTheEntryAndModifyWindows) {
    auto* main = WindowHost::Default<Form1>();
    WindowHost::Show(main, ShowMode::Modeless);
    // Clearing the log leaves shown() holding only the four windows opened below.
    WindowHost::ClearLog();
    const QString staff = QStringLiteral("员工管理(&Y)");
    ASSERT_TRUE(chooseMainMenu(main, staff, QStringLiteral("录入新进员工")));
    EXPECT_TRUE(WindowHost::Default<Formlr>()->IsModal());
    clickControl(WindowHost::Default<Formlr>()->ui.Command2);  // 退  出
    // Events are processed so the closed window is gone before the next menu choice.
    processEvents();
    chooseView(main, kFullView);  // the welcome gives way to the grid
    // The popup is opened on grid row 1, so the grid needs more than one row.
    ASSERT_GT(main->dgrid->Rows(), 1);
    ASSERT_TRUE(chooseFromGridPopup(main, 1, QStringLiteral("新建 (&CR)")));
    clickControl(WindowHost::Default<Formlr>()->ui.Command2);
    processEvents();
    ASSERT_TRUE(chooseMainMenu(main, staff, QStringLiteral("修改员工资料")));
    clickControl(WindowHost::Default<Formmod>()->ui.Command2);
    processEvents();
    ASSERT_TRUE(chooseFromGridPopup(main, 1, QStringLiteral("修改 (&C)")));
    // The menu and the popup each open the entry window once and then the modify window once, in
    // that order.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Formlr"), QStringLiteral("Formlr"), QStringLiteral("Formmod"),
                                    QStringLiteral("Formmod")}));
}
