/*
 * Tests the print preview control and the column layout parsing the grid uses. The PreviewControl
 * fixture routes message boxes and the control's Failed signal into one messages list. Its host()
 * stands in for a form: it answers PrintPrepare with a top margin, hands over a grid in
 * PreCreateData, draws a title and moves the grid down in GridHeading, and logs every event. The
 * tests check the build order on first show, that no rebuild happens, and the scroll position on
 * opening. They also check wrapping of long cells, and that exporting and printing honour a cancel
 * by the user or the host.
 */
#include "PdfReader.h"
#include "UserInput.h"

#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/PrintPreview.h"

#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace platform;
using halvern::test::pdfPages;
using halvern::test::pdfText;

namespace {

// An unbound grid with a header row and numbered rows.
void fillGrid(FlexGrid& g, int rows) {
    g.SetCols(3);
    // Row 0 is the header, so the grid gets one more row than it has data rows.
    g.SetRows(rows + 1);
    g.SetTextMatrix(0, 0, QStringLiteral("编号"));
    g.SetTextMatrix(0, 1, QStringLiteral("姓名"));
    g.SetTextMatrix(0, 2, QStringLiteral("部门"));
    for (int r = 1; r <= rows; ++r) {
        // Numbers are zero-padded to four digits; row 7 gives N0007.
        g.SetTextMatrix(r, 0, QStringLiteral("N%1").arg(r, 4, 10, QLatin1Char('0')));
        g.SetTextMatrix(r, 1, QStringLiteral("员工%1").arg(r));
        g.SetTextMatrix(r, 2, QStringLiteral("销售部"));
    }
}

class PreviewControl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Any message box is answered OK and its text is kept, so a test can assert what the user
        // would have been told.
        SetMsgHandler([this](const MsgRecord& r) {
            messages << r.text;
            return MsgAnswer::OK;
        });
    }
    // Clears the handler, so that the lambda holding this does not outlive the fixture.
    void TearDown() override { SetMsgHandler({}); }
    // What the control tells its host has failed, as the host's message would show it.
    void hear(PrintPreview& pv) {
        QObject::connect(&pv, &PrintPreview::Failed, &pv, [this](const QString& text) { messages << text; });
    }
    // A host that hands over the grid and places a title; every event is logged.
    void host(PrintPreview& pv, FlexGrid* grid) {
        // The handler fills only ok and the top margin through its reference parameters. Every
        // other setting keeps the control's own value, which the first test checks for PaperSize.
        QObject::connect(&pv, &PrintPreview::PrintPrepare, &pv,
                         [this](bool& ok, int&, float&, float&, float&, float&, float& top, float&, int&, int&, bool&,
                                bool&) {
                             events << QStringLiteral("PrintPrepare");
                             ok = true;
                             top = 3.0f;
                         });
        QObject::connect(&pv, &PrintPreview::PreCreateData, &pv, [this, &pv, grid] {
            events << QStringLiteral("PreCreateData");
            pv.OutGrid(grid);
        });
        QObject::connect(&pv, &PrintPreview::GridHeading, &pv, [this, &pv](float& top) {
            events << QStringLiteral("GridHeading");
            pv.OutText(1144, 1343, QStringLiteral("楷体_GB2312"), 35, 0x80000008, false, false, false, false,
                       QStringLiteral("测试报表标题"), 10, true);
            // The grid starts below the title. With a top margin of 3 this is 3 × 567 + 900 =
            // 2601.
            top = pv.TopMargin() * 567.0f + 900.0f;
        });
        QObject::connect(&pv, &PrintPreview::DocumentFinished, &pv,
                         [this](bool&, short&, bool&, bool&, bool&, QList<int>&) { events << QStringLiteral("DocumentFinished"); });
        QObject::connect(&pv, &PrintPreview::StartPrint, &pv, [this](bool&) { events << QStringLiteral("StartPrint"); });
    }
    QString pdf(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    QStringList events;
    QStringList messages;
};

