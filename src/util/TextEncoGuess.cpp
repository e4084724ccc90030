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

bool isUtf8(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const unsigned char lead = at(text, i);
        int trail = 0;
        if (lead < 0x80)
            trail = 0;
        else if (in(lead, 0xC2, 0xDF))
            trail = 1;
        else if (in(lead, 0xE0, 0xEF))
            trail = 2;
        else if (in(lead, 0xF0, 0xF4))
            trail = 3;
        else
            return false;
        if (i + trail >= text.size() && trail > 0)
            return false;
        for (int k = 1; k <= trail; ++k) {
            if (!in(at(text, i + k), 0x80, 0xBF))
                return false;
        }
        i += trail + 1;
    }
    return true;
}

bool isEucJp(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const unsigned char lead = at(text, i);
        int trail = 0;
        if (lead < 0x80)
            trail = 0;
        else if (lead == 0x8E || in(lead, 0xA1, 0xFE))
            trail = 1;
        else if (lead == 0x8F)
            trail = 2;
        else
            return false;
        if (i + trail >= text.size() && trail > 0)
            return false;
        for (int k = 1; k <= trail; ++k) {
            if (!in(at(text, i + k), 0xA1, 0xFE))
                return false;
        }
        i += trail + 1;
    }
    return true;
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
