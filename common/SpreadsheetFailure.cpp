/*
 * Shows a spreadsheet error's message in a box, with an exclamation icon for a WorkbookNotOpened
 * and a critical icon for any other error.
 */
#include "SpreadsheetFailure.h"

#include "platform/MessageBox.h"
#include "platform/SpreadsheetApplication.h"

namespace halvern {

using namespace platform;

void TellSpreadsheetFailure(const SpreadsheetError& e) {
    MsgBox(e.message(), MsgButtons::OK,
           dynamic_cast<const WorkbookNotOpened*>(&e) ? MsgIcon::Exclamation : MsgIcon::Critical);
}

}  // namespace halvern
