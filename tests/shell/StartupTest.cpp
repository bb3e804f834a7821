/*
 * Drives the start-up windows as a person would. It covers the sign-in window's keys, buttons and
 * messages, the splash's timed hand-over to sign-in, and the skin applied to a widget. It also
 * checks the two database connection strings and the restore path taken when db2.mdb is damaged.
 * SignIn opens the login window modeless and active, so key presses reach it. DamagedDatabase
 * builds on SignIn: it copies both databases into a temporary backup folder, then overwrites
 * db2.mdb, so that signing in leads to the restore window.
 */
#include "TestProgram.h"
#include "UserInput.h"

#include "platform/ProgramDir.h"
#include "platform/Skin.h"
#include "platform/WindowHost.h"
#include "common/ApplySkin.h"
#include "shell/Form1.h"
#include "shell/Formsjhf.h"
#include "common/ModuleState.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;
using namespace halvern;
using namespace halvern::test;

class SignIn : public ProgramTest {
protected:
    frmLogin* login() {
        // Modeless and activated, so the simulated key presses and focus checks act on this
        // window.
        auto* w = openWindow<frmLogin>(ShowMode::Modeless);
        activate(w);
        return w;
    }
    // Types over what a box holds, as a person who selects it first.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        // Ctrl+A selects everything in the box, so the typed text replaces the old contents
        // instead of adding to them.
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    bool picExists() { return QDir(path(QStringLiteral("pic"))).exists(); }
};

TEST_F(SignIn, OpensWithTheShippedAccountPrefilled) {
    auto* w = login();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("登录"));
    // Both boxes arrive filled, so pressing Enter signs in with no typing.
    EXPECT_EQ(w->ui.txtUserName->text(), QStringLiteral("lorap"));
    EXPECT_EQ(w->ui.txtPassword->text(), QStringLiteral("lorap"));
    EXPECT_EQ(w->ui.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w->ui.cmdOK->isDefault());
}

TEST_F(SignIn, UnknownNameIsRefusedAndMakesNoPhotographFolder) {
    auto* w = login();
    retype(w->ui.txtUserName, QStringLiteral("nobody"));
    press(Qt::Key_Return);  // Enter in the name box presses the default button
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("用户或者密码不正确！！"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("登录"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    // An unknown name is refused before the photograph folder is made; compare the wrong-password
    // case, where the folder exists.
    EXPECT_FALSE(picExists());
    EXPECT_TRUE(WindowHost::Exists<frmLogin>());
    // The typed name is still stored in the module state even though sign-in failed.
    EXPECT_EQ(Module().CurrentUserName, QStringLiteral("nobody"));
}

TEST_F(SignIn, WrongPasswordSelectsItForRetypingAndStillMakesTheFolder) {
    auto* w = login();
    retype(w->ui.txtPassword, QStringLiteral("LORAP"));  // case counts
    press(Qt::Key_Enter);  // the keypad's Enter too
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("无效的密码，请重试!"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::None);
    // The whole wrong password is left selected, so the next keystrokes replace it.
    EXPECT_EQ(w->ui.txtPassword->selectedText(), QStringLiteral("LORAP"));
    EXPECT_TRUE(picExists());
    EXPECT_FALSE(w->LoginSucceeded);
    EXPECT_FALSE(WindowHost::Exists<Form1>());
}

TEST_F(SignIn, RightPasswordOpensTheMainWindowAndClosesSignIn) {
    auto* w = login();
    w->ui.txtPassword->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_FALSE(WindowHost::Exists<frmLogin>());
    ASSERT_TRUE(WindowHost::Exists<Form1>());
    EXPECT_TRUE(WindowHost::Default<Form1>()->IsLoaded());
    EXPECT_EQ(WindowHost::Default<Form1>()->windowTitle(), QStringLiteral("VARNO HRMS 人事管理系统 2.3"));
    EXPECT_TRUE(picExists());
    EXPECT_EQ(Module().CurrentUserPassword, QStringLiteral("lorap"));
}

TEST_F(SignIn, OnlyTheFirstRowOfANameCounts) {
    // This adds a second row with the shipped name and a different password; signing in with that
    // password must still fail.
    userDb()->execute(QStringLiteral("insert into cuser (cname,cpwd) values ('lorap','second')"));
    auto* w = login();
    retype(w->ui.txtPassword, QStringLiteral("second"));
    click(w->ui.cmdOK);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("无效的密码，请重试!"));
}

TEST_F(SignIn, EscEndsTheProgramFromEitherBox) {
    login()->ui.txtPassword->setFocus();
    press(Qt::Key_Escape);
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(WindowHost::Exists<frmLogin>());
    EXPECT_FALSE(WindowHost::Exists<Form1>());
}

TEST_F(SignIn, EnterPressesTheButtonThatHoldsTheFocus) {
    auto* w = login();
    w->ui.txtPassword->setFocus();
    press(Qt::Key_Tab);
    // The tab order runs from the password box to 确定 and then to 取消.
    ASSERT_EQ(focused(), w->ui.cmdOK);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), w->ui.cmdCancel);
    press(Qt::Key_Return);  // Enter on 取消 cancels, though 确定 is the default button
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(WindowHost::Exists<Form1>());
}

