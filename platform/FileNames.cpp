/*
 * Makes the hidden sibling names a file passes through before it takes its place (".NAME.part",
 * ".NAME.deleting", ".NAME.journal"), recognises them as leftovers, and turns any text into a file
 * name that collides with none of them nor with "." or "..".
 */
#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

const QString kStagingSuffix = QStringLiteral(".part");
const QString kDeletingSuffix = QStringLiteral(".deleting");
const QString kJournalSuffix = QStringLiteral(".journal");

}  // namespace

QString StagingPath(const QString& destination) {
    const QFileInfo fi(destination);
    return fi.dir().filePath(QLatin1Char('.') + fi.fileName() + kStagingSuffix);
}

QString DeletingPath(const QString& file) {
    const QFileInfo fi(file);
    return fi.dir().filePath(QLatin1Char('.') + fi.fileName() + kDeletingSuffix);
}

QString JournalPath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(QLatin1Char('.') + name + kJournalSuffix);
}

// The length test needs at least one character between the dot and the suffix: ".a.part" is a
// leftover, ".part" and "..part" are not.
bool IsLeftoverName(const QString& fileName) {
    if (!fileName.startsWith(QLatin1Char('.'))) return false;
    for (const QString& suffix : {kStagingSuffix, kDeletingSuffix, kJournalSuffix})
        if (fileName.size() > suffix.size() + 1 && fileName.endsWith(suffix)) return true;
    return false;
}

bool IsJournalName(const QString& fileName) { return IsLeftoverName(fileName) && fileName.endsWith(kJournalSuffix); }

// ".photo.jpg.deleting" has 19 characters; mid(1, 19-1-9) takes 9 of them, "photo.jpg".
QString DeletedFileName(const QString& leftoverName) {
    if (!IsLeftoverName(leftoverName) || !leftoverName.endsWith(kDeletingSuffix)) return {};
    return leftoverName.mid(1, leftoverName.size() - 1 - kDeletingSuffix.size());
}

// '%' is escaped as well, so "a%2Fb" becomes "a%252Fb" and cannot meet the escape of "a/b";
// distinct texts thus keep distinct names.
QString SafeFileName(const QString& name) {
    const auto hex = [](char16_t c, int width) {
        return QString::number(unsigned(c), 16).toUpper().rightJustified(width, QLatin1Char('0'));
    };
    const auto escaped = [&](char16_t c) { return QLatin1Char('%') + hex(c, 2); };
    QString safe;
    safe.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A valid surrogate pair is one character and passes through unchanged.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += name.at(++i);
        } else if (c.isSurrogate()) {
            // A lone surrogate such as U+D800 becomes "%uD800", which encodeName could not
            // otherwise carry.
            safe += QStringLiteral("%u") + hex(c.unicode(), 4);
        } else if (c == QLatin1Char('%') || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
                   c.category() == QChar::Other_Control) {
            safe += escaped(c.unicode());
        } else {
            safe += c;
        }
    }
    // "." and ".." name folders; a passing name would be taken for a leftover.
    if (!safe.isEmpty() && std::all_of(safe.cbegin(), safe.cend(), [](QChar c) { return c == QLatin1Char('.'); }))
        return QString(escaped(u'.')).repeated(safe.size());
    // ".x.part" becomes "%2Ex.part", so a text is never removed as a leftover.
    if (IsLeftoverName(safe)) safe.replace(0, 1, escaped(u'.'));
    return safe;
}

}  // namespace platform
