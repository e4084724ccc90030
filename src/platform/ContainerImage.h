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
// Nothing in the bytes is trusted. Every offset, size and page number is
// checked before it is used, a tree deeper than SQLite allows or one that
// comes back to a row already met is refused, and no allocation is larger
// than the member asked for. The file must be one SQLite wrote in the form
// our containers take (UTF-8, a rollback journal, exactly our schema); any
// other file, and any damage met, is refused, and the caller leaves the
// file to SQLite, which reads every form and reports every damage.
class ContainerImage
{
public:
    // Reads the header, the schema and the member table of the container
    // whose file is bytes; the bytes must stay as they are while this object
    // is used. False when they are not a container of ours this reader takes.
    bool parse(const unsigned char *bytes, qint64 size);
    // Lets go of the bytes: no member is read any more.
    void clear();
    // The member called name, nothing when there is none or it cannot be read.
    std::optional<QByteArray> member(QByteArrayView name) const;

private:
    // A row of a table: its payload, the first part in its page and the rest
    // in a chain of overflow pages.
    struct Cell {
        const unsigned char *local = nullptr;
        qint64 localSize = 0;
        qint64 size = 0;
        quint32 overflow = 0;
    };
    // A column of a row's record: where in the payload and its serial type.
    struct Field {
        qint64 offset = 0;
        qint64 size = 0;
        quint64 type = 0;
    };
    struct Row {
        QByteArray name;
        Cell cell;
        Field data;
    };
    using Visit = std::function<bool(const Cell &)>;

    bool readHeader();
    bool checkSchema();
    bool readMembers();
    // Calls visit with each row of the table whose tree starts at root, in
    // the order of their row ids.
    bool walkTable(quint32 root, const Visit &visit);
    bool walkPage(quint32 number, int depth, const Visit &visit);
    bool leafCell(const unsigned char *page, qint64 offset, Cell &cell);
    const unsigned char *page(quint32 number) const;
    bool fields(const Cell &cell, QList<Field> &out) const;
    bool copy(const Cell &cell, qint64 from, qint64 size, char *out) const;
    std::optional<QByteArray> bytesOf(const Cell &cell, const Field &field) const;
    std::optional<qint64> integerOf(const Cell &cell, const Field &field) const;

    const unsigned char *m_bytes = nullptr;
    qint64 m_pageSize = 0;
    qint64 m_usable = 0;
    quint32 m_pages = 0;
    quint32 m_memberRoot = 0;
    // The walk under way: pages visited and the row id met last.
    quint32 m_visited = 0;
    qint64 m_lastRowid = 0;
    bool m_anyRow = false;
    QList<Row> m_rows;
};
