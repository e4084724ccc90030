#pragma once

#include "shared/StyledText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QTextDocument;

// The style string: styled text as bytes, one record per run with nothing
// before, between or after them. A record is bold, italic and underline (one
// byte each, 1 or 0), the size (signed 16-bit, most significant byte first),
// the colour (4 bytes: 0, red, green, blue), the font name and a zero byte,
// then the run's text in UTF-8 and a zero byte.
namespace Globals {

// The style string of doc's styled text, one record per style run.
QByteArray gStyleGet(const QTextDocument &doc);
// The runs of a style string; reading stops at the first damaged record.
StyledText gStyleSet(const QByteArray &style);
// The plain text of style data, as gStyleText(style) gives it, without
// building the runs: lists and searches read thousands of records for it.
QString gStyleText(const QByteArray &style);
// The same text up to its first line end (CR).
QString gStyleFirstLine(const QByteArray &style);
// Calls take with the UTF-8 text of each run in turn, undecoded, until it
// returns false; gStyleText decodes each and joins them.
void gStyleRunTexts(const QByteArray &style, const std::function<bool(QByteArrayView)> &take);
// As gStyleSet, but runs without a font name get defaultFont.
StyledText gStyleSetAlt(const QByteArray &style, const QString &defaultFont);
// True when the string holds two or more runs that differ in style.
bool gStyleCount(const QByteArray &style);
// The alignment codes (0 default, 1 left, 2 centre, 3 right) of doc's
// paragraphs, joined by ","; empty for an empty text.
QString gGetPAlign(const QTextDocument &doc);

// Appends to names the font name of every element of text style data (a
// 16-bit element count, then elements of 20 bytes with the font family number
// at bytes 8 and 9).
void gStyleGetFname(const QByteArray &styleData, QStringList &names);
// The name of font family number family (taken as a signed 16-bit value):
// the classic Mac names keep their numbers; empty when no family is known.
QString gGetFontName(qint32 family);
// The number of a family name, the same on every machine; 0 for no name.
qint32 gGetFontNum(const QString &name);
// The unsigned value of two bytes, most significant first.
qint32 gBinToInt(const QByteArray &twoBytes);
// text with every CR LF pair and then every remaining LF turned into CR.
QString gStandardCRLF(const QString &text);

} // namespace Globals
