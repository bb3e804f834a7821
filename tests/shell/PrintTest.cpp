/*
 * Drives the main window's print command from the menu and checks what follows. When there is no
 * data, or the view is too wide, a critical message appears. Otherwise a visible frmPrint preview
 * opens, and its PrintPreview settings and exported PDF pages and text are inspected. The helpers
 * find each visible frmPrint among the top-level widgets and close one through its toolbar's quit
 * action. The fixture opens a new main window per test and deletes every preview still showing
 * before the base teardown runs.
 */
#include "TestProgram.h"
#include "MainWindowInput.h"
#include "PdfReader.h"

#include "platform/FlexGrid.h"
#include "platform/PrintPreview.h"
#include "platform/WindowHost.h"
#include "shell/Form1.h"
#include "common/ModuleState.h"
#include "shell/frmPrint.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QToolBar>
#include <QTreeWidgetItem>

using namespace platform;
using namespace halvern;
using halvern::test::pdfPages;
using halvern::test::pdfText;
using halvern::test::chooseView;
using halvern::test::menuCommand;
using halvern::test::ProgramTest;
using halvern::test::quickSearch;

namespace {

// Hidden previews are skipped, so the count drops once a preview is closed, whether or not its
// widget still exists.
QList<frmPrint*> previews() {
    QList<frmPrint*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<frmPrint*>(w); p && p->isVisible()) out << p;
    return out;
}

// A click on the preview's 关闭 button.
void closePreview(frmPrint* p) {
    // Both the toolbar and its quit action are looked up by object name inside the PrintPreview.
    // An ASSERT_TRUE here returns only from this helper, so the calling test goes on after a
    // failed lookup.
    auto* bar = p->pv->findChild<QToolBar*>(QStringLiteral("ControlBar"));
    auto* quit = p->pv->findChild<QAction*>(QStringLiteral("actQuit"));
    ASSERT_TRUE(bar && quit);
    // The preview is activated first so the toolbar click lands on the active window.
    halvern::test::activate(p);
    ASSERT_TRUE(halvern::test::clickToolButton(bar, quit));
}

}  // namespace

// w stays null until open() runs, so a test must call open() or previewOfBasicView() before
// print().
class PrintReport : public ProgramTest {
protected:
    Form1* w = nullptr;
    void open() { w = halvern::test::showMainWindow(); }
    // 打印 > 打印 from the menu bar.
    void print() { menuCommand(w, QStringLiteral("打印(&D)"), QStringLiteral("打印")); }
    // The one preview of the view 基本情况, opened from a new main window.
    frmPrint* previewOfBasicView() {
        // Returns null unless exactly one preview is visible after printing, so a caller's
        // ASSERT_TRUE also catches a missing or second preview.
        open();
        chooseView(w, 4);
        print();
        const QList<frmPrint*> shown = previews();
        return shown.size() == 1 ? shown.first() : nullptr;
    }
    void TearDown() override {
        // Deleting every visible preview here keeps a preview from one test out of previews() in
        // the next.
        for (frmPrint* p : previews()) delete p;
        ProgramTest::TearDown();
    }
};

// The employee table is emptied before the window opens, and the employee added after opening
// still leaves the print command with no data. The result is one critical message and no preview.
TEST_F(PrintReport, ProgramStartedWithoutEmployeesHasNothingToPrintEvenAfterEntries) {
    db()->execute(QStringLiteral("delete from 员工信息"));
    open();
    addEmployee("A001", "张三");
    chooseView(w, 4);
    print();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("没有可生成报表的数据！"));
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(previews().isEmpty());
}

TEST_F(PrintReport, FullRecordViewIsTooWideAndOpensNothing) {
    addEmployee("A001", "张三");
    open();
    // Printing in the start-up view and again in view 2 must give two identical critical messages.
    print();  // the view shown right after start
    chooseView(w, 2);
    print();
    ASSERT_EQ(messages().size(), 2u);
    for (const auto& m : messages()) {
        EXPECT_EQ(m.text, QStringLiteral("完整资料宽度超出打印页面,请选择导入EXCEL!"));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    }
    EXPECT_TRUE(previews().isEmpty());
    // frmPrint must also be absent from shown(), so no preview was opened and then hidden again.
    EXPECT_FALSE(shown().contains(QStringLiteral("frmPrint")));
}

