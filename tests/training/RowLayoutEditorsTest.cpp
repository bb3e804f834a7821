/*
 * Checks the two editors that keep the row names of the assessment sheets: Formnew works on the
 * manager tables and Formnew1 on the staff tables. Each editor has two halves, one per table. The
 * upper grid, the Text2 combo and Text1 with Command1 and Command2 work on the 竖2 table, and the
 * lower grid, the Text4 combo and text3 with Command3 and Command4 work on the 竖1 table. Command1
 * and Command3 add the typed name, and Command2 and Command4 delete the name shown in the combo.
 * names() reads a table back in id order, so each check also fixes the order of the rows.
 */
#include "ShownTexts.h"
#include "TestProgram.h"
#include "UserInput.h"

#include "platform/Recordset.h"
#include "platform/WindowHost.h"
#include "training/Formnew.h"
#include "training/Formnew1.h"

using namespace platform;
using namespace halvern;
using halvern::test::ProgramTest;
using halvern::test::clickControl;
using halvern::test::comboItems;
using halvern::test::gridColumn;

class RowLayoutEditors : public ProgramTest {
protected:
    QStringList names(const QString& table) {
        Recordset rs;
        // QuoteIdentifier keeps the non-ASCII table name a valid identifier; ordering by id keeps
        // insertion order, so last() is the newest name.
        rs.Open(QStringLiteral("select su from %1 order by id").arg(QuoteIdentifier(table)), db());
        QStringList out;
        for (; !rs.EOF_(); rs.MoveNext()) out << rs.Text(QStringLiteral("su"));
        return out;
    }

};

TEST_F(RowLayoutEditors, ManagersEditorShowsGroupsAboveAndItemsBelow) {
    auto* w = openWindow<Formnew>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("经理考核表定义"));
    EXPECT_EQ(gridColumn(w->ui.MSHFlexGrid1), (QStringList{QStringLiteral("上半年"), QStringLiteral("下半年")}));
    // Row 0 holds the column name as a header, which is why a grid of n names has n + 1 rows in
    // the checks below.
    EXPECT_EQ(w->ui.MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("su"));
    EXPECT_EQ(gridColumn(w->ui.MSHFlexGrid2),
              (QStringList{QStringLiteral("自我评价"), QStringLiteral("上级评价"), QStringLiteral("部门评价")}));
    EXPECT_EQ(comboItems(w->ui.Text2), (QStringList{QStringLiteral("上半年"), QStringLiteral("下半年")}));
    EXPECT_EQ(w->ui.Text2->currentText(), QStringLiteral("下半年"));  // the last name
    EXPECT_EQ(w->ui.Text4->currentText(), QStringLiteral("部门评价"));
    EXPECT_TRUE(w->ui.Text1->text().isEmpty());
    EXPECT_TRUE(w->ui.text3->text().isEmpty());
}

TEST_F(RowLayoutEditors, AnAddGoesLastInItsLevelAndLeavesTheOtherHalfAlone) {
    auto* w = openWindow<Formnew>();
    w->ui.Text4->setEditText(QStringLiteral("typed, not deleted"));
    w->ui.Text1->setText(QStringLiteral("全年"));
    clickControl(w->ui.Command1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(names(QStringLiteral("经理竖2")),
              (QStringList{QStringLiteral("上半年"), QStringLiteral("下半年"), QStringLiteral("全年")}));
    // Three names plus the header row give 4 rows, while the lower grid keeps its 4 because an add
    // touches only its own half.
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(w->ui.Text2->currentText(), QStringLiteral("全年"));
    EXPECT_TRUE(w->ui.Text1->text().isEmpty());
    // The text typed into the other half's combo survives the reload of the upper half.
    EXPECT_EQ(w->ui.Text4->currentText(), QStringLiteral("typed, not deleted"));
    EXPECT_EQ(w->ui.MSHFlexGrid2->Rows(), 4);

    w->ui.text3->setText(QStringLiteral("  "));  // blanks are a name
    clickControl(w->ui.Command3);
    // The name is stored untrimmed, so a box of blanks passes the emptiness check.
    EXPECT_EQ(names(QStringLiteral("经理竖1")).last(), QStringLiteral("  "));
    EXPECT_EQ(w->ui.Text4->count(), 4);
    EXPECT_EQ(names(QStringLiteral("经理竖2")).size(), 3);
}

TEST_F(RowLayoutEditors, EmptyBoxesAreRefusedInBothHalves) {
    auto* w = openWindow<Formnew>();
    w->ui.Text2->setEditText(QString());
    w->ui.Text4->setEditText(QString());
    clickControl(w->ui.Command1);
    clickControl(w->ui.Command2);
    clickControl(w->ui.Command3);
    clickControl(w->ui.Command4);
    // Each of the four buttons, the two adds and the two deletes, refuses on its own, giving one
    // critical message each and writing nothing.
    ASSERT_EQ(messages().size(), 4u);
    for (const MsgRecord& m : messages()) {
        EXPECT_EQ(m.text, QStringLiteral("请填写栏目"));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, QStringLiteral("提示"));
    }
    EXPECT_EQ(names(QStringLiteral("经理竖2")).size(), 2);
    EXPECT_EQ(names(QStringLiteral("经理竖1")).size(), 3);
}

