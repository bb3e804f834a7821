// The sheet of a workbook, written as its cells are set: a new .xlsx file,
// named after what it holds and the time of the export
// (人事基本资料-2026-12-09-153000.xlsx), in a new folder of its own in the
// temporary folder; the rows go out as the file's sheet XML while later ones
// are still being set.
#pragma once

#include "Failure.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

// A spreadsheet failure with a text a clerk can read.
class SpreadsheetError : public Failure {
public:
    explicit SpreadsheetError(const QString& message);
};

// Largest sheet the file format holds.
inline constexpr int kSheetMaxRows = 1048576;
inline constexpr int kSheetMaxColumns = 16384;

class ZipWriter;

class Worksheet {
public:
    Worksheet();
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    // Sets the cell to the text; an empty text leaves the cell empty. Cells
    // are set row by row and, within a row, from left to right, each once:
    // the text goes straight into the file. Throws SpreadsheetError for a
    // position outside the sheet or at or before the last cell set. A file
    // that cannot be written is told at the release, not here.
    void SetCell(int row, int column, const QString& text);

private:
    friend class SpreadsheetApplication;
    // Creates the file and writes the workbook up to the sheet's first row.
    void open(const QString& name);
    // Writes the rest; returns the finished file. Throws SpreadsheetError.
    QString finish();
    // Gives up the file after a failure, which the release will tell.
    void fail(const QString& why);

    // Removes the file and its folder.
    void remove();

    std::unique_ptr<ZipWriter> zip_;
    QString folder_;
    QString file_;
    QString failure_;
    std::int32_t lastRow_ = 0;
    std::int32_t lastColumn_ = 0;
    std::int32_t openRow_ = 0;
};

}  // namespace platform
