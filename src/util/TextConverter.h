#pragma once

#include <QByteArray>

#include <iconv.h>

#include <memory>

// One converter between two of the program's text encodings, made once and
// used for any number of texts. Every conversion goes through UTF-8: with
// glibc iconv, and for the Mac Japanese of older files with its own tables.
//
// Bytes that are not valid in the source encoding, and characters that the
// target cannot hold, become a replacement character; the rest of the text is
// converted, so nothing after a bad byte is lost.
class TextConverter
{
public:
    enum class Encoding { MacJapanese, Utf8, Utf16, EucJp, Iso2022Jp };

    TextConverter(Encoding from, Encoding to);
    ~TextConverter();
    TextConverter(const TextConverter &) = delete;
    TextConverter &operator=(const TextConverter &) = delete;

    // False when the platform offers no converter for the pair.
    bool isValid() const;
    QByteArray convert(const QByteArray &text) const;

    // The encoding's Internet name ("Shift_JIS", "UTF-8", ...).
    static QByteArray internetName(Encoding encoding);

private:
    class Iconv;

    QByteArray toUtf8(const QByteArray &text) const;
    QByteArray fromUtf8(const QByteArray &utf8) const;

    Encoding m_from;
    Encoding m_to;
    std::unique_ptr<Iconv> m_decode; // source to UTF-8; none for UTF-8 and Mac Japanese
    std::unique_ptr<Iconv> m_encode; // UTF-8 to target; none for UTF-8 and Mac Japanese
};
