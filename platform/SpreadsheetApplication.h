// The spreadsheet application of the program's exports. A command creates its
// own application object, makes it visible, adds a workbook, takes worksheet 1
// and sets cells by row and column (counted from 1), one text per cell, in
// order; then it releases the application. Each workbook goes to a new .xlsx
// file as its cells are set (SheetWriter.h). The release finishes the file and
// opens it with the desktop's program for spreadsheets (OpenInDesktop.h).
// What fails there is handed to the calling window, which tells the user: a
// file that cannot be written, or one that nothing can open, whose message
// names the file so the user can still find it.
//
//     platform::SpreadsheetApplication xl;
//     xl.SetVisible(true);
//     platform::Worksheet& sheet = xl.AddWorkbook(QStringLiteral("人事基本资料")).Worksheets(1);
//     sheet.SetCell(1, 6, QStringLiteral("人事基本资料"));
//     xl.Release([](const platform::SpreadsheetError& e) { ... });
#pragma once

#include "OpenInDesktop.h"
#include "SheetWriter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A workbook written whole that no program could open; the file stays.
class WorkbookNotOpened : public SpreadsheetError {
public:
    explicit WorkbookNotOpened(const QString& file);
    const QString& file() const { return file_; }

private:
    QString file_;
};

// Receives each failure of a release, one per workbook at most.
using SpreadsheetFailureHandler = std::function<void(const SpreadsheetError& failure)>;

class Workbook {
public:
    Workbook();
    // Worksheet 1 is the only one a new workbook has; other indexes throw SpreadsheetError.
    Worksheet& Worksheets(int index);

private:
    friend class SpreadsheetApplication;
    std::unique_ptr<Worksheet> sheet_;
};

class SpreadsheetApplication {
public:
    SpreadsheetApplication();
    ~SpreadsheetApplication();
    SpreadsheetApplication(const SpreadsheetApplication&) = delete;
    SpreadsheetApplication& operator=(const SpreadsheetApplication&) = delete;

    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    // A new, empty workbook of this application; its file is named after
    // what it holds (a name of a few words, such as 人事基本资料).
    Workbook& AddWorkbook(const QString& name = QString());

    // The end of the command: finishes each workbook's file and, when the
    // application is visible, opens it. A workbook whose file cannot be
    // written (SpreadsheetError) or that nothing opens (WorkbookNotOpened) is
    // handed to `tell`, and the next one goes on; nothing is thrown.
    // Returns the files written. A second call does nothing. An application
    // destroyed without Release removes its files and opens nothing.
    QStringList Release(const SpreadsheetFailureHandler& tell);

private:
    std::vector<std::unique_ptr<Workbook>> books_;
    bool visible_ = false;
    bool released_ = false;
};

}  // namespace platform
