#include "ImageBuffer.h"

#include <cstdlib>

namespace {

struct Buffer {
    unsigned char *bytes = nullptr;
    qint64 capacity = 0;
    bool held = false;
};

Buffer &buffer()
{
    static Buffer shared;
    return shared;
}

} // namespace

unsigned char *ImageBuffer::take(qint64 size)
{
    Buffer &b = buffer();
    if (b.held || size <= 0)
        return nullptr;
    if (size > b.capacity) {
        std::free(b.bytes);
        // Room for the document to grow by a few saves without a new
        // buffer, whose pages would all be fresh again.
        b.capacity = size + size / 8;
        b.bytes = static_cast<unsigned char *>(std::malloc(size_t(b.capacity)));
        if (!b.bytes) {
            b.capacity = 0;
            return nullptr;
        }
    }
    b.held = true;
    return b.bytes;
}

void ImageBuffer::giveBack(unsigned char *bytes)
{
    Buffer &b = buffer();
    if (bytes && bytes == b.bytes)
        b.held = false;
}

void ImageBuffer::release()
{
    Buffer &b = buffer();
    if (b.held)
        return;
    std::free(b.bytes);
    b = Buffer();
}

qint64 ImageBuffer::capacity()
{
    return buffer().capacity;
}
