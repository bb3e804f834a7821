/*
 * Covers the two exports of the main grid to a workbook: the 打印到EXCEl menu item and the toolbar's
 * prn button. SetSpreadsheetOpener takes the place of opening a spreadsheet program. The fixture's
 * opener records each file in opened and returns canOpen. A test then reads sheet 1 of the last
 * file and compares it with the grid cell by cell. The menu export puts the title in F1, leaves
 * row 2 empty, and writes the grid from row 3 with at most 27 columns. The toolbar export writes
 * every column from row 2.
 */
#include "TestProgram.h"
#include "MainWindowInput.h"
#include "XlsxReader.h"

#include "platform/DataControl.h"
#include "platform/SpreadsheetApplication.h"
#include "platform/WindowHost.h"
#include "shell/Form1.h"

#include <QDir>

using namespace platform;
using namespace halvern;
using halvern::test::chooseView;
using halvern::test::gridPopup;
using halvern::test::menuCommand;
using halvern::test::ProgramTest;
using halvern::test::quickSearch;
using halvern::test::toolbarButton;
using halvern::test::ReadSheet1;
using halvern::test::SheetCells;

namespace {

// Three employees, added out of number order, so a sort and the search order show in the exported
// rows.
class ExportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The opener captures this. TearDown clears it before the fixture is destroyed, so no
        // later export calls into a dead object.
        SetSpreadsheetOpener([this](const QString& file) {
            opened << file;
            return canOpen;
        });
        // 乙 gets a position, 甲 none and 丙 no hiring date. Empty cells must stay in their column
        // rather than shift the row left.
        addEmployee(QStringLiteral("2"), QStringLiteral("乙"),
                    {{QStringLiteral("部门"), QStringLiteral("B部")}, {QStringLiteral("职位"), QStringLiteral("职员")},
                     {QStringLiteral("录用日期"), QStringLiteral("2002-02-02")}});
        addEmployee(QStringLiteral("1"), QStringLiteral("甲"),
                    {{QStringLiteral("部门"), QStringLiteral("A部")}, {QStringLiteral("录用日期"), QStringLiteral("2001-01-01")}});
        addEmployee(QStringLiteral("3"), QStringLiteral("丙"), {{QStringLiteral("部门"), QStringLiteral("C部")}});
        // As wide as a common screen makes it, where the toolbar shows every button.
        f = halvern::test::wide(halvern::test::showMainWindow());
    }
    void TearDown() override {
        SetSpreadsheetOpener({});
        ProgramTest::TearDown();
    }
    void view(int position) { chooseView(f, position); }
    // 打印 > 打印到EXCEl from the menu bar, and the toolbar's button for the same.
    void menuExport() { menuCommand(f, QStringLiteral("打印(&D)"), QStringLiteral("打印到EXCEl")); }
    void toolbarExport() { toolbarButton(f, QStringLiteral("prn")); }
    // EXPECT, not ASSERT, because gtest's ASSERT macros return from the function and need a void
    // one. With nothing opened it returns an empty SheetCells, so the caller's checks fail rather
    // than crash.
    SheetCells lastSheet() const {
        EXPECT_FALSE(opened.isEmpty());
        return opened.isEmpty() ? SheetCells{} : ReadSheet1(opened.last());
    }
    // The grid, cell by cell, as it should stand from sheet row firstRow on.
    void expectGrid(const SheetCells& sheet, int firstRow, int maxCols) const {
        // maxCols caps the comparison at what the export copies: 27 for the menu, 30 for the
        // toolbar.
        const int cols = std::min(f->dgrid->Cols(), maxCols);
        for (int r = 0; r < f->dgrid->Rows(); ++r)
            for (int c = 0; c < cols; ++c)
                EXPECT_EQ(sheet.at(firstRow + r, c + 1), f->dgrid->TextMatrix(r, c)) << "grid cell " << r << "," << c;
        for (const auto& [pos, text] : sheet.cells) {
            if (pos.first >= firstRow) {
                EXPECT_LE(pos.second, cols) << "sheet cell " << pos.first << "," << pos.second;
            }
        }
    }

    Form1* f = nullptr;
    QStringList opened;
    bool canOpen = true;
};

