#pragma once

#include "platform/DocContainer.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the members of an open document one after another, each into its
// reader, as a document is loaded into a copy of its object: the first member
// that is missing or that its reader refuses fails the read and is named in
// errorString().
class MemberReader
{
public:
    explicit MemberReader(const DocContainer &doc)
        : m_doc(doc)
    {
    }

    // reader(const QByteArray &) returns whether it took the member.
    template<typename Reader>
    bool read(const QString &name, Reader reader)
    {
        const std::optional<QByteArray> member = m_doc.member(name);
        return (member && reader(*member)) || refuse(name);
    }
    // The same for a member the document may lack: reader gets it as read.
    template<typename Reader>
    bool readOptional(const QString &name, Reader reader)
    {
        return reader(m_doc.member(name)) || refuse(name);
    }

    QString errorString() const { return m_error; }

private:
    bool refuse(const QString &name);

    const DocContainer &m_doc;
    QString m_error;
};
