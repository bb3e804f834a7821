// Opening a written workbook in the desktop's program for spreadsheets:
// LibreOffice takes it as the template of a new, untitled workbook, whose Save
// asks where to keep it; another program opens the file itself.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Opens a written workbook; returns false when nothing could open it.
using SpreadsheetOpener = std::function<bool(const QString& file)>;
// Replaces the desktop's "open" (tests); an empty opener restores it.
void SetSpreadsheetOpener(SpreadsheetOpener opener);
// Opens the workbook with the opener set, else with the desktop's "open".
bool OpenSpreadsheet(const QString& file);
// The desktop's "open" of a written workbook: the desktop's default program for
// .xlsx files, LibreOffice with the file as the template of a new document
// (-n), any other through xdg-open.
bool OpenWithDesktop(const QString& file);

}  // namespace platform
