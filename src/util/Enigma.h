#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The program's own text scrambler. It hides stored strings from a casual
// look; it is not encryption. Two independent forms, each a pair of inverse
// functions over bytes:
//
//   nEncode / nDecode  scrambled text: every byte shifted by the cycling key,
//                      same length as the input (document members).
//   Encode / Decode    pair-coded text: every byte mixed with a start value
//                      and its position, written as two characters of a
//                      62-letter alphabet (preference and data files).
//
// The alphabet, the key table and the two keys are part of every file the
// program writes: they must never change.
namespace Enigma {

// The key of pair-coded files and of scrambled card page texts.
inline constexpr char kFileKey[] = "9j";
// The key of the strings in board and card document members.
inline constexpr char kDocumentKey[] = "9jw";

// Longest text whose pair code the format can hold byte for byte by
// position; longer texts restart the position count after this many bytes.
inline constexpr qsizetype kPairPositionLimit = 3839;

QByteArray nEncode(QByteArrayView text, QByteArrayView key);
QByteArray nDecode(QByteArrayView scrambled, QByteArrayView key);
// The same into out, which has room for the input's bytes (out may be the
// input's own bytes).
void nEncode(QByteArrayView text, QByteArrayView key, char *out);
void nDecode(QByteArrayView scrambled, QByteArrayView key, char *out);

QByteArray Encode(const QByteArray &text, const QByteArray &key);
// Text that Encode never made decodes up to the first pair that is not two
// alphabet characters or that stands for no byte; a lone last character is
// ignored.
QByteArray Decode(const QByteArray &paired, const QByteArray &key);

// The start value (0 to 100) of a key for the pair code; 1 for an empty key.
qint32 Initialize(const QByteArray &key);

} // namespace Enigma
