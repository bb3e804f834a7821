/*
 * Builds the connection string of db2.mdb in a program folder and opens it; the string carries no
 * password.
 */
#include "PersonnelDatabase.h"

namespace halvern {

QString PersonnelConnString(const QString& programDir) {
    QString dir = programDir;
    // A folder given as C:/app becomes C:/app/, so the file is C:/app/db2.mdb.
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=") + dir +
           QStringLiteral("db2.mdb");
}

platform::ConnectionPtr OpenPersonnel(const QString& programDir) {
    return platform::Connection::open(PersonnelConnString(programDir));
}

}  // namespace halvern
