// What a clerk does never loses or misplaces data: photograph files keep to pic/,
// failures of the database keep their cause, pasted text keeps to one line.
#include "EmployeeWindowTest.h"
#include "PictureFiles.h"
#include "UserInput.h"

#include "platform/Database.h"
#include "platform/ProgramDir.h"
#include "platform/WindowHost.h"
#include "records/Formdel.h"
#include "records/Formlr.h"
#include "records/Formmod.h"
#include "records/Formyglz.h"
#include "shell/Form1.h"
#include "common/ModuleState.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>

using namespace platform;
using namespace halvern;
using halvern::test::DamagePages;
using halvern::test::EmployeeWindowTest;
using halvern::test::FileBytes;
using halvern::test::PageCount;
using halvern::test::WriteFile;
using halvern::test::WritePicture;
using halvern::test::clickControl;

// Builds on EmployeeWindowTest, whose entry() and modify() windows these tests drive. Every test
// starts with pic/ present and the main window loaded.
class SafeKeeping : public EmployeeWindowTest {
protected:
    void SetUp() override {
        EmployeeWindowTest::SetUp();
        // The tests count the entries of pic/ and compare file bytes there, so the folder must
        // exist from the start.
        QDir().mkpath(path(QStringLiteral("pic")));
        loadMainWindow();
    }
    // A picture the user picks, outside the program folder.
    QString chosenPicture() {
        // A blue JPEG in tmp/, outside pic/, which the save must copy into pic/.
        const QString file = path(QStringLiteral("tmp/chosen.jpg"));
        WritePicture(file, Qt::blue);
        return file;
    }
    // The 图片 text stored for the number in 员工信息.
    QString picture(const QString& no) {
        return db()->scalar(QStringLiteral("select 图片 from 员工信息 where 员工编号=?"), {no}).toString();
    }
    void writeFile(const QString& rel, const QByteArray& bytes) { WriteFile(path(rel), bytes); }
    // Saves a new employee with a fixed name. An empty photo means that no picture was chosen.
    void enter(const QString& no, const QString& photo = {}) {
        auto* w = entry();
        w->ui.Text1->setText(no);
        w->ui.Text2->setText(QStringLiteral("某人"));
        // The picture is taken from Module().PicturePath at save time, so it is set just before
        // the click.
        Module().PicturePath = photo;
        clickControl(w->ui.Command1);
    }
};

