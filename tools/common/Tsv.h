#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The readable sources in data/: UTF-8 text, one record a line, fields
// separated by tabs; empty lines and lines starting with "#" are notes.
namespace Tsv {

struct Record
{
    int line = 0;
    QStringList fields;
};

// Reads the records of a file; false, with a message naming the file, when it
// cannot be read.
bool read(const QString &path, QList<Record> *records, QString *error);

// A message about one record of a file, for the generators' errors.
QString where(const QString &path, const Record &record, const QString &problem);

} // namespace Tsv
