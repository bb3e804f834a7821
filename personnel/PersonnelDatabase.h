// The personnel database db2.mdb of a program folder, and the key of the user database cuser.mdb beside it.
#pragma once

#include "platform/Database.h"

#include <QString>

namespace halvern {

// Connection string of the personnel database in programDir.
QString PersonnelConnString(const QString& programDir);
// The personnel database of programDir, open. Throws DbError.
platform::ConnectionPtr OpenPersonnel(const QString& programDir);

// The database password cuser.mdb is encrypted with.
inline const QString kUserDbPassword = QStringLiteral("wgm");

}  // namespace halvern
