/*
 * Implements the two scramblers. The byte shift adds the cycling key's bytes, each minus 64, to
 * the text bytes (or subtracts them to decode), wrapping to a byte. The pair code first derives a
 * start value from the key by walking kKeyTable. It then XORs each byte with that value and its
 * 1-based position and writes the result as two base-62 alphabet letters. Decode reverses each
 * step with the same key.
 */
#include "Enigma.h"

#include <algorithm>
#include <array>

namespace Enigma {

namespace {

constexpr char kAlphabet[] = "qBxcJLRkt9vE5FYCrPGVZOdeNjSifAaQg84H2Wml6h03opKDy17sTnbUwXuzMI";
constexpr int kAlphabetSize = 62;
// The string literal's terminating null makes it one byte longer than the alphabet.
static_assert(sizeof(kAlphabet) == kAlphabetSize + 1);

constexpr int kTableSize = 101;
constexpr std::array<int, kTableSize> kKeyTable = {
    69, 42, 31, 2,  41, 67, 97, 81, 64, 78, 96, 43, 1,  16, 95, 18, 34, 88, 20, 3,  38,
    61, 50, 22, 87, 70, 71, 84, 19, 48, 83, 100, 14, 8, 77, 80, 74, 15, 26, 35, 7,  53,
    24, 56, 0,  91, 62, 37, 27, 28, 85, 57, 99, 40, 4,  44, 39, 6,  21, 12, 65, 73, 92,
    36, 98, 82, 29, 59, 23, 90, 94, 13, 11, 9,  45, 63, 47, 60, 33, 76, 46, 79, 72, 66,
    49, 89, 30, 75, 86, 52, 58, 32, 5,  55, 68, 17, 25, 54, 10, 93, 51,
};

// The reverse of the alphabet: character code to index, -1 for any other byte.
constexpr std::array<int, 256> makeAlphabetIndex()
{
    std::array<int, 256> index {};
    index.fill(-1);
    for (int i = 0; i < kAlphabetSize; ++i)
        index[static_cast<unsigned char>(kAlphabet[i])] = i;
    return index;
}
// Built at compile time, so Decode maps each letter to its index with one lookup.
constexpr std::array<int, 256> kAlphabetIndex = makeAlphabetIndex();

// Keys of printable characters always stay within the table; any other key
// byte is folded back into it instead of reading outside.
int intoTable(int d)
{
    // Maps any int into 0 to 100, negatives included: -3 gives 98.
    return ((d % kTableSize) + kTableSize) % kTableSize;
}

int code(const QByteArray &bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

// The position mixed into a byte: 1-based, restarting after the format's limit.
int pairPosition(qsizetype index)
{
    // Positions count 1 to kPairPositionLimit and then start again at 1: index 3839 gives 1.
    return int(index % kPairPositionLimit) + 1;
}

void shift(QByteArrayView text, QByteArrayView key, int sign, char *out)
{
    if (key.isEmpty()) {
        // An empty key copies the text unchanged, since k could not cycle over zero key bytes.
        std::copy(text.begin(), text.end(), out);
        return;
    }
    // The key's position wraps by a comparison, not a division per byte:
    // every counted string of a document passes through here.
    for (qsizetype i = 0, k = 0; i < text.size(); ++i, k = k + 1 == key.size() ? 0 : k + 1) {
        // With key byte 'D' (68) the shift is 4: byte 65 encodes to 69 and decodes back to 65. The
        // & 0xFF keeps both directions modulo 256.
        const int value = quint8(text[i]) + sign * (quint8(key[k]) - 64);
        out[i] = char(value & 0xFF);
    }
}

QByteArray shifted(QByteArrayView text, QByteArrayView key, int sign)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    shift(text, key, sign, result.data());
    return result;
}

} // namespace

QByteArray nEncode(QByteArrayView text, QByteArrayView key)
{
    return shifted(text, key, +1);
}

QByteArray nDecode(QByteArrayView scrambled, QByteArrayView key)
{
    return shifted(scrambled, key, -1);
}

void nEncode(QByteArrayView text, QByteArrayView key, char *out)
{
    shift(text, key, +1, out);
}

void nDecode(QByteArrayView scrambled, QByteArrayView key, char *out)
{
    shift(scrambled, key, -1, out);
}

qint32 Initialize(const QByteArray &key)
{
    if (key.isEmpty())
        return 1;
    // The walk starts from the first key byte minus 31. Each step adds the next byte minus 31 to
    // the table entry picked by the previous value, taking off 101 once when the sum passes 100.
    int d = code(key, 0) - 31;
    for (qsizetype p = 0; p < key.size(); ++p) {
        const int f = code(key, p) - 31 + kKeyTable[intoTable(d)];
        d = f > 100 ? f - 101 : f;
    }
    return intoTable(d);
}

QByteArray Encode(const QByteArray &text, const QByteArray &key)
{
    const int s = Initialize(key);
    QByteArray result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Positions stop at 0xEFF, and the byte and start value only change the low eight bits, so
        // w is at most 3839. That keeps w / 62 at most 61, so both letters fall inside the
        // alphabet.
        const int w = code(text, i) ^ s ^ pairPosition(i);
        result.append(kAlphabet[w / kAlphabetSize]);
        result.append(kAlphabet[w % kAlphabetSize]);
    }
    return result;
}

QByteArray Decode(const QByteArray &paired, const QByteArray &key)
{
    const int s = Initialize(key);
    QByteArray result;
    result.reserve(paired.size() / 2);
    // A lone trailing letter is left unread, since every pair needs i + 1.
    for (qsizetype i = 0; i + 1 < paired.size(); i += 2) {
        const int hi = kAlphabetIndex[code(paired, i)];
        const int lo = kAlphabetIndex[code(paired, i + 1)];
        if (hi < 0 || lo < 0)
            break;
        const int value = (hi * kAlphabetSize + lo) ^ s ^ pairPosition(i / 2);
        // Encode never writes a pair above 255 after the XOR is undone, so the first such pair
        // ends the decode.
        if (value > 0xFF)
            break;
        result.append(char(value));
    }
    return result;
}

} // namespace Enigma
