#include "TextConverter.h"

#include <cerrno>
#include <utility>

namespace {

const char *iconvName(TextConverter::Encoding encoding)
{
    switch (encoding) {
    case TextConverter::Encoding::MacJapanese:
        return "CP932";
    case TextConverter::Encoding::Utf8:
        return "UTF-8";
    case TextConverter::Encoding::Utf16:
        return "UTF-16BE";
    case TextConverter::Encoding::EucJp:
        return "EUC-JP";
    case TextConverter::Encoding::Iso2022Jp:
        return "ISO-2022-JP";
    }
    return "UTF-8";
}

// The single bytes of Mac Japanese that CP932 reads differently or not at all,
// with the UTF-8 of their characters.
struct MacByte {
    char byte;
    const char *utf8;
};
constexpr MacByte kMacBytes[] = {
    {'\x5C', "\xC2\xA5"},     // YEN SIGN
    {'\x80', "\x5C"},         // REVERSE SOLIDUS
    {'\xA0', "\xC2\xA0"},     // NO-BREAK SPACE
    {'\xFD', "\xC2\xA9"},     // COPYRIGHT SIGN
    {'\xFE', "\xE2\x84\xA2"}, // TRADE MARK SIGN
    {'\xFF', "\xE2\x80\xA6"}, // HORIZONTAL ELLIPSIS (written back as CP932's full-width one)
};

const MacByte *macByteFor(char byte)
{
    for (const MacByte &entry : kMacBytes) {
        if (entry.byte == byte)
            return &entry;
    }
    return nullptr;
}

// The Mac byte whose character starts utf8 at pos, with the length of that
// character; the ellipsis is left to CP932.
const MacByte *macByteAt(const QByteArray &utf8, qsizetype pos, qsizetype *length)
{
    for (const MacByte &entry : kMacBytes) {
        const QByteArrayView character(entry.utf8);
        if (entry.byte != '\xFF' && QByteArrayView(utf8).sliced(pos).startsWith(character)) {
            *length = character.size();
            return &entry;
        }
    }
    return nullptr;
}

// UTF-16 text in big-endian order: a byte order mark is taken away, and a
// little-endian text has its byte pairs swapped.
QByteArray bigEndianUtf16(const QByteArray &text)
{
    if (text.startsWith("\xFE\xFF"))
        return text.mid(2);
    if (!text.startsWith("\xFF\xFE"))
        return text;
    QByteArray swapped = text.mid(2);
    for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    return swapped;
}

bool isCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace

// One iconv descriptor with the program's handling of bad input: an invalid
// sequence becomes the replacement and conversion goes on after it.
class TextConverter::Iconv
{
public:
    Iconv(Encoding from, Encoding to)
        : m_cd(iconv_open((QByteArray(iconvName(to)) + "//TRANSLIT").constData(), iconvName(from)))
        , m_unit(from == Encoding::Utf16 ? 2 : 1)
        , m_replacement(to == Encoding::Utf16 ? QByteArray("\xFF\xFD") : to == Encoding::Utf8 ? QByteArray("\xEF\xBF\xBD") : QByteArray("?"))
    {
    }
    ~Iconv()
    {
        if (isValid())
            iconv_close(m_cd);
    }
    bool isValid() const { return m_cd != iconv_t(-1); }

    QByteArray convert(const QByteArray &text) const
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // initial shift state
        QByteArray result;
        char *in = const_cast<char *>(text.constData());
        size_t inLeft = size_t(text.size());
        while (inLeft > 0) {
            const int error = step(&in, &inLeft, &result);
            if (error == 0 || error == E2BIG)
                continue;
            // An invalid or incomplete sequence: replace one unit and go on.
            result.append(m_replacement);
            const size_t skip = qMin(size_t(m_unit), inLeft);
            in += skip;
            inLeft -= skip;
        }
        step(nullptr, nullptr, &result); // the closing shift sequence, if any
        return result;
    }

private:
    // One call of iconv into a local buffer; returns 0 or the errno of the call.
    int step(char **in, size_t *inLeft, QByteArray *result) const
    {
        char buffer[4096];
        char *out = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t done = iconv(m_cd, in, inLeft, &out, &outLeft);
        const int error = done == size_t(-1) ? errno : 0;
        result->append(buffer, qsizetype(sizeof(buffer) - outLeft));
        return error;
    }

    iconv_t m_cd;
    int m_unit;
    QByteArray m_replacement;
};

TextConverter::TextConverter(Encoding from, Encoding to)
    : m_from(from)
    , m_to(to)
{
    if (from != Encoding::Utf8) {
        m_decode = std::make_unique<Iconv>(from, Encoding::Utf8);
        m_valid = m_decode->isValid();
    }
    if (to != Encoding::Utf8) {
        m_encode = std::make_unique<Iconv>(Encoding::Utf8, to);
        m_valid = m_valid && m_encode->isValid();
    }
}

TextConverter::~TextConverter() = default;

QByteArray TextConverter::internetName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::MacJapanese:
        return "Shift_JIS";
    case Encoding::Utf16:
        return "UTF-16";
    default:
        return iconvName(encoding);
    }
}

QByteArray TextConverter::convert(const QByteArray &text) const
{
    if (!m_valid)
        return text;
    return fromUtf8(toUtf8(text));
}

QByteArray TextConverter::toUtf8(const QByteArray &text) const
{
    if (!m_decode)
        return text;
    if (m_from == Encoding::Utf16)
        return m_decode->convert(bigEndianUtf16(text));
    if (m_from != Encoding::MacJapanese)
        return m_decode->convert(text);
    // CP932 runs between the Mac bytes; a Mac byte counts only where a single
    // byte stands, never as the second byte of a double-byte character.
    QByteArray result;
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isCp932LeadByte(uchar(text.at(i))) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (const MacByte *mac = macByteFor(text.at(i))) {
            result += m_decode->convert(text.mid(runStart, i - runStart));
            result += mac->utf8;
            runStart = i + 1;
        }
        ++i;
    }
    return result + m_decode->convert(text.mid(runStart));
}

QByteArray TextConverter::fromUtf8(const QByteArray &utf8) const
{
    if (!m_encode)
        return utf8;
    if (m_to != Encoding::MacJapanese)
        return m_encode->convert(utf8);
    QByteArray result;
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < utf8.size()) {
        qsizetype length = 0;
        if (const MacByte *mac = macByteAt(utf8, i, &length)) {
            result += m_encode->convert(utf8.mid(runStart, i - runStart));
            result += mac->byte;
            i += length;
            runStart = i;
        } else {
            ++i;
        }
    }
    return result + m_encode->convert(utf8.mid(runStart));
}
