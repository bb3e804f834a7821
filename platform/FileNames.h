// The names of files: the passing names under which a file is written, set
// aside or journalled before it takes its place, and the one file name of a text.
#pragma once

#include <QString>

namespace platform {

// The passing name under which destination is written before it is put in place.
QString StagingPath(const QString& destination);
// The name under which a file waits while its deletion is not yet certain.
QString DeletingPath(const QString& file);
// The journal of a staged set named `name` in folder ("." + name + ".journal").
QString JournalPath(const QString& folder, const QString& name);
// True for a passing name of the three above (a leftover of a program stopped midway).
bool IsLeftoverName(const QString& fileName);
// True for a journal's name.
bool IsJournalName(const QString& fileName);
// For a name made by DeletingPath, the file name it stood for; empty otherwise.
QString DeletedFileName(const QString& leftoverName);

// The file name of a text, one name inside its folder that no other text gets:
// '%' (the escape), '/', '\' and control characters are written as '%' and two
// hex digits, a lone surrogate as "%u" and four, and so are the dots of a name
// of dots only and the leading dot of a name shaped like a passing name. Every
// other text keeps its name as it stands.
QString SafeFileName(const QString& name);

}  // namespace platform
