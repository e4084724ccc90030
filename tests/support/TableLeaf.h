#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The cells of one leaf page of a table in a database file, taken apart so
// that a test can change them and write the page back laid out anew: for
// files that SQLite reads (and its checks pass) but never writes so, such as
// a size written in more bytes than it needs.
class TableLeaf
{
public:
    struct Cell {
        // The payload's size as written, a varint of SQLite's.
        QByteArray size;
        QByteArray rowid;
        // The part of the payload in the page, and the number of the first
        // overflow page (four bytes) when the rest lies in a chain.
        QByteArray local;
        QByteArray overflow;
    };

    // The leaf page number of the database file at path; false when the
    // page is not a table's leaf page of 4096 bytes.
    bool load(const QString &path, qint64 number);
    // Writes the cells back into the page, packed at its end in their order.
    bool save() const;
    // The leaf pages of the table whose tree starts at page root, in their
    // order; empty when a page of the tree cannot be read.
    static QList<qint64> leaves(const QString &path, qint64 root);

    // The position of the cell whose record's first column is text, or -1.
    qsizetype find(const QByteArray &text) const;
    // size as SQLite writes it, in as few bytes as it takes.
    static QByteArray varint(quint64 value);
    // A payload's size in all nine bytes, which SQLite reads seven bits
    // from each of; ninthHighBit sets the bit of the ninth byte that its
    // reading of a size ignores.
    static QByteArray nineByteSize(quint32 value, bool ninthHighBit);
    // The value of a payload's size as SQLite writes it.
    static quint64 sizeOf(const QByteArray &varint);

    QList<Cell> cells;

private:
    QString m_path;
    qint64 m_number = 0;
};
