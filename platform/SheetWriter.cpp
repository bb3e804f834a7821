/*
 * Writes a one-sheet .xlsx package while cells are being set: open makes the file in a new
 * temporary folder, stores the fixed parts and starts the sheet part, SetCell checks each position
 * and appends its row and cell XML to the writer's buffer, and finish closes the sheet and the
 * archive. Write failures are not thrown from open or SetCell; fail keeps the first reason, drops
 * the writer and deletes file and folder, and finish then throws that reason.
 */
#include "SheetWriter.h"

#include "ZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace platform {

namespace {

// A limit in characters: SetCell measures it in code points, so a pair of surrogates counts as
// one.
constexpr int kMaxCellChars = 32767;

// A name for a file, from what the workbook holds: without the characters a
// file name cannot hold here or on a disk the user may copy it to.
QString FileNamePart(const QString& name) {
    QString part;
    // simplified() trims both ends and makes each inner run of whitespace one blank; "a / b:c"
    // becomes "a _ b_c".
    for (const QChar c : name.simplified()) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) part += QLatin1Char('_');
        else part += c;
    }
    while (part.startsWith(QLatin1Char('.'))) part.remove(0, 1);
    // A name of only dots, blanks or nothing still yields a file name; the cut at 60 counts UTF-16
    // units.
    if (part.isEmpty()) part = QStringLiteral("电子表格");
    return part.left(60);
}

