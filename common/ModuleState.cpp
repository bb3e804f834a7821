/*
 * Keeps one ModuleState for the whole process and a pointer to whichever main window registered
 * itself. The functions that act on the main grid go through that pointer and return early while
 * it is null. The connection strings are built from ProgramDir() on each call, so they follow a
 * later SetProgramDir.
 */
#include "ModuleState.h"

#include "personnel/EmployeeRecord.h"
#include "personnel/PersonnelDatabase.h"

#include "platform/DataControl.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/PrintPreview.h"
#include "platform/ProgramDir.h"
#include "platform/Recordset.h"

#include <QFileInfo>

namespace halvern {

using namespace platform;

// A function-local static, built on the first call; every caller gets the same object.
ModuleState& Module() {
    static ModuleState state;
    return state;
}

// Assigns a default-constructed record over the shared one, so every field returns to its in-class
// default.
void ResetModuleState() { Module() = ModuleState{}; }

// The remembered folder is used only while it is non-empty and still names a directory; a folder
// deleted since it was chosen falls back to otherwise.
QString FolderListStart(const QString& otherwise) {
    const QString& chosen = Module().ChosenFolder;
    return !chosen.isEmpty() && QFileInfo(chosen).isDir() ? chosen : otherwise;
}

namespace {

// Returns a reference to the static pointer, so the register and withdraw functions write the same
// slot that the readers use.
MainWindowAccess*& mainWindow() {
    static MainWindowAccess* main = nullptr;
    return main;
}

}  // namespace

void RegisterMainWindow(MainWindowAccess* main) { mainWindow() = main; }

// Clears the slot only when it still holds this window, so a window that withdraws after another
// has registered leaves the newer one in place.
void WithdrawMainWindow(const MainWindowAccess* main) {
    if (mainWindow() == main) mainWindow() = nullptr;
}

QString DbConnString() { return PersonnelConnString(ProgramDir()); }

QString UserDbConnString() {
    // The directory goes in unchanged: a root directory yields "//cuser.mdb", which the file system reads as "/cuser.mdb".
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ProgramDir() +
           QStringLiteral("/cuser.mdb;Jet OLEDB:Database Password=") + kUserDbPassword + QLatin1Char(';');
}

void CheckEmployeeData() {
    // Cleared before the query, so if opening the database or the lookup throws, the flag reads
    // false rather than keeping a true from an earlier check.
    Module().HasEmployees = false;
    Module().HasEmployees = EmployeeRecord::AnyOnFile(*Connection::open(DbConnString()));
}

void FormatMainGrid(FlexGrid& grid) {
    grid.SetFillStyle(1);
    grid.SetRow(0);
    // The loop counter is the shared LoopIndex, so it holds grid.Cols() once the loop ends.
    short& i = Module().LoopIndex;
    for (i = 0; i < grid.Cols(); ++i) {
        grid.SetCol(i);
        grid.SetColAlignment(i, FlexGrid::CenterCenter);
        // With row 0 current, the cell alignment falls on each column's header cell, while
        // SetColAlignment covers the data cells.
        grid.SetCellAlignment(FlexGrid::CenterCenter);
    }
    grid.SetRedraw(true);
}

void RefreshMainGrid() {
    MainWindowAccess* main = mainWindow();
    if (!main) return;
    try {
        // On a database failure the grid keeps its old rows, the error is shown, and the
        // formatting below is skipped.
        main->MainData().Refresh();
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("刷新主窗口数据失败：%1").arg(e.message()), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormatMainGrid(main->MainGrid());
}

QString MainGridCell() {
    if (!mainWindow()) return {};
    const FlexGrid& grid = mainWindow()->MainGrid();
    // Row 0 is the header row, so only rows from 1 upward give text.
    return grid.Row() >= 1 ? grid.Text() : QString();
}

bool ShowInMainGrid(const Query& query, const QString& countText) {
    MainWindowAccess* main = mainWindow();
    if (!main) return false;
    DataControl& data1 = main->MainData();
    try {
        data1.Refresh(query);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("查询失败：%1").arg(e.message()), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // countText takes the record count in place of %1: "%1 rows" with 12 records becomes "12
    // rows".
    main->SetPanelText(5, countText.arg(data1.RecordCount()));
    return true;
}

void HideMainWelcome() {
    if (mainWindow()) mainWindow()->HideWelcome();
}

void PrintMainGrid(PrintPreview& preview) {
    if (mainWindow()) preview.OutGrid(&mainWindow()->MainGrid());
}

QIcon MainWindowIcon() { return mainWindow() ? mainWindow()->Icon() : QIcon(); }

}  // namespace halvern
