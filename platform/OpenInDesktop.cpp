#include "OpenInDesktop.h"

#include "Translations.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kXlsxMime = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// The command line of a desktop entry (libreoffice-calc.desktop) without its
// field codes (%U and the like); empty when the entry cannot be read.
QStringList DesktopEntryCommand(const QString& entry) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
        } else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            QStringList command;
            for (const QString& arg : QProcess::splitCommand(line.mid(5))) {
                if (arg.size() == 2 && arg.startsWith(QLatin1Char('%')) && arg != QLatin1String("%%")) continue;
                command << QString(arg).replace(QLatin1String("%%"), QLatin1String("%"));
            }
            return command;
        }
    }
    return {};
}

// LibreOffice under any of the names it is started by.
bool IsLibreOffice(const QStringList& command) {
    if (command.isEmpty()) return false;
    const QString name = QFileInfo(command.first()).fileName();
    return name.startsWith(QLatin1String("libreoffice")) || name == QLatin1String("soffice") ||
           name == QLatin1String("localc") || name == QLatin1String("loffice");
}

// Starts a program of the desktop that outlives us, in the desktop's locale.
bool StartDesktopProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(DesktopEnvironment());
    return process.startDetached();
}
SpreadsheetOpener& opener() {
    static SpreadsheetOpener o;
    return o;
}

}  // namespace

void SetSpreadsheetOpener(SpreadsheetOpener o) { opener() = std::move(o); }

bool OpenSpreadsheet(const QString& file) {
    if (opener()) return opener()(file);
    return OpenWithDesktop(file);
}

bool OpenWithDesktop(const QString& file) {
    // xdg-open reports a missing program only after it has left us, so ask
    // first which program takes spreadsheets, if any.
    QString program;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), kXlsxMime});
        if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit &&
            query.exitCode() == 0) {
            program = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
            if (program.isEmpty()) return false;
        }
    }
    // LibreOffice opens a copy of the file as a new, untitled document: the
    // user's Save asks where to keep it, as for any new workbook, instead of
    // writing into the temporary folder.
    QStringList command = program.isEmpty() ? QStringList() : DesktopEntryCommand(program);
    if (IsLibreOffice(command)) {
        const QString exe = QStandardPaths::findExecutable(command.takeFirst());
        if (!exe.isEmpty()) return StartDesktopProgram(exe, command << QStringLiteral("-n") << file);
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) return false;
    return StartDesktopProgram(xdgOpen, {file});
}

}  // namespace platform