TEST_F(SignIn, UnreadableUserDatabaseEndsInOrder) {
    QFile::remove(path(QStringLiteral("cuser.mdb")));
    QFile f(path(QStringLiteral("cuser.mdb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The user database is replaced by bytes that no database reader accepts, so sign-in must fail
    // with one critical message and end the program.
    f.write(QByteArray(2048, '\x5a'));
    f.close();
    click(login()->ui.cmdOK);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(programEnded());
}

TEST_F(SignIn, SplashHandsOverAfterTheThirteenthTickOnly) {
    Main();
    EXPECT_TRUE(Module().ReminderHasRows);
    auto* splash = WindowHost::Default<frmSplash>();
    EXPECT_FALSE(splash->ui.Image1->pixmap().isNull());
    // At 200 ms a tick, the thirteen ticks below come to about 2.6 seconds of splash before
    // sign-in appears.
    EXPECT_EQ(splash->ui.Timer1->interval(), 200);
    // The timer's ticks, counted without waiting for them.
    for (int i = 0; i < 12; ++i) splash->Timer1_Timer();
    EXPECT_FALSE(WindowHost::Exists<frmLogin>());
    EXPECT_TRUE(splash->ui.Timer1->isActive());
    // The thirteenth tick stops the timer, closes the splash and opens sign-in, in that order of
    // showing.
    splash->Timer1_Timer();
    EXPECT_FALSE(splash->ui.Timer1->isActive());
    EXPECT_TRUE(WindowHost::Exists<frmLogin>());
    EXPECT_FALSE(WindowHost::Exists<frmSplash>());
    EXPECT_EQ(shown(), (QStringList{"frmSplash", "frmLogin"}));
}

TEST_F(SignIn, MissingSplashPictureShowsAnEmptySplash) {
    QFile::remove(path(QStringLiteral("varno.jpg")));
    Main();
    EXPECT_TRUE(WindowHost::Default<frmSplash>()->ui.Image1->pixmap().isNull());
}

class Skinning : public ProgramTest {};

TEST_F(Skinning, AppliesFontBackColourAndPicturesInOrder) {
    QWidget w;
    // The colour set here is overwritten by the skin, which shows that ApplySkin sets the colour
    // rather than keeping an existing one.
    SetBackColor(&w, 0x123456);
    Skin skin;
    ApplySkin(w, skin);
    EXPECT_EQ(BackColor(&w), 0xCECECEu);
    EXPECT_EQ(skin.settings(), (std::array<quint32, 6>{0xFFFFFF, 0xCC3333, 0, 0xFFFFFF, 0, 0x8000000F}));
    EXPECT_EQ(skin.attachValues(), (std::array<int, 6>{19, 20, 90, 140, 240, 400}));
    EXPECT_EQ(skin.captionFont().family(), QStringLiteral("宋体"));
    EXPECT_EQ(skin.captionFont().pointSize(), 9);
    EXPECT_FALSE(skin.captionPicture().isNull());
    EXPECT_FALSE(skin.borderPicture().isNull());
}

TEST_F(Skinning, MissingPicturesStillGiveFontAndColour) {
    // With both skin pictures removed, the font and back colour must still be applied, and the
    // caption picture stays null.
    QFile::remove(path(QStringLiteral("testcaptionbar.gif")));
    QFile::remove(path(QStringLiteral("testborders.gif")));
    QWidget w;
    Skin skin;
    ApplySkin(w, skin);
    EXPECT_EQ(BackColor(&w), 0xCECECEu);
    EXPECT_EQ(w.font().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(skin.captionPicture().isNull());
}

TEST(ConnectionStrings, ProgramDirectoryGetsExactlyOneSeparator) {
    SetProgramDir(QStringLiteral("/opt/halvern"));
    EXPECT_EQ(DbConnString(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=/opt/halvern/db2.mdb"));
    EXPECT_EQ(UserDbConnString(),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/halvern/cuser.mdb;Jet OLEDB:Database Password=wgm;"));
    // With the root as program folder, joining gives "/db2.mdb" rather than "//db2.mdb".
    SetProgramDir(QStringLiteral("/"));
    EXPECT_EQ(DbConnString(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=/db2.mdb"));
    // Clears the program folder so later tests do not inherit this setting.
    SetProgramDir(QString());
}

// A backup set in a folder of its own, and the program's db2.mdb damaged after it was made.
class DamagedDatabase : public SignIn {
protected:
    // The backup folder is removed along with the fixture.
    QTemporaryDir store;
    void SetUp() override {
        SignIn::SetUp();
        ASSERT_TRUE(store.isValid());
        // A001 is added before the copy, so after the damage its row exists only in the backup.
        addEmployee("A001", "张三");
        // The backup folder gets an empty pic folder next to the two copied databases.
        ASSERT_TRUE(QDir(store.path()).mkdir(QStringLiteral("pic")));
        for (const char* f : {"db2.mdb", "cuser.mdb"})
            ASSERT_TRUE(QFile::copy(path(QString::fromLatin1(f)), store.filePath(QString::fromLatin1(f))));
        QFile db(path(QStringLiteral("db2.mdb")));
        // Truncates and overwrites the program's db2.mdb with bytes that are not a database, while
        // the copy in store stays intact.
        ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        db.write(QByteArray(4096, '\x5a'));
    }
    // Opens a folder as a person does: from the root, a double-click on each folder down to it.
    static void openFolder(DirListBox* list, const QString& folder) {
        // Starts from the root item, then double-clicks one child per path part; for example
        // "/tmp/a" is walked as "tmp" and then "a".
        doubleClickItem(list, list->indexFromItem(list->topLevelItem(0)));
        for (const QString& name : QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            QTreeWidgetItem* open = list->currentItem();
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; open && i < open->childCount(); ++i)
                if (open->child(i)->text(0) == name) next = open->child(i);
            ASSERT_TRUE(next) << name.toStdString();
            doubleClickItem(list, list->indexFromItem(next));
        }
        // After the walk, the list's path must equal the cleaned folder, which shows the
        // double-clicks really opened it.
        ASSERT_EQ(list->Path(), QDir::cleanPath(folder));
    }
    void signIn() {
        // Relies on the prefilled account: Enter in the password box signs in as the shipped user.
        login()->ui.txtPassword->setFocus();
        press(Qt::Key_Return);
    }
};

TEST_F(DamagedDatabase, SignInOffersTheRestoreAndTheNextStartOpensTheRestoredData) {
    signIn();
    ASSERT_EQ(messages().size(), 1u);
    // The damage message offers OK and Cancel; OK, the default answer here, opens the restore
    // window.
    EXPECT_EQ(messages()[0].buttons, MsgButtons::OKCancel);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("不是数据库文件"))) << lastMessage().toStdString();
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("数据还原")));
    EXPECT_FALSE(WindowHost::Exists<Form1>());
    ASSERT_TRUE(WindowHost::Exists<Formsjhf>());
    auto* restore = WindowHost::Default<Formsjhf>();
    activate(restore);
    openFolder(restore->ui.Dir1, store.path());
    click(restore->ui.Command1);
    // Runs pending events so the restore's completion message and window closing take effect
    // before the checks.
    processEvents();
    EXPECT_EQ(lastMessage(), QStringLiteral("还原完成！！"));
    EXPECT_FALSE(WindowHost::Exists<Formsjhf>());
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(FileBytes(path(QStringLiteral("db2.mdb"))), FileBytes(store.filePath(QStringLiteral("db2.mdb"))));

    clearMessages();
    // A second sign-in stands for the next start, now against the restored db2.mdb.
    signIn();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    ASSERT_TRUE(WindowHost::Exists<Form1>());
    QStringList numbers;
    FlexGrid* grid = WindowHost::Default<Form1>()->dgrid;
    // Collects column 0 from row 1 to the last row, skipping the header row.
    grid->ScanRows(1, grid->Rows() - 1, [&](int, const QStringList& texts) { numbers << texts.at(0); });
    EXPECT_TRUE(numbers.contains(QStringLiteral("A001"))) << numbers.join(' ').toStdString();
}

TEST_F(DamagedDatabase, CancelEndsTheProgramAndLeavesTheFileAsItWas) {
    // Cancel is queued as the answer before the damage message appears.
    answer(MsgAnswer::Cancel);
    signIn();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(WindowHost::Exists<Formsjhf>());
    EXPECT_FALSE(WindowHost::Exists<Form1>());
    // Cancel must leave db2.mdb exactly as SetUp wrote it.
    EXPECT_EQ(FileBytes(path(QStringLiteral("db2.mdb"))), QByteArray(4096, '\x5a'));
}
