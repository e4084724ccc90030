/*
 * Maps the short encoding names to TextConverter encodings and sends each conversion either to one
 * of seven converters built once by gEncInit or to a converter made for that call. gEncText
 * resolves "Auto" by guessing, then looks the pair up in a fixed table. It falls back to
 * gEncTextEtc when the pair is not listed or gEncInit has not run yet. The guessing functions turn
 * guessInternetName's Internet names into short names, or into a conversion to UTF-8.
 */
#include "TextEnco.h"

#include <optional>

namespace TextEnco {

std::unique_ptr<TextConverter> gTc_SJISUTF8;
std::unique_ptr<TextConverter> gTc_UTF16UTF8;
std::unique_ptr<TextConverter> gTc_UTF8SJIS;
std::unique_ptr<TextConverter> gTc_UTF16SJIS;
std::unique_ptr<TextConverter> gTc_UTF8UTF16;
std::unique_ptr<TextConverter> gTc_EUCUTF8;
std::unique_ptr<TextConverter> gTc_JISUTF8;

namespace {

using Encoding = TextConverter::Encoding;

const QString kShiftJis = QStringLiteral("Shift-JIS");
const QString kUtf8 = QStringLiteral("UTF-8");
const QString kUtf16 = QStringLiteral("UTF-16");
const QString kEuc = QStringLiteral("EUC");
const QString kJis = QStringLiteral("JIS");
const QString kDefault = QStringLiteral("デフォルト");
const QString kAuto = QStringLiteral("Auto");

// Linux desktops, and Qt 6 with them, take UTF-8 as the default encoding.
constexpr Encoding kSystemDefault = Encoding::Utf8;

// Matching is exact and case-sensitive, so "Shift_JIS" or "utf-8" fall to UTF-8, as do "デフォルト" and
// "Auto".
Encoding encodingOf(const QString &name)
{
    if (name == kShiftJis)
        return Encoding::MacJapanese;
    if (name == kUtf8)
        return Encoding::Utf8;
    if (name == kUtf16)
        return Encoding::Utf16;
    if (name == kJis)
        return Encoding::Iso2022Jp;
    if (name == kEuc)
        return Encoding::EucJp;
    return kSystemDefault;
}

// The cached converter for the pair, when the pair has one (it may be empty).
const std::unique_ptr<TextConverter> *cachedFor(const QString &from, const QString &to)
{
    // Rows refer to the globals rather than copying them, so the pointer returned is the global's
    // own address and stays valid after the loop ends.
    struct Row {
        const QString &from;
        const QString &to;
        const std::unique_ptr<TextConverter> &converter;
    };
    const Row rows[] = {
        {kShiftJis, kUtf8, gTc_SJISUTF8}, {kUtf16, kUtf8, gTc_UTF16UTF8},  {kUtf8, kShiftJis, gTc_UTF8SJIS},
        {kUtf16, kShiftJis, gTc_UTF16SJIS}, {kUtf8, kUtf16, gTc_UTF8UTF16}, {kEuc, kUtf8, gTc_EUCUTF8},
        {kJis, kUtf8, gTc_JISUTF8},
    };
    for (const Row &row : rows) {
        if (row.from == from && row.to == to)
            return &row.converter;
    }
    return nullptr;
}

} // namespace

// Made without opening anything: a converter opens its platform converter
// at its first text, and one the platform lacks gives its text back
// unchanged, as an unconvertible pair does.
void gEncInit()
{
    gTc_SJISUTF8 = std::make_unique<TextConverter>(Encoding::MacJapanese, Encoding::Utf8);
    gTc_UTF16UTF8 = std::make_unique<TextConverter>(Encoding::Utf16, Encoding::Utf8);
    gTc_UTF8SJIS = std::make_unique<TextConverter>(Encoding::Utf8, Encoding::MacJapanese);
    gTc_UTF16SJIS = std::make_unique<TextConverter>(Encoding::Utf16, Encoding::MacJapanese);
    gTc_UTF8UTF16 = std::make_unique<TextConverter>(Encoding::Utf8, Encoding::Utf16);
    gTc_EUCUTF8 = std::make_unique<TextConverter>(Encoding::EucJp, Encoding::Utf8);
    gTc_JISUTF8 = std::make_unique<TextConverter>(Encoding::Iso2022Jp, Encoding::Utf8);
}

QByteArray gEncText(const QByteArray &text, const QString &from, const QString &to)
{
    // The guess may be "デフォルト", which matches no row and becomes UTF-8 in gEncTextEtc.
    const QString source = from == kAuto ? gEncTextGetEnc(text) : from;
    const std::unique_ptr<TextConverter> *cached = cachedFor(source, to);
    // An empty converter means gEncInit has not run; the call then uses a converter made on the
    // spot.
    if (cached && *cached)
        return (*cached)->convert(text);
    return gEncTextEtc(text, source, to);
}

QByteArray gEncTextEtc(const QByteArray &text, const QString &from, const QString &to)
{
    const Encoding source = encodingOf(from);
    const Encoding target = encodingOf(to);
    // Internet names are compared rather than short names, so pairs that end in one encoding are
    // caught: "デフォルト" to "UTF-8" maps both to "UTF-8" and the text comes back as is.
    if (TextConverter::internetName(source) == TextConverter::internetName(target))
        return text;
    const TextConverter converter(source, target);
    return converter.convert(text);
}

QString gEncTextGetEnc(const QByteArray &text)
{
    const QByteArray guess = guessInternetName(text);
    if (guess == "Shift_JIS")
        return kShiftJis;
    if (guess == "UTF-16" || guess == "UNICODE-2-0")
        return kUtf16;
    if (guess == "UTF-8")
        return kUtf8;
    // EUC-JP, ISO-2022-JP and an empty guess all end here.
    return kDefault;
}

QByteArray gEncUTF8alt(const QByteArray &text, const QByteArray &fallback)
{
    QByteArray name = guessInternetName(text);
    // fallback is used only when nothing can be guessed; any guess wins over it.
    if (name.isEmpty())
        name = fallback;
    if (name == "Shift_JIS")
        return gEncText(text, kShiftJis, kUtf8);
    if (name == "UTF-16" || name == "UNICODE-2-0")
        return gEncText(text, kUtf16, kUtf8);
    // UTF-8, EUC-JP, ISO-2022-JP and any other name come back unconverted.
    return text;
}

QString gEncDefUTF8(const QByteArray &text)
{
    return QString::fromUtf8(text);
}

} // namespace TextEnco
