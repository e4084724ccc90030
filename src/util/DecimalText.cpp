#include "util/DecimalText.h"

#include <algorithm>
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

} // namespace DecimalText