TEST_F(PrintReport, BasicViewOpensAPreviewAnsweredWithTheReportsPageAndTitle) {
    addEmployee("A001", "张三", {{"部门", "财务部"}, {"职位", "会计"}, {"录用日期", "2003-04-05"}});
    addEmployee("B002", "李四", {{"部门", "销售部"}, {"职位", "销售经理"}});
    open();
    chooseView(w, 4);
    print();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    ASSERT_EQ(previews().size(), 1);
    frmPrint* f = previews().first();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(w->isVisible()) << "the preview opens beside the main window";
    // The grid's FormatString holds the print layout: headers separated by |, each prefixed with ^
    // and padded with leading blanks. Those blanks later decide the column widths.
    EXPECT_EQ(w->dgrid->FormatString, QStringLiteral("^     员工编号|^      姓名|^       部门|^       职位|^     录用日期"));

    PrintPreview* pv = f->pv;
    EXPECT_TRUE(pv->Started());
    // These page and margin values are fixed expectations of the report's setup, checked exactly
    // as the preview reports them.
    EXPECT_FLOAT_EQ(pv->GridTop(), 2034.0f);
    EXPECT_EQ(pv->PaperSize(), 9);
    EXPECT_EQ(pv->PaperOrientation(), 1);
    EXPECT_FLOAT_EQ(pv->LeftMargin(), 2.0f);
    EXPECT_FLOAT_EQ(pv->RightMargin(), 1.0f);
    EXPECT_FLOAT_EQ(pv->TopMargin(), 2.0f);
    EXPECT_FLOAT_EQ(pv->BottomMargin(), 1.0f);
    EXPECT_EQ(pv->StartZoom(), 100);
    // A StartZoom of 100 must also reach the Qt preview widget as a zoom factor of 1.0.
    EXPECT_DOUBLE_EQ(pv->previewWidget()->zoomFactor(), 1.0);
    EXPECT_TRUE(pv->ControlBarVisible());
    EXPECT_EQ(pv->Copies(), 1);
    EXPECT_TRUE(pv->Collate());
    EXPECT_TRUE(pv->AllPages());
    EXPECT_FALSE(pv->DoublePage());

    // The PDF goes into the test's own directory. Its extracted text must hold the title, every
    // header and each seeded value, with both employees fitting on one page.
    const QString file = path(QStringLiteral("report.pdf"));
    ASSERT_NO_THROW(pv->ExportPdf(file));
    EXPECT_EQ(pdfPages(file), 1);
    const QString text = pdfText(file);
    for (const char* expected : {"人事资料数据报表", "员工编号", "姓名", "部门", "职位", "录用日期", "A001", "张三", "财务部",
                                 "会计", "2003-04-05", "B002", "李四", "销售经理"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(PrintReport, TitleFontResolvesToTheInstalledKaiFont) {
    // Depends on the fonts installed on the machine: the requested family must resolve to an
    // installed family whose name contains UKai.
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("楷体_GB2312"), 35)).family().contains(QStringLiteral("UKai")));
}

