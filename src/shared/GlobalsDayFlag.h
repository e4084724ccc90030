#pragma once

#include <QtGlobal>

// Bit fields of 32-bit words (the day-flag words and the boards' day words),
// and the conversions between check-box states and stored settings.
namespace Globals {

// The unsigned value of the count bits of word that start at bit first
// (bit 0 = least significant).
qint32 gBitR(qint32 word, qint32 first, qint32 count);
// word with that field replaced by value; value is not masked to the field's
// width, so callers keep it within the field.
qint32 gBitW(qint32 word, qint32 first, qint32 count, qint32 value);

// 1 for true and 0 for false when straight, the reverse otherwise.
qint32 gConvBI(bool value, bool straight);
// value > 0 when straight, value <= 0 otherwise.
bool gConvIB(qint32 value, bool straight);

} // namespace Globals