// Numbers holding separators, "..", or a control character, alongside numbers a naive rewrite
// would fold onto them (A/B with A_B and A%2FB, C\x01D with C_D), must each get their own file
// inside pic/.
TEST_F(SafeKeeping, EveryNumberGetsAPhotographFileOfItsOwnInPic) {
    // ..\varno points at the program's splash picture, whose bytes must stay unchanged.
    const QByteArray splash = FileBytes(path(QStringLiteral("varno.jpg")));
    // Numbers that look like paths, and numbers a careless naming would fold onto them.
    const QStringList numbers{QStringLiteral("..\\varno"), QStringLiteral(".._varno"), QStringLiteral("A/B"),
                              QStringLiteral("A_B"),        QStringLiteral("A%2FB"),   QStringLiteral("../x"),
                              QStringLiteral("..\\x"),     QStringLiteral("C\x01" "D"), QStringLiteral("C_D"),
                              QStringLiteral("E01")};
    QMap<QString, QByteArray> photoOf;
    for (int i = 0; i < numbers.size(); ++i) {
        const QString chosen = path(QStringLiteral("tmp/chosen%1.jpg").arg(i));
        // The widths 8+i and the hues i*30 differ, so each picture's bytes are distinct: for i = 3
        // the image is 11×8 at hue 90.
        QImage image(8 + i, 8, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 30, 255, 255));
        ASSERT_TRUE(image.save(chosen, "JPG"));
        photoOf.insert(numbers[i], FileBytes(chosen));
        enter(numbers[i], chosen);
    }
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(FileBytes(path(QStringLiteral("varno.jpg"))), splash);

    QSet<QString> files;
    for (const QString& no : numbers) {
        const QString stored = picture(no);
        const QString file = QDir::cleanPath(ProgramPath(stored));
        // The stored path, resolved against the program folder, must lie directly in pic/ and not
        // above or below it.
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir::cleanPath(path(QStringLiteral("pic")))) << stored.toStdString();
        EXPECT_EQ(FileBytes(file), photoOf.value(no)) << no.toStdString() << " → " << stored.toStdString();
        files.insert(file);
    }
    // Ten numbers must give ten different files, and pic/ must hold exactly those ten entries.
    EXPECT_EQ(files.size(), numbers.size());
    // A number a file name holds as it stands keeps it.
    EXPECT_EQ(picture(QStringLiteral("A_B")), QStringLiteral("\\pic\\A_B.jpg"));
    EXPECT_EQ(picture(QStringLiteral(".._varno")), QStringLiteral("\\pic\\.._varno.jpg"));
    EXPECT_EQ(picture(QStringLiteral("E01")), QStringLiteral("\\pic\\E01.jpg"));
    EXPECT_EQ(QDir(path(QStringLiteral("pic"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              numbers.size());

    // The modify window names a newly chosen photograph by the same rule.
    auto* w = modify(QStringLiteral("A/B"));
    // The number changes to A/B/C and a new picture is chosen, so the file is named after the new
    // number.
    w->ui.Text1->setText(QStringLiteral("A/B/C"));
    Module().PicturePath = chosenPicture();
    clickControl(w->ui.Command1);
    // Each "/" in the number becomes %2F in the file name.
    EXPECT_EQ(picture(QStringLiteral("A/B/C")), QStringLiteral("\\pic\\A%2FB%2FC.jpg"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pic/A%2FB%2FC.jpg"))).isFile());
    // The A_B number's file is untouched by the rename.
    EXPECT_EQ(FileBytes(path(QStringLiteral("pic/A_B.jpg"))), photoOf.value(QStringLiteral("A_B")));
}

// The leaver owns pic/E2.jpg, so the new E2 must get another name, its own later photographs must
// replace only that file, and deleting the leaver must remove only pic/E2.jpg.
TEST_F(SafeKeeping, ANumberHiredAgainNeverTakesOrLosesTheLeaversPhotograph) {
    // E2 left with a photograph; the number is given to a new employee, who brings one too.
    writeFile(QStringLiteral("pic/E2.jpg"), "the leaver's photo");
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 图片) values ('E2', '旧人', '\\pic\\E2.jpg')"));
    const QString chosen = chosenPicture();
    enter(QStringLiteral("E2"), chosen);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    const QString newPhoto = picture(QStringLiteral("E2"));
    // E2.jpg is already taken by the leaver, so the new photograph is stored as "E2 (2).jpg".
    EXPECT_EQ(newPhoto, QStringLiteral("\\pic\\E2 (2).jpg"));
    EXPECT_EQ(FileBytes(ProgramPath(newPhoto)), FileBytes(chosen));
    EXPECT_EQ(FileBytes(path(QStringLiteral("pic/E2.jpg"))), QByteArray("the leaver's photo"));

    // A later photograph of the new E2 replaces its own file, still not the leaver's.
    auto* w = modify(QStringLiteral("E2"));
    writeFile(QStringLiteral("tmp/later.jpg"), "a later photo of the new E2");
    Module().PicturePath = path(QStringLiteral("tmp/later.jpg"));
    clickControl(w->ui.Command1);
    // A new photograph chosen in the modify window keeps the stored name and overwrites the new
    // employee's own file.
    EXPECT_EQ(picture(QStringLiteral("E2")), newPhoto);
    EXPECT_EQ(FileBytes(ProgramPath(newPhoto)), QByteArray("a later photo of the new E2"));
    EXPECT_EQ(FileBytes(path(QStringLiteral("pic/E2.jpg"))), QByteArray("the leaver's photo"));

    // The leaver's final deletion takes the leaver's photograph and no other.
    auto* del = WindowHost::Default<Formdel>();
    // Formdel is shown modally and driven through its own controls.
    WindowHost::Show(del, ShowMode::Modal);
    del->ui.Text1->setText(QStringLiteral("E2"));
    clickControl(del->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    // The fixture's "." row is excluded from the count, so 0 means that the leaver E2 is gone.
    EXPECT_EQ(count(QStringLiteral("员工离职"), QStringLiteral("员工编号<>'.'")), 0);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pic/E2.jpg"))));
    EXPECT_EQ(FileBytes(ProgramPath(newPhoto)), QByteArray("a later photo of the new E2"));
}

// Both rows name one file, and it must survive deleting the leaver.
TEST_F(SafeKeeping, AFileTwoRowsNameOutlivesTheDeletionOfOne) {
    // As earlier versions left them: a leaver and the employee hired under the same number share a file.
    writeFile(QStringLiteral("pic/E3.jpg"), "the photo both rows name");
    addEmployee(QStringLiteral("E3"), QStringLiteral("新人"), {{QStringLiteral("图片"), QStringLiteral("\\pic\\E3.jpg")}});
    // The leaver's number is lower case and its path ends in a blank, yet the test still expects
    // the file to be recognised as the employee's.
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 图片) values ('e3', '旧人', '\\pic\\E3.jpg ')"));
    auto* del = WindowHost::Default<Formdel>();
    WindowHost::Show(del, ShowMode::Modal);
    del->ui.Text1->setText(QStringLiteral("e3"));
    clickControl(del->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("员工离职"), QStringLiteral("员工编号<>'.'")), 0);
    EXPECT_EQ(FileBytes(path(QStringLiteral("pic/E3.jpg"))), QByteArray("the photo both rows name"));
}

// While another connection holds an exclusive transaction, the save, resign and delete handlers
// must each report their fixed text, then a line break, then the cause. Opening Formmod must
// report that it cannot read the employee.
TEST_F(SafeKeeping, FailuresUnderAnotherProgramsLockKeepTheFixedTextAndAddTheCause) {
    addEmployee(QStringLiteral("E01"), QStringLiteral("张三"));
    db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名) values ('L01', '李四')"));
    auto* entryWindow = entry();
    entryWindow->ui.Text1->setText(QStringLiteral("N01"));
    entryWindow->ui.Text2->setText(QStringLiteral("新人"));

    // What each save computes under the lock: the three windows stand open at
    // once, as no clerk has them, so their handlers are called directly.
    auto other = db();
    // BEGIN EXCLUSIVE keeps every other access from reading or writing until the ROLLBACK below.
    other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    entryWindow->Command1_Click();
    auto* resign = WindowHost::Default<Formyglz>();
    WindowHost::Show(resign, ShowMode::Modal);
    resign->ui.Text1->setText(QStringLiteral("E01"));
    resign->ui.Text2->setText(QStringLiteral("调走"));
    resign->Command1_Click();
    auto* del = WindowHost::Default<Formdel>();
    WindowHost::Show(del, ShowMode::Modal);
    del->ui.Text1->setText(QStringLiteral("L01"));
    del->Command1_Click();
    // Taken before Formmod opens, so the first three messages are shown to come from the three
    // saves.
    const size_t before = messages().size();
    // Formmod reads the number to load from CurrentEmployeeNo when it is shown.
    Module().CurrentEmployeeNo = QStringLiteral("E01");
    WindowHost::Show(WindowHost::Default<Formmod>(), ShowMode::Modal);
    processEvents();
    other->execute(QStringLiteral("ROLLBACK"));

    // Three messages come from the saves and one from Formmod.
    ASSERT_EQ(messages().size(), 4u);
    const QStringList fixed{QStringLiteral("出现错误或者编号重复，请重新录入！"),
                            QStringLiteral("该员工已经离职或者员工编号不存在或者出现异常错误! "),
                            QStringLiteral("员工编号不存在或者出现异常错误! ")};
    for (int i = 0; i < 3; ++i) {
        const QString text = messages()[i].text;
        // The fixed text stays the first line, so the text users already know is kept, and the
        // cause follows after the line break.
        EXPECT_TRUE(text.startsWith(fixed[i] + QLatin1Char('\n'))) << text.toStdString();
        // The cause must name the lock in one of two wordings.
        EXPECT_TRUE(text.contains(QStringLiteral("占用")) || text.contains(QStringLiteral("其他程序使用")))
            << text.toStdString();
        EXPECT_EQ(messages()[i].icon, MsgIcon::Critical);
        EXPECT_EQ(messages()[i].title, QStringLiteral("错误"));
    }
    // The modify window says it could not read the employee and does not open.
    EXPECT_EQ(before, 3u);
    // Formmod reports that it cannot read the employee's data and must not stay open.
    EXPECT_TRUE(messages()[3].text.contains(QStringLiteral("无法读取员工资料"))) << messages()[3].text.toStdString();
    EXPECT_FALSE(WindowHost::Exists<Formmod>());
    // Nothing changed, and the windows keep their inputs for another try.
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='N01'")), 0);
    EXPECT_EQ(count(QStringLiteral("员工信息"), QStringLiteral("员工编号='E01'")), 1);
    // Only L01 is in 员工离职, so E01 was not copied and L01 was not deleted.
    EXPECT_EQ(count(QStringLiteral("员工离职"), QStringLiteral("员工编号 in ('E01', 'L01')")), 1);
    EXPECT_TRUE(WindowHost::Exists<Formlr>() && WindowHost::Exists<Formyglz>() && WindowHost::Exists<Formdel>());

    // The failures their texts name still read as before, without a second line.
    clearMessages();
    // Without the lock, these ordinary failures must give the fixed text alone, with no second
    // line.
    resign->ui.Text1->setText(QStringLiteral("ZZ"));
    resign->Command1_Click();
    del->ui.Text1->setText(QStringLiteral("ZZ"));
    del->Command1_Click();
    entryWindow->ui.Text1->setText(QStringLiteral("E01"));
    entryWindow->ui.Text2->setText(QStringLiteral("重复"));
    entryWindow->Command1_Click();
    // The order is resign, delete, entry, matching the three handler calls above.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].text, fixed[1]);
    EXPECT_EQ(messages()[1].text, fixed[2]);
    EXPECT_EQ(messages()[2].text, fixed[0]);
}

TEST_F(SafeKeeping, ADamagedDatabaseIsCalledDamaged) {
    // Sixty rows with a 200-character remark each make the file at least six pages long, so the
    // pages between the first two and the last can be damaged.
    for (int i = 0; i < 60; ++i)
        addEmployee(QStringLiteral("P%1").arg(i), QStringLiteral("员工%1").arg(i), {{"备注", QString(200, QChar(u'记'))}});
    const int pages = PageCount(path(QStringLiteral("db2.mdb")));
    ASSERT_GE(pages, 6);
    // Pages 2 to pages-1 are damaged, leaving the last page intact.
    DamagePages(path(QStringLiteral("db2.mdb")), 2, pages - 1);
    enter(QStringLiteral("N01"));
    ASSERT_FALSE(messages().empty());
    // A save on the damaged file keeps the entry window's fixed text as its first line.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("出现错误或者编号重复，请重新录入！\n"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("数据库文件已损坏"))) << lastMessage().toStdString();
    // Damage must not be reported as a faulty database statement.
    EXPECT_FALSE(lastMessage().contains(QStringLiteral("数据库语句有误")));
}

// Each pasted tab, line feed, carriage return or CR LF pair becomes one blank in a single-line
// box. For example, "王\t小明\r\n" becomes "王 小明 " and "第一行\n\n第三行" gets two blanks.
TEST_F(SafeKeeping, PastedLineBreaksAndTabsBecomeBlanksInSingleLineBoxes) {
    auto* w = entry();
    halvern::test::activate(w);
    auto paste = [](QWidget* box, const QString& text) {
        // The click lands near the left edge at half height, which puts the focus into the box.
        halvern::test::click(box, Qt::LeftButton, QPoint(4, box->height() / 2));
        QApplication::clipboard()->setText(text);
        QWidget* focus = halvern::test::focused();
        // For the combo box text3, focus lands on its line edit, whose parent is the box.
        EXPECT_TRUE(focus == box || focus->parentWidget() == box);
        halvern::test::press(Qt::Key_V, Qt::ControlModifier);
    };
    paste(w->ui.Text1, QStringLiteral("N1\nN2"));
    paste(w->ui.Text2, QStringLiteral("王\t小明\r\n"));
    w->ui.text3->setEditText(QString());
    paste(w->ui.text3, QStringLiteral("销售\r部"));
    paste(w->ui.Text18, QStringLiteral("第一行\n\n第三行"));
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("N1 N2"));
    // The tab gives one blank and the CR LF pair gives a single trailing blank.
    EXPECT_EQ(w->ui.Text2->text(), QStringLiteral("王 小明 "));
    EXPECT_EQ(w->ui.text3->currentText(), QStringLiteral("销售 部"));
    EXPECT_EQ(w->ui.Text18->text(), QStringLiteral("第一行  第三行"));
    // Typing after a paste goes on behind the pasted text.
    halvern::test::type(QStringLiteral("X"));
    // The cursor ends behind the pasted text, so the typed X is appended at the end.
    EXPECT_EQ(w->ui.Text18->text(), QStringLiteral("第一行  第三行X"));

    // The number "N1 N2" now contains a blank, and it must carry over into the photograph's file
    // name.
    Module().PicturePath = chosenPicture();
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    // The blank is kept as it stands in the stored path.
    EXPECT_EQ(picture(QStringLiteral("N1 N2")), QStringLiteral("\\pic\\N1 N2.jpg"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pic/N1 N2.jpg"))).isFile());
}
