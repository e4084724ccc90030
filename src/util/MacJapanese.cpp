#include "MacJapanese.h"

#include <QHash>

#include <array>

namespace {

struct MacJapaneseCode {
    quint16 code; // a single byte, or the first byte times 256 plus the second
    const char *utf8;
};

#include "MacJapaneseTable.inc"

constexpr char kReplacement[] = "\xEF\xBF\xBD";

struct Tables {
    std::array<bool, 256> lead = {};
    QHash<quint16, QByteArray> decode;
    QHash<QByteArray, QByteArray> encode; // UTF-8 to bytes
};

// The characters of an entry; the NUL character is the one empty string.
QByteArray utf8Of(const MacJapaneseCode &entry)
{
    return entry.code == 0 ? QByteArray(1, '\0') : QByteArray(entry.utf8);
}

QByteArray bytesOf(quint16 code)
{
    QByteArray bytes;
    if (code > 0xFF)
        bytes += char(code >> 8);
    return bytes += char(code & 0xFF);
}

const Tables &tables()
{
    static const Tables made = [] {
        Tables t;
        for (quint8 byte : kLeadBytes)
            t.lead[byte] = true;
        for (const MacJapaneseCode &entry : kDecode)
            t.decode.insert(entry.code, utf8Of(entry));
        for (const MacJapaneseCode &entry : kEncode)
            t.encode.insert(utf8Of(entry), bytesOf(entry.code));
        return t;
    }();
    return made;
}

bool isSecondByte(quint8 byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The length in bytes of the UTF-8 character at i; 1 for a byte that starts
// no whole character, so that the bytes after it are read for themselves.
qsizetype characterLength(const QByteArray &utf8, qsizetype i)
{
    const quint8 byte = quint8(utf8.at(i));
    const qsizetype length = byte < 0xC2 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : byte < 0xF5 ? 4 : 1;
    if (i + length > utf8.size())
        return 1;
    for (qsizetype k = 1; k < length; ++k) {
        if ((quint8(utf8.at(i + k)) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

} // namespace

namespace MacJapanese {

QByteArray toUtf8(const QByteArray &text)
{
    const Tables &t = tables();
    QByteArray result;
    result.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const quint8 byte = quint8(text.at(i));
        quint16 code = byte;
        qsizetype length = 1;
        if (t.lead[byte]) {
            // A pair only where a second byte follows; a first byte without
            // one stands alone, and the byte after it is read for itself.
            if (i + 1 >= text.size() || !isSecondByte(quint8(text.at(i + 1)))) {
                result += kReplacement;
                ++i;
                continue;
            }
            code = quint16(byte << 8 | quint8(text.at(i + 1)));
            length = 2;
        }
        const auto found = t.decode.constFind(code);
        result += found == t.decode.cend() ? QByteArray(kReplacement) : *found;
        i += length;
    }
    return result;
}

QByteArray fromUtf8(const QByteArray &utf8)
{
    const Tables &t = tables();
    QByteArray result;
    result.reserve(utf8.size());
    qsizetype i = 0;
    while (i < utf8.size()) {
        // The longest run of characters that has a code of its own: some
        // codes stand for a character followed by marks.
        qsizetype ends[kLongestSequence] = {};
        qsizetype end = i;
        int count = 0;
        while (count < kLongestSequence && end < utf8.size()) {
            end += characterLength(utf8, end);
            ends[count++] = end;
        }
        bool matched = false;
        for (int n = count; n > 0 && !matched; --n) {
            const auto found = t.encode.constFind(utf8.mid(i, ends[n - 1] - i));
            if (found != t.encode.cend()) {
                result += *found;
                i = ends[n - 1];
                matched = true;
            }
        }
        if (!matched) {
            result += '?';
            i = ends[0];
        }
    }
    return result;
}

} // namespace MacJapanese