TEST_F(PrintReport, LongViewRunsOverSeveralPagesWithEveryEmployeeOnce) {
    // The numbers E0001 to E0120 come from %1 zero-padded to four digits. That is enough rows for
    // view 6 to need at least three pages.
    for (int i = 1; i <= 120; ++i)
        addEmployee(QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i), {{"部门", "生产部"}});
    open();
    chooseView(w, 6);  // 其他情况
    print();
    ASSERT_EQ(previews().size(), 1);
    PrintPreview* pv = previews().first()->pv;
    EXPECT_GE(pv->PageCount(), 3);
    const QString file = path(QStringLiteral("long.pdf"));
    ASSERT_NO_THROW(pv->ExportPdf(file));
    EXPECT_EQ(pdfPages(file), pv->PageCount());
    const QString text = pdfText(file);
    // The title appears once in the whole PDF while the 上岗证 header repeats per page. Each employee
    // number must appear exactly once, so no row is repeated or dropped at a page break.
    EXPECT_EQ(text.count(QStringLiteral("人事资料数据报表")), 1);
    EXPECT_EQ(text.count(QStringLiteral("上岗证")), pv->PageCount()) << "header row on every page";
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(text.count(QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'))), 1) << i;
}

// Each print request opens its own preview. Closing the first through its quit action leaves the
// second and the main window open.
TEST_F(PrintReport, EachRequestOpensAnotherPreviewAndExitClosesOnlyItsOwn) {
    addEmployee("A001", "张三");
    open();
    chooseView(w, 5);
    print();
    print();
    ASSERT_EQ(previews().size(), 2);
    frmPrint* first = previews().first();
    closePreview(first);
    // Lets the close take effect before the previews are counted again.
    processEvents();
    EXPECT_EQ(previews().size(), 1);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PrintReport, PreviewControlFollowsTheWindowLessItsBorder) {
    addEmployee("A001", "张三");
    frmPrint* f = previewOfBasicView();
    ASSERT_TRUE(f);
    f->resize(700, 500);
    processEvents();
    const QRect outer = f->frameGeometry();
    // The control sits at 3,4 and is smaller than the outer frame by fixed amounts. The frame is
    // read after the resize and processEvents, so the expected rectangle follows the new size.
    EXPECT_EQ(f->pv->geometry(), QRect(3, 4, outer.width() - 16, outer.height() - 41));
}

// A quick search first replaces the grid with full records, putting 性别 in column 4. Printing then
// applies the view's layout headers to the first five columns without touching the data.
TEST_F(PrintReport, TheMainGridKeepsTheViewsLayoutAfterPrintingEvenOverASearchResult) {
    addEmployee("A001", "张三", {{"部门", "财务部"}, {"职位", "会计"}, {"性别", "男"}});
    open();
    chooseView(w, 4);  // 基本情况
    quickSearch(w, QStringLiteral("cx"), QStringLiteral("姓名"), QStringLiteral("=(等于)"), QStringLiteral("张三"));
    ASSERT_EQ(w->dgrid->TextMatrix(0, 4), QStringLiteral("性别"));
    // Column 5 lies outside the five-entry layout, so its width must be the same after printing.
    const int untouched = w->dgrid->ColWidth(5);

    print();
    ASSERT_EQ(previews().size(), 1);
    for (frmPrint* p : previews()) closePreview(p);
    processEvents();

    // The layout's header texts stand over the first five columns, whatever they hold.
    const QStringList headers{QStringLiteral("员工编号"), QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("职位"),
                              QStringLiteral("录用日期")};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(w->dgrid->TextMatrix(0, c), headers[c]) << c;
        // Header text and alignment are checked through the FlexGrid API and through the Qt model
        // header alike, so both stay in step.
        EXPECT_EQ(w->dgrid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]) << c;
        EXPECT_EQ(w->dgrid->ColAlignment(c), FlexGrid::CenterCenter) << c;
        EXPECT_EQ(w->dgrid->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                  static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter))
            << c;
    }
    // The searched record's own value stays under the relabelled column, and column 5 keeps its
    // own header.
    EXPECT_EQ(w->dgrid->TextMatrix(1, 4), QStringLiteral("男"));
    EXPECT_EQ(w->dgrid->TextMatrix(0, 5), QStringLiteral("出生日期"));
    // The blanks set the widths: "^      姓名" is narrower than "^       部门" and "^     员工编号".
    EXPECT_LT(w->dgrid->ColWidth(1), w->dgrid->ColWidth(2));
    EXPECT_LT(w->dgrid->ColWidth(1), w->dgrid->ColWidth(0));
    const QFontMetrics fm(w->dgrid->horizontalHeader()->font());
    // The column must be at least as wide as the padded header text measured in the header's font.
    EXPECT_GE(w->dgrid->columnWidth(2), fm.horizontalAdvance(QStringLiteral("       部门")));
    EXPECT_EQ(w->dgrid->ColWidth(5), untouched);

    // The next view brings back its own headers.
    chooseView(w, 6);
    // After printing, switching views still loads that view's headers, here 婚育证 in column 4.
    EXPECT_EQ(w->dgrid->TextMatrix(0, 4), QStringLiteral("婚育证"));
}

