#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The resource fork of a file from the older generation of the program, as
// it reaches this platform: an AppleDouble sidecar "._name" beside the file.
// Resources are found by their four-character type and ID.
class ResourceFork
{
public:
    // The fork of the file at path; nullopt when it has none or it is
    // damaged, and then *damaged tells which.
    static std::optional<ResourceFork> forFile(const QString &path, bool *damaged = nullptr);
    // Parses the bytes of a resource fork; nullopt when they are damaged:
    // a map or reference list outside the fork, reference lists that share
    // bytes, or a resource whose data runs past the data area.
    static std::optional<ResourceFork> parse(const QByteArray &fork);
    // The resource fork inside an AppleDouble file, empty when there is none;
    // *damaged is set when its entry lies outside the file.
    static QByteArray fromAppleDouble(const QByteArray &appleDouble, bool *damaged = nullptr);

    bool hasType(const QByteArray &type) const;
    std::optional<QByteArray> resource(const QByteArray &type, qint16 id) const;
    // The tab-separated decimal numbers of a text resource (a window's
    // frame); empty when the resource is missing.
    QList<qint32> numbers(const QByteArray &type, qint16 id) const;

private:
    QByteArray m_fork;
    // Where each resource's data block (length and bytes) starts in m_fork:
    // the data are taken only when asked for, so that resources sharing
    // their data cost no memory of their own.
    QHash<QByteArray, QHash<qint16, qint64>> m_resources;
};
