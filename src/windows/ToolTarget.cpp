/*
 * Finds what a tool window should act on from the Window-menu entry that gWinNo points at. For
 * board and card entries it asks the callbacks installed by those windows; for the find entry it
 * asks the find window's callback. It also applies a change made by program across the target's
 * areas as one undo step on undoArea.
 */
#include "windows/ToolTarget.h"

#include "controls/TextAreaJP2Undo.h"
#include "shared/Globals.h"

using namespace Globals;

namespace {

// Kinds of the Window-menu document list's entries.
constexpr qint32 kBoardEntry = 1;
constexpr qint32 kCardEntry = 2;
constexpr qint32 kFindEntry = 5;

} // namespace

ToolTarget ToolTarget::front()
{
    // An out-of-range gWinNo, including any negative one, gives a None target.
    if (gWinNo < 0 || gWinNo >= qint32(gMenuStat.size()))
        return {};
    const auto &entry = gMenuStat[size_t(gWinNo)];
    // entry[1] holds the kind and entry[0] the index passed to the board or card callback. A
    // callback that was never installed also gives None.
    switch (entry[1]) {
    case kBoardEntry:
        if (boardTarget)
            return boardTarget(entry[0]);
        break;
    case kCardEntry:
        if (cardTarget)
            return cardTarget(entry[0]);
        break;
    case kFindEntry:
        if (QLineEdit *field = openFindField ? openFindField() : nullptr) {
            ToolTarget target;
            target.place = Place::FindField;
            target.findField = field;
            return target;
        }
        break;
    default:
        break;
    }
    return {};
}

void ToolTarget::change(const std::function<void(TextAreaJP2Undo &)> &edit) const
{
    // Without an undo area nothing is edited, not even the areas in the list.
    if (!undoArea)
        return;
    // The history index taken before the edits lets recordUndoPoint tell whether an area's own
    // handling already recorded a point.
    const qint32 before = undoArea->history().pUndoIndex();
    for (TextAreaJP2Undo *area : areas)
        edit(*area);
    if (markChanged)
        markChanged();
    recordUndoPoint(*undoArea, before);
}

void ToolTarget::recordUndoPoint(TextAreaJP2Undo &area, qint32 indexBefore)
{
    if (area.history().pUndoIndex() == indexBefore)
        area.Undo();
}
