/*
 * Resolves paths in the program directory, which is the folder set by SetProgramDir while it is
 * non-empty and the executable's folder otherwise.
 */
#include "ProgramDir.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString& overrideDir() {
    static QString dir;
    return dir;
}
}  // namespace

QString ProgramDir() {
    if (!overrideDir().isEmpty()) return overrideDir();
    return QCoreApplication::applicationDirPath();
}

void SetProgramDir(const QString& dir) { overrideDir() = dir; }

QString ProgramPath(const QString& relative) { return ProgramPathIn(ProgramDir(), relative); }

QString ProgramPathIn(const QString& programDir, const QString& relative) {
    // Example: "/opt/app" and "\pic\A1.jpg" give "/opt/app/pic/A1.jpg": slashes replace
    // backslashes and leading slashes are dropped.
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    QString dir = programDir;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + rel;
}

}  // namespace platform