// A new file in a new folder of the temporary folder, both outliving the
// program: the user's spreadsheet program reads the file after we are gone,
// and one that opens the file itself saves it under this name.
QString NewWorkbookFile(const QString& name, QString* folderMade) {
    // An empty path: the temporary folder named by TMPDIR does not exist.
    const QString tmp = QDir::tempPath();
    if (tmp.isEmpty() || !QFileInfo(tmp).isDir())
        throw SpreadsheetError(QStringLiteral("临时文件夹不存在，无法建立电子表格文件。"));
    QTemporaryDir folder(tmp + QStringLiteral("/halvern-XXXXXX"));
    if (!folder.isValid())
        throw SpreadsheetError(QStringLiteral("无法在临时文件夹“%1”中建立电子表格文件：%2")
                                   .arg(QDir::toNativeSeparators(tmp), folder.errorString()));
    // Without this the folder would be deleted when this function returns; remove() deletes it on
    // failure instead.
    folder.setAutoRemove(false);
    *folderMade = folder.path();
    return folder.filePath(FileNamePart(name) + QLatin1Char('-') +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
                           QStringLiteral(".xlsx"));
}
const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";
const char kRootRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char kWorkbook[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char kWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
const char kStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";
const char kSheetStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>";
const char kSheetEnd[] = "</sheetData></worksheet>";

// Digits come out least significant first and are written back reversed; the do loop makes 0 give
// "0", and a 32-bit value needs at most 10 places.
void AppendNumber(std::string& out, std::uint32_t n) {
    char digits[12];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (k) out += digits[--k];
}

// Column letters count from A=1 with no zero digit: 28 gives 'B' since (28-1)%26 is 1, then
// 27/26=1 gives 'A', so "AB"; the largest column, 16384, gives "XFD".
void AppendColumnName(std::string& out, std::uint32_t column) {
    char letters[4];
    int k = 0;
    for (; column; column = (column - 1) / 26) letters[k++] = static_cast<char>('A' + (column - 1) % 26);
    while (k) out += letters[--k];
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// Whether the UTF-16 unit at i is written as the format's escape _xHHHH_:
// XML cannot carry a control character other than tab, line feed and
// carriage return, a surrogate without its partner, U+FFFE or U+FFFF. A
// carriage return goes the same way, since XML readers turn it into a line feed.
bool Escaped(const char16_t* s, qsizetype n, qsizetype i) {
    // Example: U+000B and a carriage return are escaped, a tab or line feed is not; a high
    // surrogate is escaped when nothing low follows, a low one when nothing high precedes.
    const char16_t u = s[i];
    if (u < 0x20) return u != u'\t' && u != u'\n';
    if (u < 0xD800) return false;
    if (u < 0xDC00) return i + 1 == n || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF;
    if (u < 0xE000) return i == 0 || s[i - 1] < 0xD800 || s[i - 1] > 0xDBFF;
    return u >= 0xFFFE;
}

// Writes seven bytes with upper-case hex digits: U+000B becomes "_x000B_". The caller must have
// room for them.
char* PutEscape(char* p, char16_t u) {
    static const char hex[] = "0123456789ABCDEF";
    *p++ = '_';
    *p++ = 'x';
    *p++ = hex[u >> 12];
    *p++ = hex[(u >> 8) & 15];
    *p++ = hex[(u >> 4) & 15];
    *p++ = hex[u & 15];
    *p++ = '_';
    return p;
}

// One text cell. XML's own characters are escaped as entities, what XML
// cannot carry as _xHHHH_, and an underscore that would start such an escape
// in the written text as _x005F_, so a spreadsheet program reads back every
// text as it was set. Blanks at either end are kept.
void AppendCell(std::string& out, std::int32_t row, std::int32_t column, const QString& text) {
    const auto* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    out += "<c r=\"";
    AppendColumnName(out, static_cast<std::uint32_t>(column));
    AppendNumber(out, static_cast<std::uint32_t>(row));
    // s[0] and s[n-1] assume a non-empty text; SetCell returns before calling this for an empty
    // one.
    out += IsBlank(s[0]) || IsBlank(s[n - 1]) ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                              : "\" t=\"inlineStr\"><is><t>";
    const std::size_t at = out.size();
    // Worst cases per unit: an escape takes 7 bytes, "&amp;" 5, a character up to U+FFFF 3, a
    // surrogate pair 4 for two units.
    out.resize(at + 7 * static_cast<std::size_t>(n));  // no unit takes more than _xHHHH_
    char* p = out.data() + at;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            if (u >= 0x20 && u != u'&' && u != u'<' && u != u'>' && u != u'_') {
                *p++ = static_cast<char>(u);
            } else if (u == u'&') {
                p = std::copy_n("&amp;", 5, p);
            } else if (u == u'<') {
                p = std::copy_n("&lt;", 4, p);
            } else if (u == u'>') {
                p = std::copy_n("&gt;", 4, p);
            } else if (u == u'_') {
                // "_x" and four hex digits, then an underscore as written.
                const bool escape = i + 6 < n && s[i + 1] == u'x' && IsHexDigit(s[i + 2]) && IsHexDigit(s[i + 3]) &&
                                    IsHexDigit(s[i + 4]) && IsHexDigit(s[i + 5]) &&
                                    (s[i + 6] == u'_' || Escaped(s, n, i + 6));
                if (escape) p = PutEscape(p, u);
                else *p++ = '_';
            } else if (Escaped(s, n, i)) {
                p = PutEscape(p, u);
            } else {
                *p++ = static_cast<char>(u);
            }
        } else if (u < 0x800) {
            *p++ = static_cast<char>(0xC0 | u >> 6);
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u < 0xE000) {
            if (Escaped(s, n, i)) {
                p = PutEscape(p, u);
            } else {
                // A well-formed pair is decoded and written as four UTF-8 bytes, consuming the low
                // unit too: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[++i]) - 0xDC00);
                *p++ = static_cast<char>(0xF0 | c >> 18);
                *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                *p++ = static_cast<char>(0x80 | (c & 0x3F));
            }
        } else if (u >= 0xFFFE) {
            p = PutEscape(p, u);
        } else {
            *p++ = static_cast<char>(0xE0 | u >> 12);
            *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    out += "</t></is></c>";
}

}  // namespace

SpreadsheetError::SpreadsheetError(const QString& message) : Failure(message) {}

Worksheet::Worksheet() = default;

Worksheet::~Worksheet() {
    // Never released: the half-written file goes.
    if (zip_) remove();
}

// The writer is dropped before its file is deleted; QDir::rmdir removes the folder only when it is
// empty.
void Worksheet::remove() {
    zip_.reset();
    if (!file_.isEmpty()) QFile::remove(file_);
    if (!folder_.isEmpty()) QDir().rmdir(folder_);
}

void Worksheet::open(const QString& name) {
    // A failure here is kept rather than thrown, so AddWorkbook still returns a sheet; its cells
    // are then order-checked only, and the release reports the reason.
    try {
        file_ = NewWorkbookFile(name, &folder_);
        zip_ = std::make_unique<ZipWriter>(file_);
        zip_->part("[Content_Types].xml", kContentTypes);
        zip_->part("_rels/.rels", kRootRels);
        zip_->part("xl/workbook.xml", kWorkbook);
        zip_->part("xl/_rels/workbook.xml.rels", kWorkbookRels);
        zip_->part("xl/styles.xml", kStyles);
        zip_->begin("xl/worksheets/sheet1.xml");
        zip_->buffer() = kSheetStart;
    } catch (const Failure& e) {
        fail(e.message());
    }
}

void Worksheet::fail(const QString& why) {
    // Only the first reason is kept; remove() also clears zip_, which finish reads as failure.
    if (failure_.isEmpty()) failure_ = why;
    remove();
}

void Worksheet::SetCell(int row, int column, const QString& text) {
    if (row < 1 || row > kSheetMaxRows || column < 1 || column > kSheetMaxColumns)
        throw SpreadsheetError(QStringLiteral("单元格位置（第%1行，第%2列）超出了工作表的范围。").arg(row).arg(column));
    // size() counts UTF-16 units, never fewer than the code points, so toUcs4 runs only for long
    // texts: 32767 characters outside the BMP take 65534 units and still pass.
    if (text.size() > kMaxCellChars && text.toUcs4().size() > kMaxCellChars)
        throw SpreadsheetError(QStringLiteral("第%1行第%2列的文字超过了一个单元格能容纳的%3个字符。")
                                   .arg(row)
                                   .arg(column)
                                   .arg(kMaxCellChars));
    // After (3,5), cells (3,5) and (2,9) are refused, while (3,6) and (4,1) are accepted.
    if (row < lastRow_ || (row == lastRow_ && column <= lastColumn_))
        throw SpreadsheetError(QStringLiteral("第%1行第%2列的单元格没有按顺序写入：上一个写入的是第%3行第%4列。")
                                   .arg(row)
                                   .arg(column)
                                   .arg(lastRow_)
                                   .arg(lastColumn_));
    // Recorded before the empty-text and failed-file exits, so order is enforced the same way in
    // every case.
    lastRow_ = row;
    lastColumn_ = column;
    if (!zip_ || text.isEmpty()) return;
    std::string& out = zip_->buffer();
    // openRow_ 0 means no row is open yet; a skipped row number is fine, as each row and cell
    // carries its own reference.
    if (row != openRow_) {
        if (openRow_) out += "</row>";
        out += "<row r=\"";
        AppendNumber(out, static_cast<std::uint32_t>(row));
        out += "\">";
        openRow_ = row;
    }
    AppendCell(out, row, column, text);
    try {
        // Kept through fail like other write failures, so SetCell throws only for position, length
        // or order.
        zip_->flushIfFull();
    } catch (const Failure& e) {
        fail(e.message());
    }
}

QString Worksheet::finish() {
    // After a failure the writer is gone and failure_ holds the first reason.
    if (!zip_) throw SpreadsheetError(failure_);
    try {
        std::string& out = zip_->buffer();
        if (openRow_) out += "</row>";
        out += kSheetEnd;
        zip_->end();
        zip_->close();
    } catch (const Failure& e) {
        fail(e.message());
        // fail has already deleted the file; the reason is rethrown for Release to hand on.
        throw SpreadsheetError(e.message());
    }
    // Dropping the writer here keeps the destructor from deleting the finished file.
    zip_.reset();
    return file_;
}

}  // namespace platform
