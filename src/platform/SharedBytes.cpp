#include "SharedBytes.h"

namespace SharedBytes {

QByteArray part(const QByteArray &whole, QByteArrayView part)
{
    // data_ptr() only hands out the pointer: whole is not changed.
    QByteArray::DataPointer shared = const_cast<QByteArray &>(whole).data_ptr();
    if (!shared.isMutable() || part.isEmpty())
        return part.toByteArray();
    shared.ptr = const_cast<char *>(part.data());
    shared.size = part.size();
    return QByteArray(std::move(shared));
}

} // namespace SharedBytes
