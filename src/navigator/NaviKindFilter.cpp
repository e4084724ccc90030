#include "navigator/NaviKindFilter.h"

#include "board/BoardDB.h"
#include "platform/FileMeta.h"
#include "shared/GlobalsPath.h"

#include <QFileInfo>
#include <optional>

namespace {

// The slots of each pop-up entry; "????" fills the slots an entry leaves empty.
const std::array<std::array<const char *, 5>, 4> kSlots = {{
    {"Brd3", "Crd3", "Bord", "Crd2", "????"},
    {"Brd3", "????", "Bord", "????", "????"},
    {"????", "Crd3", "????", "Crd2", "????"},
    {"Brd3", "Crd3", "Bord", "Crd2", "any"},
}};

} // namespace

NaviKindFilter::NaviKindFilter(Entry entry)
{
    setEntry(entry);
}

void NaviKindFilter::setEntry(Entry entry)
{
    m_entry = entry;
    for (int i = 0; i < 5; ++i)
        m_slots[i] = QByteArray(kSlots.at(entry).at(i));
}

NaviKindFilter::FileKind NaviKindFilter::kindOf(const QString &path) const
{
    // The document-kind test, with the file's head read at most once: a name
    // ending in a document extension decides by itself, as its kind's slot
    // would take it first, so listing a folder of documents opens none of them.
    QString body;
    QString extension;
    Globals::gExtractBodyAndExtn(QFileInfo(path).fileName(), body, extension);
    const QByteArray named = extension == QLatin1String("qzb") ? QByteArray("Brd3")
                             : extension == QLatin1String("qzc") ? QByteArray("Crd3")
                                                                 : QByteArray();
    std::optional<QByteArray> type;
    for (int i = 1; i <= 5; ++i) {
        const QByteArray wanted = slot(i);
        if (wanted == "any" || (!named.isEmpty() && wanted == named))
            return FileKind(i);
        if (!named.isEmpty())
            continue;
        if (!type)
            type = FileMeta::macType(path);
        if (*type == wanted && FileMeta::macCreator(path) == BoardDB::kCreator)
            return FileKind(i);
    }
    return NotListed;
}
