#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// Numbers stored as decimal text in the program's files.
namespace DecimalText {

// The number at the start of text, as the stored counts and values are read:
// leading spaces and one sign allowed, anything after the digits ignored, 0
// when there is no number; cut to the 32-bit range.
qint32 leadingNumber(QByteArrayView text);

// Appends value's decimal text (as QByteArray::number writes it) to out,
// without a temporary array; returns out.
QByteArray &append(QByteArray &out, qint64 value);

} // namespace DecimalText
