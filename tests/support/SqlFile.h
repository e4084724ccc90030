#pragma once

#include <QString>

// Changes a document's database behind the container's back, as another
// program or a damaged copy would, for the readers' tests.
namespace SqlFile {

// Runs the statements on the database file at path; false when any fails.
bool run(const QString &path, const char *sql);
// The first page of the table or index called name, 0 when it cannot be read.
qint64 rootPage(const QString &path, const char *name);

} // namespace SqlFile
