#pragma once

#include <QByteArray>

// Mac Japanese, the "Shift-JIS" of older files: the Mac variant of Shift-JIS,
// with its own single bytes (yen sign, backslash, no-break space, copyright,
// trade mark, ellipsis) and its own rows of circled numbers, Roman numerals
// and vertical forms, some of which are sequences of several characters.
//
// Bytes that are not valid give one replacement character each: a first
// byte with a second byte after it, as one pair; a first byte without one,
// alone; nothing after them is lost. Characters that Mac Japanese cannot hold
// become "?".
namespace MacJapanese {

QByteArray toUtf8(const QByteArray &text);
QByteArray fromUtf8(const QByteArray &utf8);

} // namespace MacJapanese
