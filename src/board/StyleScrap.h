#pragma once

#include "shared/StyledText.h"

#include <QByteArray>

// Style data: the style runs of a text in the classic text-edit style scrap
// form ("styl") that older board files keep per record and that day records
// carry beside their style string. A 16-bit run count, then 20 bytes per run:
// the run's start as a byte offset into the Shift-JIS form of the text, line
// height, ascent, font family number, face bits (bold, italic, underline), a
// filler byte, size and 16-bit red, green and blue; big-endian throughout.
class QTextDocument;

class StyleScrap
{
public:
    static QByteArray fromStyledText(const StyledText &text);
    // The runs of a Shift-JIS text cut and styled by style data, their texts
    // converted to Unicode. Damaged style data styles what it can; text that
    // no run covers keeps the style of the run before it.
    static StyledText toStyledText(const QByteArray &shiftJis, const QByteArray &styleData);
    // The style string of a Shift-JIS text styled by style data.
    static QByteArray styleString(const QByteArray &shiftJis, const QByteArray &styleData);
    // Scratch text takes the font of a document's hidden text area, "System",
    // where its runs name none: never this machine's own default font, whose
    // name would be stored with the text.
    static void useSystemFont(QTextDocument &doc);
};