TEST_F(ExportTest, MenuExportPutsTheTitleInF1AndTheGridFromRow3) {
    view(4);
    halvern::test::clickCell(f->dgrid, 1, 0);
    // Sorting by 员工编号 gives ".", 1, 2, 3. The placeholder comes first, so 甲 ("1") is the second
    // data row.
    gridPopup(f, 1, {QStringLiteral("排序"), QStringLiteral("员工编号")});  // ".", 1, 2, 3
    menuExport();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(messages().empty());
    // Named after its title, for a program that opens the file itself and saves it so.
    EXPECT_TRUE(QFileInfo(opened.first()).fileName().startsWith(QStringLiteral("人事基本资料-")))
        << opened.first().toStdString();
    const SheetCells sheet = lastSheet();
    ASSERT_TRUE(sheet.ok);
    // Row 1, column 6 is F1, where the title goes.
    EXPECT_EQ(sheet.at(1, 6), QStringLiteral("人事基本资料"));
    for (int c = 1; c <= 30; ++c) EXPECT_FALSE(sheet.has(2, c));
    EXPECT_EQ(sheet.at(3, 1), QStringLiteral("员工编号"));
    EXPECT_EQ(sheet.at(3, 5), QStringLiteral("录用日期"));
    // Header on row 3 and "." on row 4 put "1" on row 5. "3" is on row 7, the last row written.
    EXPECT_EQ(sheet.at(5, 1), QStringLiteral("1"));
    // 甲 has no position: an empty cell, and the hiring date still in column E.
    EXPECT_FALSE(sheet.has(5, 4));
    EXPECT_EQ(sheet.at(5, 5), QStringLiteral("2001-01-01"));
    EXPECT_EQ(sheet.maxRow(), 7);
    expectGrid(sheet, 3, 27);
}

TEST_F(ExportTest, MenuExportStopsAfter27ColumnsWhileTheToolbarCopiesThemAll) {
    // After load the grid shows every column of 员工信息: 30 of them.
    ASSERT_EQ(f->dgrid->Cols(), 30);
    menuExport();
    const SheetCells menu = lastSheet();
    // Column 27's header is 专业; nothing is written right of it.
    EXPECT_EQ(menu.at(3, 27), QStringLiteral("专业"));
    EXPECT_EQ(menu.maxColumn(), 27);
    expectGrid(menu, 3, 27);

    toolbarExport();
    const SheetCells toolbar = lastSheet();
    // The toolbar's header row is row 2 and reaches column 30, 图片.
    EXPECT_EQ(toolbar.at(2, 30), QStringLiteral("图片"));
    expectGrid(toolbar, 2, 30);
}

TEST_F(ExportTest, ToolbarExportStartsAtRow2KeepsTheSearchOrderAndEndsOnTheLastCell) {
    view(4);
    // The search keeps only numbers after "1": the header and the rows of 2 and 3.
    quickSearch(f, QStringLiteral("cx"), QStringLiteral("员工编号"), QStringLiteral(">(大于)"), QStringLiteral("1"));
    ASSERT_EQ(f->dgrid->Rows(), 3);  // header, 2, 3

    toolbarExport();
    ASSERT_EQ(opened.size(), 1);
    // Named after the view it was copied from.
    EXPECT_TRUE(QFileInfo(opened.first()).fileName().startsWith(f->PanelText(3) + QLatin1Char('-')))
        << opened.first().toStdString();
    EXPECT_FALSE(f->PanelText(3).isEmpty());
    const SheetCells sheet = lastSheet();
    // Row 1 stays empty: the toolbar export writes no title.
    for (int c = 1; c <= 30; ++c) EXPECT_FALSE(sheet.has(1, c));
    EXPECT_EQ(sheet.at(2, 1), QStringLiteral("员工编号"));
    EXPECT_EQ(sheet.at(3, 1), f->dgrid->TextMatrix(1, 0));
    EXPECT_EQ(sheet.at(4, 1), f->dgrid->TextMatrix(2, 0));
    // Header on row 2 and two data rows: the sheet ends on row 4.
    EXPECT_EQ(sheet.maxRow(), 4);
    expectGrid(sheet, 2, 30);
    // After the copy the grid's current cell is its last cell, at the bottom right.
    EXPECT_EQ(f->dgrid->Row(), f->dgrid->Rows() - 1);
    EXPECT_EQ(f->dgrid->Col(), f->dgrid->Cols() - 1);
}

