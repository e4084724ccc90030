#include "ContainerSnapshot.h"

#include "ContainerFormat.h"
#include "KeptModified.h"
#include "LockedRead.h"

#include <new>

namespace {

// The memory into which a thread reads one document after another: a fresh
// buffer for each would be paid in first touches of its pages. A buffer
// grown past kKeptBytes by a large document is not kept.
constexpr qint64 kKeptBytes = 16 * 1024 * 1024;

struct ThreadBuffer {
    std::unique_ptr<unsigned char[]> bytes;
    qint64 capacity = 0;
    bool held = false;
};

thread_local ThreadBuffer t_buffer;

} // namespace

ContainerSnapshot::~ContainerSnapshot()
{
    close();
}

bool ContainerSnapshot::open(const QString &path)
{
    close();
    m_direct = readDirect(path);
    if (m_direct)
        return true;
    close();
    // SQLite's open rolls back a save that a crash cut short, which a read
    // must not show in the file's date.
    const KeptModified kept(path);
    return m_container.openToSearch(path);
}

bool ContainerSnapshot::readDirect(const QString &path)
{
    m_size = LockedRead::whole(path, ContainerFormat::kMaxImageBytes, [this](qint64 wanted) { return room(wanted); });
    return m_size > 0 && m_image.parse(bytes(), m_size);
}

const unsigned char *ContainerSnapshot::bytes() const
{
    return m_holdsThreadBuffer ? t_buffer.bytes.get() : m_own.get();
}

bool ContainerSnapshot::opensWhole() const
{
    DocContainer checked;
    if (m_direct)
        return checked.openImage(bytes(), m_size);
    if (!m_container.isOpen())
        return false;
    const KeptModified kept(m_container.path());
    return checked.open(m_container.path());
}

unsigned char *ContainerSnapshot::room(qint64 size)
{
    if (t_buffer.held) {
        m_own.reset(new (std::nothrow) unsigned char[size_t(size)]);
        return m_own.get();
    }
    if (size > t_buffer.capacity) {
        t_buffer.bytes.reset(new (std::nothrow) unsigned char[size_t(size)]);
        t_buffer.capacity = t_buffer.bytes ? size : 0;
        if (!t_buffer.bytes)
            return nullptr;
    }
    t_buffer.held = true;
    m_holdsThreadBuffer = true;
    return t_buffer.bytes.get();
}

void ContainerSnapshot::close()
{
    m_container.close();
    m_image.clear();
    m_own.reset();
    if (m_holdsThreadBuffer) {
        t_buffer.held = false;
        if (t_buffer.capacity > kKeptBytes) {
            t_buffer.bytes.reset();
            t_buffer.capacity = 0;
        }
    }
    m_holdsThreadBuffer = false;
    m_direct = false;
    m_size = 0;
}

std::optional<QByteArray> ContainerSnapshot::member(const QString &name) const
{
    if (m_direct)
        return m_image.member(name.toUtf8());
    return m_container.member(name);
}
