// Single-line boxes take the user's input as one line: a line break or tab that
// reaches one by pasting, dropping or an input method becomes a blank, so no
// value typed and no file name built from a box ever spans lines. A text the
// program put in a box keeps its line breaks and tabs through the user's edits.
#pragma once

#include <QString>

namespace platform {

// The text with each line break (CR LF, CR or LF) and each tab made one blank.
QString OneLine(const QString& text);
// Watches every single-line box of the program from now on; once is enough.
void KeepBoxesToOneLine();

}  // namespace platform
