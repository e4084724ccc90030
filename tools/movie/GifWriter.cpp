/*
 * Builds a GIF89a stream in memory: the constructor writes the header and one fixed palette, each
 * addFrame appends a delay block, an image descriptor and LZW-coded pixels, and finish appends the
 * trailer. Pixels are rounded to six levels per channel to find their palette entry; LzwCoder
 * turns the indices into codes, which BitPacker packs into counted sub-blocks.
 */
#include "movie/GifWriter.h"

#include <QHash>

namespace {

constexpr int kLevels = 6;
constexpr int kMinCodeSize = 8;
// With an 8-bit minimum code size, 256 clears and 257 ends, so table entries start at 258.
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxWidth = 12;
constexpr int kTableSize = 1 << kMaxWidth;

// Packs codes least significant bit first into sub-blocks of 255 bytes.
class BitPacker
{
public:
    void put(int code, int width)
    {
        // New bits go above the m_count bits still pending; codes of at most 12 bits plus fewer
        // than 8 pending fit in 32 bits.
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    QByteArray blocks()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        QByteArray out;
        // Each block is preceded by its length: 600 bytes give 255, 255 and 90, then a zero-length
        // terminator.
        for (qsizetype i = 0; i < m_bytes.size(); i += 255) {
            const QByteArray block = m_bytes.mid(i, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

// The LZW coder of GIF: codes grow from 9 to 12 bits; a full table starts
// over with a clear code.
class LzwCoder
{
public:
    void add(quint8 index)
    {
        if (m_prefix < 0) {
            output(kClearCode);
            m_prefix = index;
            return;
        }
        const quint32 key = quint32(m_prefix) << 8 | index;
        const auto it = m_table.constFind(key);
        if (it != m_table.constEnd()) {
            m_prefix = it.value();
            return;
        }
        output(m_prefix);
        m_prefix = index;
        // Codes go up to 4095; when the table is full, a clear code is sent and it restarts at 258
        // with 9-bit codes.
        if (m_next < kTableSize) {
            m_table.insert(key, m_next++);
        } else {
            output(kClearCode);
            m_table.clear();
            m_next = kEndCode + 1;
            m_width = kMinCodeSize + 1;
        }
    }

    QByteArray finish()
    {
        output(m_prefix);
        output(kEndCode);
        return m_packer.blocks();
    }

private:
    // Writes a code, then widens the codes once the next entry needs it, one
    // step after the decoder has seen the entry before it.
    void output(int code)
    {
        m_packer.put(code, m_width);
        // After code 511 is assigned m_next is 512, so later codes use 10 bits; a clear code
        // itself never widens.
        if (code != kClearCode && m_next > (1 << m_width) - 1 && m_width < kMaxWidth)
            ++m_width;
    }

    BitPacker m_packer;
    QHash<quint32, int> m_table;
    int m_prefix = -1;
    int m_next = kEndCode + 1;
    int m_width = kMinCodeSize + 1;
};

int level(int channel)
{
    // Rounds a channel to levels 0–5: 0–25 gives 0, 26–76 gives 1, 230–255 gives 5.
    return (channel * (kLevels - 1) + 127) / 255;
}

} // namespace

GifWriter::GifWriter(int width, int height)
    : m_width(width)
    , m_height(height)
{
    m_data.append("GIF89a");
    writeU16(width);
    writeU16(height);
    m_data.append(char(0xF7)); // global palette of 256 entries
    m_data.append('\0');       // background colour index
    m_data.append('\0');       // pixel aspect ratio
    for (int i = 0; i < 256; ++i) {
        // Entries 0–215 are the 6 × 6 × 6 cube, each level times 51 so level 5 is 255; the rest
        // are black.
        const int v = i < kLevels * kLevels * kLevels ? i : 0;
        m_data.append(char(v / (kLevels * kLevels) * 51));
        m_data.append(char(v / kLevels % kLevels * 51));
        m_data.append(char(v % kLevels * 51));
    }
}

quint8 GifWriter::paletteIndex(QRgb colour)
{
    // Red varies slowest, as in the palette: white gives 5·36 + 5·6 + 5 = 215.
    return quint8(level(qRed(colour)) * kLevels * kLevels + level(qGreen(colour)) * kLevels + level(qBlue(colour)));
}

void GifWriter::writeU16(int value)
{
    m_data.append(char(value & 0xFF));
    m_data.append(char((value >> 8) & 0xFF));
}

void GifWriter::addFrame(const QImage &frame, int delay)
{
    m_data.append("\x21\xF9\x04", 3); // graphic control: no transparency
    m_data.append('\0');
    writeU16(delay);
    m_data.append('\0');
    m_data.append('\0');
    m_data.append(char(0x2C)); // image descriptor at (0, 0), whole screen
    writeU16(0);
    writeU16(0);
    writeU16(m_width);
    writeU16(m_height);
    m_data.append('\0');
    writeImageData(frame);
}

void GifWriter::writeImageData(const QImage &frame)
{
    m_data.append(char(kMinCodeSize));
    LzwCoder coder;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            coder.add(paletteIndex(frame.pixel(x, y)));
    }
    m_data.append(coder.finish());
}

QByteArray GifWriter::finish()
{
    m_data.append(char(0x3B));
    return m_data;
}
