#include "PictureFiles.h"
#include "TestProgram.h"
#include "UserInput.h"

#include "common/ModuleState.h"
#include "platform/WindowHost.h"
#include "records/frmloadpic.h"
#include "shell/Formsjbf.h"
#include "shell/Formsjhf.h"

#include <QDir>
#include <QTemporaryDir>

using namespace platform;
using namespace halvern;
using namespace halvern::test;

namespace {

class ChosenFolder : public ProgramTest {
protected:
    QTemporaryDir photos;  // where the clerk keeps the photographs
    QTemporaryDir store;   // where the backups go
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(photos.isValid() && store.isValid());
        ASSERT_TRUE(WritePicture(photos.filePath(QStringLiteral("A.jpg")), Qt::red));
    }
    template <class W>
    static W* open() {
        auto* w = openWindow<W>();
        activate(w);
        return w;
    }
};

TEST_F(ChosenFolder, FolderListsOpenWhereAFolderWasLastChosenWhileItIsThereElseAtHome) {
    EXPECT_EQ(open<Formsjhf>()->ui.Dir1->Path(), QDir::homePath());
    WindowHost::UnloadAll();

    // A photograph picked: the next opening of the picker, and the backup window, start in its folder.
    auto* picker = open<frmloadpic>();
    ASSERT_TRUE(picker->ui.Dir1->SetPath(photos.path()));
    clickItem(picker->ui.File1, picker->ui.File1->model()->index(0, 0));
    click(picker->ui.Command1);
    processEvents();
    ASSERT_FALSE(WindowHost::Exists<frmloadpic>());
    EXPECT_EQ(open<frmloadpic>()->ui.Dir1->Path(), photos.path());
    WindowHost::UnloadAll();
    auto* backup = open<Formsjbf>();
    EXPECT_EQ(backup->ui.Dir1->Path(), photos.path());

    // A backup made into a folder: the restore window starts there.
    ASSERT_TRUE(backup->ui.Dir1->SetPath(store.path()));
    click(backup->ui.Command1);
    processEvents();
    ASSERT_TRUE(QFile::exists(store.filePath(QStringLiteral("db2.mdb"))));
    EXPECT_EQ(open<Formsjhf>()->ui.Dir1->Path(), store.path());
    WindowHost::UnloadAll();

    // A folder gone since is no place to start.
    store.remove();
    EXPECT_EQ(open<Formsjhf>()->ui.Dir1->Path(), QDir::homePath());
}

}  // namespace
