#include "TextEnco.h"

// The guess of a text's Japanese encoding. Each candidate is tested by the
// byte structure it allows; where a text is valid both as EUC-JP and as
// Shift_JIS, half-width katakana in the Shift_JIS reading (rare in real text)
// tips the guess towards EUC-JP.

namespace TextEnco {

namespace {

bool in(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

unsigned char at(const QByteArray &text, qsizetype i)
{
    return static_cast<unsigned char>(text.at(i));
}

bool looksLikeUtf16(const QByteArray &text)
{
    if (text.startsWith("\xFE\xFF") || text.startsWith("\xFF\xFE"))
        return true;
    // No other encoding considered here ever holds a zero byte.
    return text.size() % 2 == 0 && text.contains('\0');
}

bool isAscii(const QByteArray &text)
{
    for (char c : text) {
        if (c & 0x80)
            return false;
    }
    return true;
}

bool looksLikeIso2022Jp(const QByteArray &text)
{
    return isAscii(text)
        && (text.contains("\x1B$B") || text.contains("\x1B$@") || text.contains("\x1B(J") || text.contains("\x1B(I"));
}

// True when every byte of text is a single byte or starts a sequence whose
// trailing bytes (as many as trailsAfter says, -1 = invalid lead byte) all lie
// in low..high.
bool isValidSequence(const QByteArray &text, int (*trailsAfter)(unsigned char), unsigned char low,
                     unsigned char high)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const int trail = trailsAfter(at(text, i));
        if (trail < 0 || (trail > 0 && i + trail >= text.size()))
            return false;
        for (int k = 1; k <= trail; ++k) {
            if (!in(at(text, i + k), low, high))
                return false;
        }
        i += trail + 1;
    }
    return true;
}

int utf8Trails(unsigned char lead)
{
    if (lead < 0x80)
        return 0;
    if (in(lead, 0xC2, 0xDF))
        return 1;
    if (in(lead, 0xE0, 0xEF))
        return 2;
    return in(lead, 0xF0, 0xF4) ? 3 : -1;
}

int eucJpTrails(unsigned char lead)
{
    if (lead < 0x80)
        return 0;
    if (lead == 0x8E || in(lead, 0xA1, 0xFE))
        return 1;
    return lead == 0x8F ? 2 : -1;
}

bool isUtf8(const QByteArray &text)
{
    return isValidSequence(text, utf8Trails, 0x80, 0xBF);
}

bool isEucJp(const QByteArray &text)
{
    return isValidSequence(text, eucJpTrails, 0xA1, 0xFE);
}

// Valid as Mac Japanese; *halfWidthKana counts the single bytes 0xA1-0xDF.
bool isShiftJis(const QByteArray &text, int *halfWidthKana)
{
    *halfWidthKana = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const unsigned char byte = at(text, i);
        if (in(byte, 0x81, 0x9F) || in(byte, 0xE0, 0xFC)) {
            if (i + 1 >= text.size())
                return false;
            const unsigned char trail = at(text, i + 1);
            if (!in(trail, 0x40, 0x7E) && !in(trail, 0x80, 0xFC))
                return false;
            i += 2;
            continue;
        }
        if (in(byte, 0xA1, 0xDF))
            ++*halfWidthKana;
        ++i;
    }
    return true;
}

} // namespace

QByteArray guessInternetName(const QByteArray &text)
{
    if (text.isEmpty())
        return {};
    if (looksLikeUtf16(text))
        return "UTF-16";
    if (looksLikeIso2022Jp(text))
        return "ISO-2022-JP";
    if (isUtf8(text))
        return "UTF-8";
    int halfWidthKana = 0;
    const bool shiftJis = isShiftJis(text, &halfWidthKana);
    const bool euc = isEucJp(text);
    if (euc && (!shiftJis || halfWidthKana > 0))
        return "EUC-JP";
    if (shiftJis)
        return "Shift_JIS";
    return {};
}

} // namespace TextEnco
