/*
 * Owns the workbooks of one command and, on Release, finishes each sheet in the order added,
 * passing each failure to the handler and opening a finished file only when visible.
 */
#include "SpreadsheetApplication.h"

#include <QDir>

namespace platform {

WorkbookNotOpened::WorkbookNotOpened(const QString& file)
    : SpreadsheetError(QStringLiteral("没有找到可以打开电子表格的程序。表格已保存为：\n%1").arg(QDir::toNativeSeparators(file))),
      file_(file) {}

Workbook::Workbook() : sheet_(std::make_unique<Worksheet>()) {}

Worksheet& Workbook::Worksheets(int index) {
    if (index != 1) throw SpreadsheetError(QStringLiteral("工作簿中没有第%1个工作表。").arg(index));
    return *sheet_;
}

SpreadsheetApplication::SpreadsheetApplication() = default;
SpreadsheetApplication::~SpreadsheetApplication() = default;

Workbook& SpreadsheetApplication::AddWorkbook(const QString& name) {
    books_.push_back(std::make_unique<Workbook>());
    books_.back()->sheet_->open(name);
    return *books_.back();
}

QStringList SpreadsheetApplication::Release(const SpreadsheetFailureHandler& tell) {
    QStringList written;
    // released_ makes a second call return an empty list without touching the files.
    if (released_) return written;
    released_ = true;
    for (const auto& book : books_) {
        QString file;
        try {
            file = book->sheet_->finish();
        } catch (const SpreadsheetError& e) {
            tell(e);
            continue;
        }
        written << file;
        if (visible_ && !OpenSpreadsheet(file)) tell(WorkbookNotOpened(file));
    }
    // Every sheet has been finished or has failed by now, so destroying them deletes no written
    // file.
    books_.clear();
    return written;
}

}  // namespace platform
