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
    // The fork of the file at path; nullopt when it has none or it is damaged.
    static std::optional<ResourceFork> forFile(const QString &path);
    // Parses the bytes of a resource fork; nullopt when they are damaged.
    static std::optional<ResourceFork> parse(const QByteArray &fork);
    // The resource fork inside an AppleDouble file, empty when there is none.
    static QByteArray fromAppleDouble(const QByteArray &appleDouble);

    bool hasType(const QByteArray &type) const;
    std::optional<QByteArray> resource(const QByteArray &type, qint16 id) const;
    // The tab-separated decimal numbers of a text resource (a window's
    // frame); empty when the resource is missing.
    QList<qint32> numbers(const QByteArray &type, qint16 id) const;

private:
    QHash<QByteArray, QHash<qint16, QByteArray>> m_resources;
};
