#include "MacJapanese.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct MacJapaneseCode {
    quint16 code;   // a single byte, or the first byte times 256 plus the second
    quint8 length;  // of its characters' UTF-8 in kText
    quint32 offset; // where its characters' UTF-8 starts in kText
};

#include "MacJapaneseTable.inc"

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The first bytes of the byte pairs, looked up by byte.
constexpr std::array<bool, 256> kLead = [] {
    std::array<bool, 256> lead = {};
    for (quint8 byte : kLeadBytes)
        lead[byte] = true;
    return lead;
}();

// The characters of an entry.
QByteArrayView utf8Of(const MacJapaneseCode &entry)
{
    return QByteArrayView(kText + entry.offset, entry.length);
}

// The tables are searched where they stand, in the program's read-only data
// (they hold no pointers, so loading the program does not rewrite them): the
// generator writes the decoding table sorted by code and the encoding table
// sorted by characters, so nothing is built or kept on the heap.
const MacJapaneseCode *decoded(quint16 code)
{
    const auto found = std::lower_bound(std::begin(kDecode), std::end(kDecode), code,
                                        [](const MacJapaneseCode &entry, quint16 c) { return entry.code < c; });
    return found != std::end(kDecode) && found->code == code ? found : nullptr;
}

const MacJapaneseCode *encoded(QByteArrayView utf8)
{
    const auto found = std::lower_bound(std::begin(kEncode), std::end(kEncode), utf8,
                                        [](const MacJapaneseCode &entry, QByteArrayView text) {
                                            return utf8Of(entry) < text;
                                        });
    return found != std::end(kEncode) && utf8Of(*found) == utf8 ? found : nullptr;
}

void appendCode(QByteArray &bytes, quint16 code)
{
    if (code > 0xFF)
        bytes += char(code >> 8);
    bytes += char(code & 0xFF);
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
    QByteArray result;
    result.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const quint8 byte = quint8(text.at(i));
        quint16 code = byte;
        qsizetype length = 1;
        if (kLead[byte]) {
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
        const MacJapaneseCode *entry = decoded(code);
        result.append(entry ? utf8Of(*entry) : QByteArrayView(kReplacement));
        i += length;
    }
    return result;
}

QByteArray fromUtf8(const QByteArray &utf8)
{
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
            if (const MacJapaneseCode *entry = encoded(QByteArrayView(utf8).sliced(i, ends[n - 1] - i))) {
                appendCode(result, entry->code);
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
