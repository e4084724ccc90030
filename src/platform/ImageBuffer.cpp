#include "ImageBuffer.h"

#include <cstdlib>
#include <mutex>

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

// Documents are also read on the search's worker threads.
std::mutex &guard()
{
    static std::mutex m;
    return m;
}

} // namespace

unsigned char *ImageBuffer::take(qint64 size)
{
    const std::lock_guard<std::mutex> lock(guard());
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
    const std::lock_guard<std::mutex> lock(guard());
    Buffer &b = buffer();
    if (bytes && bytes == b.bytes)
        b.held = false;
}

void ImageBuffer::release()
{
    const std::lock_guard<std::mutex> lock(guard());
    Buffer &b = buffer();
    if (b.held)
        return;
    std::free(b.bytes);
    b = Buffer();
}

qint64 ImageBuffer::capacity()
{
    const std::lock_guard<std::mutex> lock(guard());
    return buffer().capacity;
}
