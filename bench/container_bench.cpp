// Times the direct reader of containers on documents of ever more small
// members, as SQLite packs them: the time per member stays flat up to the
// most members it reads itself, and a larger container is handed to SQLite
// after a walk of that many rows. Then the check of keyword indexes whose
// pointer tables grow, each time per pointer flat as well.
#include "BestOf.h"

#include "platform/ContainerFormat.h"
#include "platform/ContainerImage.h"
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"
#include "search/KeywordIndexTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRounds = 5;

QString makeContainer(const QString &folder, int members)
{
    QList<DocContainer::Member> rows;
    for (int i = 0; i < members; ++i)
        rows.append({QStringLiteral("m%1").arg(i), QByteArray(20, char('a' + i % 26))});
    const QString path = folder + QStringLiteral("/%1.qzb").arg(members);
    return DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), rows) ? path : QString();
}

void benchContainers(const QString &folder)
{
    std::printf("members  file KB  direct  parse ms  ns/member  snapshot ms\n");
    for (const int members : {250, 500, 1000, 2000, 10000, 80000}) {
        const QString path = makeContainer(folder, members);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        ContainerImage image;
        const bool direct = image.parse(data, bytes.size());
        const double parseMs = bestOf(kRounds, [&] { image.parse(data, bytes.size()); });
        const double snapshotMs = bestOf(kRounds, [&] {
            ContainerSnapshot snapshot;
            if (snapshot.open(path))
                snapshot.member(QStringLiteral("m1"));
        });
        const int read = qMin(members, ContainerFormat::kMaxMembers + 1);
        std::printf("%7d  %7lld  %6s  %8.3f  %9.1f  %11.3f\n", members, bytes.size() / 1024LL,
                    direct ? "yes" : "no", parseMs, parseMs * 1e6 / read, snapshotMs);
    }
}

void benchKeywordIndex()
{
    std::printf("\nkeywords  pointers  check ms  ns/pointer\n");
    for (const int keywords : {1000, 10000, 100000}) {
        QList<KeywordIndexEntry> entries;
        for (int k = 0; k < keywords; ++k)
            entries.append({QStringLiteral("/d/%1.qzc").arg(k % 100), k % 50, {QStringLiteral("語%1").arg(k)}});
        const KeywordIndexTables tables = KeywordIndexTables::fromEntries(entries);
        const double ms = bestOf(kRounds, [&] { tables.isConsistent(); });
        std::printf("%8d  %8lld  %8.3f  %10.1f\n", keywords, qint64(tables.pointers.size()), ms,
                    ms * 1e6 / tables.pointers.size());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    benchContainers(folder.path());
    benchKeywordIndex();
    return 0;
}
