/*
 * Opens each records window over a fixture holding one employee with a photograph and one leaver,
 * and passes it to expectReadable from WindowLookTest. Windows that need more than opening get it
 * first: the combined search gets two listed conditions, and the two view windows get a number to
 * show. For those two views the size of the scaled photograph is then checked.
 */
#include "PictureFiles.h"
#include "WindowLookTest.h"

#include "records/AddSearch.h"
#include "records/Formdel.h"
#include "records/Formlr.h"
#include "records/Formmod.h"
#include "records/Formshow1.h"
#include "records/Formyglz.h"
#include "records/formmzb.h"
#include "records/formqhb.h"
#include "records/formshow.h"
#include "records/formygdd.h"
#include "records/frmllrc.h"
#include "records/frmloadpic.h"
#include "shell/Form1.h"
#include "common/ModuleState.h"

#include <QLabel>
#include <QListWidget>

using namespace platform;
using namespace halvern;
using halvern::test::WindowLookTest;
using halvern::test::WritePicture;

class RecordWindowLook : public WindowLookTest {
protected:
    void SetUp() override {
        WindowLookTest::SetUp();
        // A photograph twice as wide as high: a 120 × 150 box must not stretch it.
        ASSERT_TRUE(WritePicture(path(QStringLiteral("pic/E1.jpg")), Qt::darkBlue, "JPG", QSize(300, 150)));
        addEmployee(QStringLiteral("E1"), QStringLiteral("张三_鹰"),
                    {{QStringLiteral("部门"), QStringLiteral("技术部 ")}, {QStringLiteral("图片"), QStringLiteral("pic/E1.jpg")}});
        db()->execute(QStringLiteral("insert into 员工离职 (员工编号, 姓名, 图片, 离职原因) values ('L1', '李四', 'pic/E1.jpg', '另谋高就 ')"));
        // The records windows open with the main window already showing, and with the current
        // employee set to E1 for windows that take their number from it.
        WindowHost::Show(WindowHost::Default<Form1>());
        Module().CurrentEmployeeNo = QStringLiteral("E1");
    }
};

TEST_F(RecordWindowLook, EntryWindowAndItsDropDownLists) { expectReadable<Formlr>(); }
TEST_F(RecordWindowLook, ModifyWindow) { expectReadable<Formmod>(); }
TEST_F(RecordWindowLook, LeaverDeletion) { expectReadable<Formdel>(); }
TEST_F(RecordWindowLook, DepartmentTransferAndItsDepartmentList) { expectReadable<formygdd>(); }
TEST_F(RecordWindowLook, Resignation) { expectReadable<Formyglz>(); }
TEST_F(RecordWindowLook, PhotographPicker) { expectReadable<frmloadpic>(); }
TEST_F(RecordWindowLook, CareerHistoryEditor) { expectReadable<frmllrc>(); }
TEST_F(RecordWindowLook, NationalityTable) { expectReadable<formmzb>(); }
TEST_F(RecordWindowLook, RegionTable) { expectReadable<formqhb>(); }

TEST_F(RecordWindowLook, CombinedSearchWithConditionsListed) {
    auto* w = WindowHost::Default<AddSearch>();
    WindowHost::Show(w, ShowMode::Modal);
    // Two condition lines, the second joined with and, fill the list, so its layout is judged with
    // content rather than empty.
    w->ui.list1->addItems({QStringLiteral("姓名        =(等于)        张三_鹰"), QStringLiteral("and 部门   like(包含)   技术")});
    expectReadable(w);
}

TEST_F(RecordWindowLook, EmployeeViewKeepsThePhotographsProportions) {
    Module().ViewEmployeeNo = QStringLiteral("E1");
    auto* w = WindowHost::Default<formshow>();
    WindowHost::Show(w, ShowMode::Modal);
    expectReadable(w);
    const QPixmap shown = w->ui.Image1->pixmap();
    ASSERT_FALSE(shown.isNull());
    // Scaling 300 × 150 to fit a 120-wide box by a factor of 0.4 gives 120 × 60; a stretched image
    // would be 120 × 150.
    EXPECT_EQ(shown.size(), QSize(120, 60));
}

TEST_F(RecordWindowLook, LeaverViewKeepsThePhotographsProportions) {
    Module().ViewEmployeeNo = QStringLiteral("L1");
    auto* w = WindowHost::Default<Formshow1>();
    WindowHost::Show(w, ShowMode::Modal);
    expectReadable(w);
    // The leaver L1 uses E1's picture file, so the same 120 × 60 result is expected.
    EXPECT_EQ(w->ui.Image1->pixmap().size(), QSize(120, 60));
}