TEST_F(ExportTest, AViewOfManyScreensIsCopiedWholeInItsOwnOrder) {
    // Several blocks of rows, the departments repeating: the order among equals counts too.
    {
        auto conn = db();
        Transaction tx(*conn);
        // 3 × kBlockRows + 5 rows puts the view past three blocks of kBlockRows. Departments
        // repeat every four rows (i % 4), so many rows share a sort key and their order among
        // equals is compared too.
        for (int i = 0; i < 3 * RecordModel::kBlockRows + 5; ++i)
            conn->execute(QStringLiteral("insert into 员工信息 (员工编号,姓名,部门) values (?,?,?)"),
                          {QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i),
                           QStringLiteral("部门%1").arg(i % 4)});
        tx.commit();
    }
    view(4);
    QStringList order;
    {
        auto conn = db();
        // The order the database gives for 部门 desc, which both exports must match row for row.
        Statement st(*conn, QStringLiteral("select 员工编号 from 员工信息 order by 部门 desc"));
        while (st.next()) order << st.value(0).toString();
    }
    // One grid row per employee plus the header.
    ASSERT_EQ(f->dgrid->Rows(), order.size() + 1);
    menuExport();
    const SheetCells menu = lastSheet();
    toolbarExport();
    const SheetCells toolbar = lastSheet();
    for (int r = 0; r < order.size(); ++r) {
        // Data starts on row 4 for the menu export (title, blank, header) and on row 3 for the
        // toolbar export (header on row 2).
        ASSERT_EQ(menu.at(r + 4, 1), order.at(r)) << r;
        ASSERT_EQ(toolbar.at(r + 3, 1), order.at(r)) << r;
    }
    EXPECT_EQ(menu.maxRow(), order.size() + 3);
    EXPECT_EQ(toolbar.maxRow(), order.size() + 2);
    expectGrid(toolbar, 2, 30);
}

TEST_F(ExportTest, WithoutASpreadsheetProgramTheMessageNamesTheFileAndTheWindowGoesOn) {
    // The opener now reports failure, as if no spreadsheet program were there.
    canOpen = false;
    view(4);
    menuExport();
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(messages().size(), 1u);
    // The message names the written file with native separators, and the file is still on disk.
    EXPECT_TRUE(messages()[0].text.contains(QDir::toNativeSeparators(opened.first())));
    EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo::exists(opened.first()));

    toolbarExport();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].icon, MsgIcon::Exclamation);

    // A workbook that cannot be written is a failure, told by either export.
    qputenv("TMPDIR", path(QStringLiteral("no/such/folder")).toLocal8Bit());
    menuExport();
    toolbarExport();
    ASSERT_EQ(messages().size(), 4u);
    for (std::size_t k : {2u, 3u}) {
        EXPECT_TRUE(messages()[k].text.contains(QStringLiteral("临时文件夹"))) << messages()[k].text.toStdString();
        EXPECT_EQ(messages()[k].icon, MsgIcon::Critical);
    }
    EXPECT_EQ(opened.size(), 2);
    // The window keeps working after the failures: a view change still updates panel 3 and
    // ViewMode.
    view(6);
    EXPECT_EQ(f->PanelText(3), QStringLiteral("其他情况"));
    EXPECT_EQ(f->ViewMode, 6);
}

}  // namespace
