#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>

// The members of a container read straight from the bytes of its file,
// without SQLite: a read of a few members of many documents, as a search or
// the reminder scan makes, would otherwise spend more on setting SQLite up
// for each file than on the file itself.
//
// It answers as SQLite answers or not at all. Sizes are read as SQLite
// reads them, a record's columns must end where its payload ends, and a
// member is taken only when the member table and its index agree row for
// row, with both trees ordered so that SQLite's searches through them find
// what a walk finds. Nothing in the bytes is trusted: every offset, size and
// page number is checked before it is used, a tree deeper than SQLite allows
// or one that comes back to a page is refused, and no payload larger than
// the file could hold is ever allocated. Member names are never copied: a
// name longer than ours (kMaxNameBytes) or one that runs on beyond its page
// is refused, so that what is held stays a small multiple of the file,
// whatever the file says. The file must be one SQLite wrote in the form our
// containers take (UTF-8, a rollback journal, exactly our schema, no more
// members than kMaxMembers); any other file, and any damage met, is
// refused, and the caller leaves the file to SQLite, which reads every form
// and reports every damage.
//
// Its cost grows linearly with the file: each page is read once.
class ContainerImage
{
public:
    // Reads the header, the schema, the member table and its index of the
    // container whose file is bytes; the bytes must stay as they are while
    // this object is used. False when they are not a container of ours this
    // reader vouches for.
    bool parse(const unsigned char *bytes, qint64 size);
    // Lets go of the bytes: no member is read any more.
    void clear();
    // The member called name, nothing when there is none or it cannot be read.
    std::optional<QByteArray> member(QByteArrayView name) const;

    // Reads size bytes of a database at offset into out; false when it cannot.
    using Read = std::function<bool(qint64 offset, qint64 size, unsigned char *out)>;
    // Whether a row of the schema of the database of fileBytes bytes (the
    // tree of page 1, read through read) claims a payload, its size read as
    // SQLite reads it, larger than all the file's pages: no sound database
    // holds one, and SQLite, following the chain such a claim runs on, may
    // spend seconds on a file of a few pages before it finds the damage.
    // False when no row does or when the tree cannot be read so far: such a
    // file is left to SQLite. Reads each page at most once and holds one
    // page for each level of the tree.
    static bool schemaClaimsTooMuch(qint64 fileBytes, const Read &read);

private:
    // A cell of a tree: its payload, the first part in its page and the rest
    // in a chain of overflow pages, and for a table's row its row id.
    struct Cell {
        const unsigned char *local = nullptr;
        qint64 localSize = 0;
        qint64 size = 0;
        quint32 overflow = 0;
        qint64 rowid = 0;
    };
    // A column of a record: where in the payload and its serial type.
    struct Field {
        qint64 offset = 0;
        qint64 size = 0;
        quint64 type = 0;
    };
    struct Row {
        // In the row's page, in the bytes of the file.
        QByteArrayView name;
        Cell cell;
        Field data;
    };
    // The two kinds of tree: a table's rows by row id, an index's keys.
    enum class Tree { Table, Index };
    using Visit = std::function<bool(const Cell &)>;

    bool readHeader();
    bool checkSchema();
    // The rows of the member table, in the order of their row ids.
    bool readRows();
    // The member table's index, which must list exactly those rows.
    bool readIndex();
    // Calls visit with each row of a table, or each key of an index, in the
    // order of the tree.
    bool walkTree(quint32 root, Tree tree, const Visit &visit);
    bool walkPage(quint32 number, int depth, Tree tree, const Visit &visit);
    // A table's interior key: the last row id of the child before it.
    bool dividerKey(const unsigned char *p, const unsigned char *end);
    bool readCell(const unsigned char *p, const unsigned char *end, Tree tree, Cell &cell);
    const unsigned char *page(quint32 number) const;
    bool fields(const Cell &cell, QList<Field> &out) const;
    bool copy(const Cell &cell, qint64 from, qint64 size, char *out) const;
    std::optional<QByteArray> bytesOf(const Cell &cell, const Field &field) const;
    std::optional<qint64> integerOf(const Cell &cell, const Field &field) const;
    // A member's name where it lies in the cell's page; nothing when it is
    // not text, is longer than a name of ours or runs on into overflow pages.
    std::optional<QByteArrayView> nameOf(const Cell &cell, const Field &field) const;
    // The position in m_rows of the row with rowid, -1 when there is none.
    qsizetype rowAt(qint64 rowid) const;

    const unsigned char *m_bytes = nullptr;
    qint64 m_pageSize = 0;
    qint64 m_usable = 0;
    quint32 m_pages = 0;
    quint32 m_memberRoot = 0;
    quint32 m_indexRoot = 0;
    // The walk under way: pages visited and the row id met last.
    quint32 m_visited = 0;
    qint64 m_lastRowid = 0;
    bool m_anyRow = false;
    // The member table's rows by row id, and their positions in the order
    // of their names, which is the index's.
    QList<Row> m_rows;
    QList<qsizetype> m_byName;
};
