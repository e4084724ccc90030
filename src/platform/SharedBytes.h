#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace SharedBytes {

// The bytes of part, which lie inside whole, as an array that shares whole's
// buffer instead of copying them: a loaded document's texts stay where the
// member read them, and the first change of one copies just that text. Like
// a raw array, it is not followed by a '\0'. A whole that owns no buffer
// gives a copy.
QByteArray part(const QByteArray &whole, QByteArrayView part);

} // namespace SharedBytes