TEST_F(RowLayoutEditors, DuplicatesAreKeptAndOneDeleteRemovesOneOfThem) {
    auto* w = openWindow<Formnew>();
    w->ui.text3->setText(QStringLiteral("上级评价"));
    clickControl(w->ui.Command3);
    // An add does not look for an existing name, so the table now holds 上级评价 twice.
    EXPECT_EQ(names(QStringLiteral("经理竖1")).count(QStringLiteral("上级评价")), 2);
    w->ui.Text4->setEditText(QStringLiteral("上级评价"));
    clickControl(w->ui.Command4);
    // The delete removed the earlier copy, the one lower in id order, and left the newly added one
    // last.
    EXPECT_EQ(names(QStringLiteral("经理竖1")),
              (QStringList{QStringLiteral("自我评价"), QStringLiteral("部门评价"), QStringLiteral("上级评价")}));
    // After the delete the combo is refilled in the table's order.
    EXPECT_EQ(comboItems(w->ui.Text4), names(QStringLiteral("经理竖1")));
    EXPECT_EQ(w->ui.MSHFlexGrid2->Rows(), 4);
    EXPECT_EQ(names(QStringLiteral("经理竖2")).size(), 2);
}

TEST_F(RowLayoutEditors, DeletingANameNotOnFileSaysSoAndChangesNothing) {
    auto* w = openWindow<Formnew>();
    w->ui.Text2->setEditText(QStringLiteral("第三季度"));
    w->ui.Text1->setText(QStringLiteral("kept"));
    clickControl(w->ui.Command2);
    ASSERT_EQ(messages().size(), 1u);
    // A name not in the table gives this message, and the Text1 box of the same half is not
    // cleared.
    EXPECT_EQ(messages()[0].text, QStringLiteral("输入有误！"));
    EXPECT_EQ(names(QStringLiteral("经理竖2")).size(), 2);
    EXPECT_EQ(w->ui.Text1->text(), QStringLiteral("kept"));
}

TEST_F(RowLayoutEditors, ANameWithAQuoteIsAddedAndDeletedLikeAnyOther) {
    auto* w = openWindow<Formnew>();
    // Quotes and comparison text in the name must be stored and matched as plain characters.
    w->ui.Text1->setText(QStringLiteral("O'Neil's 'x' or su<>'"));
    clickControl(w->ui.Command1);
    EXPECT_EQ(names(QStringLiteral("经理竖2")).last(), QStringLiteral("O'Neil's 'x' or su<>'"));
    w->ui.Text2->setEditText(QStringLiteral("O'Neil's 'x' or su<>'"));
    clickControl(w->ui.Command2);
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    // Only the quoted name is gone; no other row matched the delete.
    EXPECT_EQ(names(QStringLiteral("经理竖2")), (QStringList{QStringLiteral("上半年"), QStringLiteral("下半年")}));
}

TEST_F(RowLayoutEditors, DeletingTheLastRowEmptiesGridAndCombo) {
    auto* w = openWindow<Formnew>();
    for (const QString& n : {QStringLiteral("上半年"), QStringLiteral("下半年")}) {
        w->ui.Text2->setEditText(n);
        clickControl(w->ui.Command2);
    }
    EXPECT_TRUE(messages().empty());
    // Only the header row is left, and the combo holds no item and no text.
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), 1);
    EXPECT_EQ(w->ui.Text2->count(), 0);
    EXPECT_TRUE(w->ui.Text2->currentText().isEmpty());
}

TEST_F(RowLayoutEditors, StaffEditorWorksOnTheStaffTablesOnly) {
    auto* w = openWindow<Formnew1>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("员工考核表定义"));
    EXPECT_EQ(comboItems(w->ui.Text4), (QStringList{QStringLiteral("自我评价"), QStringLiteral("主管评价")}));
    w->ui.Text1->setText(QStringLiteral("全年"));
    clickControl(w->ui.Command1);
    w->ui.Text4->setEditText(QStringLiteral("主管评价"));
    clickControl(w->ui.Command4);
    EXPECT_EQ(names(QStringLiteral("员工竖2")).last(), QStringLiteral("全年"));
    // Command4 deleted 主管评价 from 员工竖1, while the manager tables keep their 2 and 3 rows.
    EXPECT_EQ(names(QStringLiteral("员工竖1")), QStringList{QStringLiteral("自我评价")});
    EXPECT_EQ(names(QStringLiteral("经理竖2")).size(), 2);
    EXPECT_EQ(names(QStringLiteral("经理竖1")).size(), 3);
}
