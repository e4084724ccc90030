#pragma once

#include "util/TextConverter.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Conversions between the Japanese text encodings by their short names:
// "Shift-JIS" (the Mac Japanese encoding of the previous generation's files),
// "UTF-8", "UTF-16", "EUC" (EUC-JP), "JIS" (ISO-2022-JP), "デフォルト" (the
// system's default, UTF-8 on this platform) and, as a source only, "Auto"
// (guessed from the text). Any other name stands for the system default.
//
// Encoded text is bytes: every function takes and returns the bytes of the
// text in the named encoding. Nothing is ever reported: a pair that cannot be
// converted returns the text unchanged.
namespace TextEnco {

// The converters of the common pairs, made once by gEncInit; empty before.
extern std::unique_ptr<TextConverter> gTc_SJISUTF8;
extern std::unique_ptr<TextConverter> gTc_UTF16UTF8;
extern std::unique_ptr<TextConverter> gTc_UTF8SJIS;
extern std::unique_ptr<TextConverter> gTc_UTF16SJIS;
extern std::unique_ptr<TextConverter> gTc_UTF8UTF16;
extern std::unique_ptr<TextConverter> gTc_EUCUTF8;
extern std::unique_ptr<TextConverter> gTc_JISUTF8;

void gEncInit();

QByteArray gEncText(const QByteArray &text, const QString &from, const QString &to);
// The same conversion with a converter made for this call only.
QByteArray gEncTextEtc(const QByteArray &text, const QString &from, const QString &to);
// "Shift-JIS", "UTF-16", "UTF-8" or "デフォルト", from the guessed encoding.
QString gEncTextGetEnc(const QByteArray &text);
// The text in UTF-8, converted from its guessed encoding, or from fallback
// (an Internet name such as "Shift_JIS") when nothing can be guessed.
QByteArray gEncUTF8alt(const QByteArray &text, const QByteArray &fallback);
// The same bytes taken as UTF-8 text; nothing is converted or checked.
QString gEncDefUTF8(const QByteArray &text);

// The Internet name of the Japanese encoding the text appears to be in:
// "UTF-16", "ISO-2022-JP", "UTF-8", "EUC-JP", "Shift_JIS", or empty when it
// cannot be told (empty text, or bytes valid in none of them).
QByteArray guessInternetName(const QByteArray &text);

} // namespace TextEnco
