// How the windows tell a spreadsheet export's failure once the workbook is released.
#pragma once

namespace platform {
class SpreadsheetError;
}

namespace halvern {

// A workbook that nothing opened was still written, and its message says where
// (an exclamation); one that could not be written is an error.
void TellSpreadsheetFailure(const platform::SpreadsheetError& e);

}  // namespace halvern
