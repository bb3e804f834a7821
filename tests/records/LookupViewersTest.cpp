/*
 * Checks the two lookup windows, formmzb on table 民族 and formqhb on table 行政区划. The tests cover
 * the window titles and grid header captions, a grid of one header row plus one row per table row,
 * re-reading the table on each opening, and the handling of an empty table and a missing database
 * file.
 */
#include "TestProgram.h"

#include "platform/WindowHost.h"
#include "records/formmzb.h"
#include "records/formqhb.h"

#include <QFile>

using namespace platform;
using namespace halvern;
using halvern::test::ProgramTest;

class LookupViewers : public ProgramTest {};

TEST_F(LookupViewers, NationalitiesShowEveryRowOfTheTable) {
    auto* w = openWindow<formmzb>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("民族信息"));
    const int n = count(QStringLiteral("民族"));
    ASSERT_GT(n, 0);
    EXPECT_EQ(w->Adodc1->RecordCount(), n);
    // Rows counts the header row, so a table of n rows gives n + 1 and an empty table gives 1.
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), n + 1);
    EXPECT_EQ(w->ui.MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("民族"));
    const QString first = db()->scalar(QStringLiteral("select 民族 from 民族")).toString();
    EXPECT_EQ(w->ui.MSHFlexGrid1->TextMatrix(1, 0), first);
}

TEST_F(LookupViewers, RegionsShowCodeAndName) {
    auto* w = openWindow<formqhb>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("行政区划"));
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), count(QStringLiteral("行政区划")) + 1);
    EXPECT_EQ(w->ui.MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("code"));
    EXPECT_EQ(w->ui.MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("name"));
}

TEST_F(LookupViewers, EachOpeningRereadsTheTable) {
    const int n = count(QStringLiteral("行政区划"));
    // The first window is closed and events processed, so the next openWindow builds a new window
    // that reads the table again.
    openWindow<formqhb>()->close();
    processEvents();
    db()->execute(QStringLiteral("insert into 行政区划 values ('999999', '新区')"));
    auto* w = openWindow<formqhb>();
    EXPECT_EQ(w->Adodc1->RecordCount(), n + 1);
}

TEST_F(LookupViewers, AnEmptyTableShowsNoRowsAndNoMessage) {
    db()->execute(QStringLiteral("delete from 民族"));
    auto* w = openWindow<formmzb>();
    EXPECT_EQ(w->ui.MSHFlexGrid1->Rows(), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LookupViewers, AMissingDatabaseIsReportedAndTheWindowStaysEmpty) {
    // With db2.mdb removed, opening gives one critical box and a data source with zero records.
    QFile::remove(path(QStringLiteral("db2.mdb")));
    auto* w = openWindow<formmzb>();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(w->Adodc1->RecordCount(), 0);
}