TEST(ColumnLayout, ALayoutAlignsNamesAndSizesTheColumnsItCoversAndLeavesTheRest) {
    // Columns are split at |, and a leading <, ^ or > sets left, centre or right alignment. Text
    // after ; is not a column, so this layout has four columns, and the fourth has no alignment
    // (-1).
    const QString layout = QStringLiteral("<编号 |^  姓名  |>部门|备注;不是列");
    const std::vector<ColumnFormat> cols = ParseFormatString(layout);
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[0].alignment, FlexGrid::LeftCenter);
    EXPECT_EQ(cols[1].alignment, FlexGrid::CenterCenter);
    EXPECT_EQ(cols[2].alignment, FlexGrid::RightCenter);
    EXPECT_EQ(cols[3].alignment, -1);
    EXPECT_EQ(cols[1].header, QStringLiteral("  姓名  "));  // its blanks widen the column
    EXPECT_EQ(cols[1].caption(), QStringLiteral("姓名"));

    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(2);
    // Column 3 gets its own alignment first, so the test can show that SetFormatString keeps it
    // when the layout gives none.
    grid.SetColAlignment(3, FlexGrid::RightCenter);
    grid.SetFormatString(layout);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.TextMatrix(0, c), cols[c].caption()) << c;
    EXPECT_EQ(grid.ColAlignment(0), FlexGrid::LeftCenter);
    EXPECT_EQ(grid.ColAlignment(1), FlexGrid::CenterCenter);
    EXPECT_EQ(grid.ColAlignment(2), FlexGrid::RightCenter);
    EXPECT_EQ(grid.ColAlignment(3), FlexGrid::RightCenter) << "a column the layout does not align keeps its own";
    EXPECT_EQ(GridAlignment(FlexGrid::CenterCenter), Qt::AlignHCenter | Qt::AlignVCenter);
    // General maps to left alignment, vertically centred like the other alignments.
    EXPECT_EQ(GridAlignment(FlexGrid::General), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(PreviewControl, BuildsTheDocumentOnceOnFirstShowAndPrintsNothingUnasked) {
    FlexGrid grid;
    fillGrid(grid, 3);
    PrintPreview pv;
    hear(pv);
    host(pv, &grid);
    pv.show();
    // The first show runs the whole build once, in this order. StartPrint is absent because
    // nothing was printed.
    EXPECT_EQ(events, (QStringList{"PrintPrepare", "PreCreateData", "GridHeading", "DocumentFinished"}));
    EXPECT_FLOAT_EQ(pv.TopMargin(), 3.0f) << "the answered set-up is taken";
    EXPECT_FLOAT_EQ(pv.GridTop(), 3.0f * 567.0f + 900.0f);
    EXPECT_EQ(pv.PaperSize(), 9) << "what the host leaves alone keeps the control's own value";
    // Hiding and showing again must not rebuild; the event log keeps its four entries.
    pv.hide();
    pv.show();
    EXPECT_EQ(events.size(), 4);
}

TEST_F(PreviewControl, OpensOnTheTopOfTheFirstPage) {
    FlexGrid grid;
    fillGrid(grid, 200);
    PrintPreview pv;
    hear(pv);
    host(pv, &grid);
    // 200 rows in a 500×400 window make the pages taller than the view, so there is a scroll
    // position to check.
    pv.resize(500, 400);
    pv.show();
    // Lets pending layout and scroll events run before the scroll bars are read.
    QApplication::processEvents();
    auto* pages = pv.findChild<QGraphicsView*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_GT(pages->verticalScrollBar()->maximum(), 0) << "the pages do not fit: there is a top to show";
    EXPECT_EQ(pages->verticalScrollBar()->value(), pages->verticalScrollBar()->minimum());
    EXPECT_EQ(pages->horizontalScrollBar()->value(), pages->horizontalScrollBar()->minimum());
}

TEST_F(PreviewControl, LongCellTextWrapsInsteadOfBeingCutOff) {
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(2);
    grid.SetTextMatrix(0, 0, QStringLiteral("编号"));
    grid.SetTextMatrix(0, 1, QStringLiteral("经历"));
    grid.SetTextMatrix(1, 0, QStringLiteral("A001"));
    QString story;
    // Forty segments make a cell far wider than a page, yet the PDF must still hold its last
    // words.
    for (int i = 0; i < 40; ++i) story += QStringLiteral("第%1段工作经历；").arg(i);
    grid.SetTextMatrix(1, 1, story + QStringLiteral("结束"));
    PrintPreview pv;
    hear(pv);
    host(pv, &grid);
    pv.Start();
    const QString file = pdf(QStringLiteral("wrap.pdf"));
    ASSERT_NO_THROW(pv.ExportPdf(file));
    // Line breaks and spaces from the PDF text are removed, so that wrapped text reads as one
    // string.
    const QString text = pdfText(file).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("第39段工作经历；结束"))) << text.toStdString();
}

TEST_F(PreviewControl, ExportButtonAsksForAFileAndCancelWritesNothing) {
    PrintPreview pv;
    hear(pv);
    pv.Start();
    halvern::test::activate(&pv);
    // A click on the control bar's 导出PDF button.
    const auto exportClicked = [&pv] {
        ASSERT_TRUE(halvern::test::clickToolButton(pv.findChild<QToolBar*>(QStringLiteral("ControlBar")),
                                                   pv.findChild<QAction*>(QStringLiteral("actPdf"))));
    };
    QString asked;
    // The chooser is a static hook on PrintPreview, so the test clears it again at its end.
    PrintPreview::SetPdfFileChooser([&](QWidget*, const QString& suggested) {
        asked = suggested;
        // An empty path means the user cancelled: nothing is written and no message appears.
        return QString();
    });
    exportClicked();
    EXPECT_TRUE(asked.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(messages.isEmpty());
    const QString file = pdf(QStringLiteral("chosen.pdf"));
    PrintPreview::SetPdfFileChooser([&](QWidget*, const QString&) { return file; });
    exportClicked();
    // The control was started without any host connected, and it exports as a single page.
    EXPECT_EQ(pdfPages(file), 1);
    // A path inside a missing folder cannot be written. The failure reaches the host through
    // Failed, with the path in its text.
    PrintPreview::SetPdfFileChooser([&](QWidget*, const QString&) { return dir.path() + QStringLiteral("/no/x.pdf"); });
    exportClicked();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("导出PDF失败")));
    EXPECT_EQ(messages[0], QStringLiteral("导出PDF失败：无法写入文件 %1/no/x.pdf。").arg(dir.path()));
    PrintPreview::SetPdfFileChooser({});
}

TEST_F(PreviewControl, PrintAsksTheHostFirstAndAHostsCancelStopsIt) {
    PrintPreview pv;
    hear(pv);
    bool ended = false;
    // The host sets cancel in StartPrint, so Print returns false, EndPrint never fires and no
    // message is raised.
    QObject::connect(&pv, &PrintPreview::StartPrint, &pv, [](bool& cancel) { cancel = true; });
    QObject::connect(&pv, &PrintPreview::EndPrint, &pv, [&] { ended = true; });
    pv.Start();
    EXPECT_FALSE(pv.Print());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
