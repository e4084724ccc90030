#include "navigator/NaviKindFilter.h"

#include "board/BoardDB.h"
#include "shared/GlobalsPath.h"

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
    for (int i = 1; i <= 5; ++i) {
        if (Globals::gFileMatch(path, BoardDB::kCreator, slot(i)))
            return FileKind(i);
    }
    return NotListed;
}
