// Database files as files: opening one by its path and checking that it is
// whole and of the program's shape before it is taken into a set.
#pragma once

#include "Database.h"

#include <QString>

namespace platform {

// Opens the database file with its key (empty key: none). Throws DbError.
ConnectionPtr OpenDatabaseFile(const QString& file, const QString& key);
// True when the failure is another connection holding the database.
bool IsBusy(const DbError& e);

// Checks that the file, a regular file and no link, opens as a database with
// the key, passes the database's own integrity check and, when a schema is
// given (a script of CREATE statements), holds every table and column it makes
// and no trigger or view it does not make. Throws Failure naming what is
// wrong, missing or foreign.
void CheckDatabaseFile(const QString& file, const QString& key, const QString& schema = {});

}  // namespace platform