// View 5 has six columns but only a five-entry layout, so the width of the sixth column must come
// from its header and values.
TEST_F(PrintReport, AColumnTheLayoutLeavesOutIsPrintedWideEnoughForItsHeaderAndValues) {
    addEmployee("A001", "张三", {{"部门", "财务部"}, {"合同编号", "HT-2003-0001"}});
    addEmployee("B002", "李四", {{"部门", "销售部华东区"}});
    open();
    chooseView(w, 5);  // 工作情况: six columns, a layout of five
    print();
    ASSERT_EQ(previews().size(), 1);
    // ColumnWidths are compared in twips below.
    const QList<double> widths = previews().first()->pv->ColumnWidths();
    ASSERT_EQ(widths.size(), 6);

    QPrinter printer(QPrinter::HighResolution);
    QFont font(w->dgrid->font().family());
    // QFont::pointSizeF returns -1 for a font sized in pixels; 9 points is used then.
    font.setPointSizeF(w->dgrid->font().pointSizeF() > 0 ? w->dgrid->font().pointSizeF() : 9);
    const QFontMetricsF fm(font, &printer);
    // Converts a text's advance from printer pixels to twips as pixels × 1440 / resolution. For
    // example, 600 px at 1200 dpi gives 720 twips.
    const auto twips = [&](const QString& s) { return fm.horizontalAdvance(s) * 1440.0 / printer.resolution(); };
    // Beyond the cell's padding, at least a blank's room on either side of the longest text.
    EXPECT_GE(widths[5], twips(QStringLiteral("销售部华东区")) + 2 * 60.0 + twips(QStringLiteral("  ")));
    // The name column must hold its blank-padded layout header.
    EXPECT_GE(widths[1], twips(QStringLiteral("      姓名")));

    const QString file = path(QStringLiteral("work.pdf"));
    ASSERT_NO_THROW(previews().first()->pv->ExportPdf(file));
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("销售部华东区")));
}

// Runs only where no default printer exists. There the print action must report the missing
// printer. The export, with the chooser pointing into a folder that does not exist, must report
// failure. Both come as critical 提示 messages while the preview stays open.
TEST_F(PrintReport, ThePreviewWindowTellsAFailedPrintAndAFailedExport) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
    addEmployee("A001", "张三");
    frmPrint* f = previewOfBasicView();
    ASSERT_TRUE(f);
    auto* bar = f->pv->findChild<QToolBar*>(QStringLiteral("ControlBar"));
    ASSERT_TRUE(bar);
    halvern::test::activate(f);
    ASSERT_TRUE(halvern::test::clickToolButton(bar, f->pv->findChild<QAction*>(QStringLiteral("actPrint"))));
    // The chooser is replaced for this one click and reset to empty right after, so later tests
    // get the default chooser back.
    PrintPreview::SetPdfFileChooser([this](QWidget*, const QString&) { return path(QStringLiteral("no/such/x.pdf")); });
    ASSERT_TRUE(halvern::test::clickToolButton(bar, f->pv->findChild<QAction*>(QStringLiteral("actPdf"))));
    PrintPreview::SetPdfFileChooser({});
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("没有找到可用的打印机，无法打印。可以先导出为PDF文件再打印。"));
    EXPECT_TRUE(messages()[1].text.startsWith(QStringLiteral("导出PDF失败："))) << messages()[1].text.toStdString();
    for (const auto& m : messages()) {
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, QStringLiteral("提示"));
    }
    EXPECT_TRUE(f->isVisible());
}
