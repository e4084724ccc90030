/*
 * Reads the leading decimal number of stored text, cut to 32 bits, and appends 64-bit numbers as
 * decimal text.
 */
#include "util/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace DecimalText {

qint32 leadingNumber(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+'))
        negative = text.at(i++) == '-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9'; ++i)
        value = std::min<qint64>(value * 10 + (text.at(i) - '0'), qint64(1) << 32);
    return qint32(std::clamp<qint64>(negative ? -value : value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

QByteArray &append(QByteArray &out, qint64 value)
{
    // 24 bytes hold any qint64 with its sign (at most 20 characters), so to_chars has room for
    // every value.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return out.append(digits, result.ptr - digits);
}

} // namespace DecimalText
