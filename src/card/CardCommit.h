#pragma once

#include "card/CardEditorValues.h"
#include "card/CardPage.h"

// Moving the card editor's values into a card page and back, without a
// window: what a page shows in the editor, whether the editor differs from
// the page, and the writes of a commit and of a new page.
class CardCommit
{
public:
    // What the commit had to correct: a ticked day-count box without a count
    // of 1 or more stores 0, and the user is told.
    struct Corrections {
        bool shiftUnset = false;
        bool noticeUnset = false;
    };

    // The editor's values for page (the body as stored, in plain text).
    static CardEditorValues shown(const CardPage &page);
    // True when the editor shows anything other than page holds. With
    // styledBodies a change of style alone counts.
    static bool changed(const CardEditorValues &editor, const CardPage &page, bool styledBodies);
    // Writes the editor into page with the modification time now.
    static Corrections write(const CardEditorValues &editor, CardPage &page, const QString &now);
    // Fills a page just made for a new card from the editor, as it stands.
    static void fillNew(const CardEditorValues &editor, CardPage &page);

    // The count of a day-count field: the whole number its text begins
    // with while its box is ticked, else 0.
    static qint32 dayCount(bool checked, const QString &text);
    // The number a text begins with, 0 when it begins with none.
    static qint32 numberValue(const QString &text);

private:
    static void writeCommon(const CardEditorValues &editor, CardPage &page);
    static void writeBodyAndNotes(const CardEditorValues &editor, CardPage &page);
    static bool keywordsDiffer(const CardEditorValues &editor, const CardPage &page);
};
