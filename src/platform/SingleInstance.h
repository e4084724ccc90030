#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// Keeps one running copy of the program per user. The first start listens on
// a local socket; every later start hands the documents named on its command
// line (possibly none) to the running copy, which receives them as
// open-document events, and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &name = defaultName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // Tries to pass paths to a running copy; true when one took them.
    bool handOver(const QStringList &paths, int timeoutMs = 2000) const;
    // Starts listening for later starts; false when that is impossible,
    // also when another copy is listening on the name.
    bool listen();

signals:
    // A later start named these documents; an empty list when it named none.
    void documentsReceived(const QStringList &paths);

private:
    // Whether a copy takes connections on name.
    static bool answers(const QString &name);
    void readConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
};
