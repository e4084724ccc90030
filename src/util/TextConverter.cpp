#include "TextConverter.h"

#include "MacJapanese.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace {

const char *iconvName(TextConverter::Encoding encoding)
{
    switch (encoding) {
    case TextConverter::Encoding::MacJapanese: // converted by its own tables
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

} // namespace

// One iconv descriptor with the program's handling of bad input: an invalid
// sequence becomes the replacement and conversion goes on after it.
//
// The descriptor is opened at the first use: the program makes its common
// converters at start, and opening them all then loads the converter modules
// of every encoding and their tables before any text needs them.
class TextConverter::Iconv
{
public:
    Iconv(Encoding from, Encoding to)
        : m_from(from)
        , m_to(to)
        , m_unit(from == Encoding::Utf16 ? 2 : 1)
        , m_replacement(to == Encoding::Utf16 ? QByteArray("\xFF\xFD") : to == Encoding::Utf8 ? QByteArray("\xEF\xBF\xBD") : QByteArray("?"))
    {
    }
    ~Iconv()
    {
        if (m_cd && *m_cd != iconv_t(-1))
            iconv_close(*m_cd);
    }
    bool isValid() const { return descriptor() != iconv_t(-1); }

    QByteArray convert(const QByteArray &text) const
    {
        const iconv_t cd = descriptor();
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // initial shift state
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
        const size_t done = iconv(*m_cd, in, inLeft, &out, &outLeft);
        const int error = done == size_t(-1) ? errno : 0;
        result->append(buffer, qsizetype(sizeof(buffer) - outLeft));
        return error;
    }

    iconv_t descriptor() const
    {
        if (!m_cd)
            m_cd = iconv_open((QByteArray(iconvName(m_to)) + "//TRANSLIT").constData(), iconvName(m_from));
        return *m_cd;
    }

    Encoding m_from;
    Encoding m_to;
    mutable std::optional<iconv_t> m_cd; // empty until first used; iconv_t(-1) when unavailable
    int m_unit;
    QByteArray m_replacement;
};

TextConverter::TextConverter(Encoding from, Encoding to)
    : m_from(from)
    , m_to(to)
{
    if (from != Encoding::Utf8 && from != Encoding::MacJapanese)
        m_decode = std::make_unique<Iconv>(from, Encoding::Utf8);
    if (to != Encoding::Utf8 && to != Encoding::MacJapanese)
        m_encode = std::make_unique<Iconv>(Encoding::Utf8, to);
}

bool TextConverter::isValid() const
{
    return (!m_decode || m_decode->isValid()) && (!m_encode || m_encode->isValid());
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
    if (!isValid())
        return text;
    return fromUtf8(toUtf8(text));
}

QByteArray TextConverter::toUtf8(const QByteArray &text) const
{
    if (m_from == Encoding::MacJapanese)
        return MacJapanese::toUtf8(text);
    if (!m_decode)
        return text;
    if (m_from == Encoding::Utf16)
        return m_decode->convert(bigEndianUtf16(text));
    return m_decode->convert(text);
}

QByteArray TextConverter::fromUtf8(const QByteArray &utf8) const
{
    if (m_to == Encoding::MacJapanese)
        return MacJapanese::fromUtf8(utf8);
    if (!m_encode)
        return utf8;
    return m_encode->convert(utf8);
}
