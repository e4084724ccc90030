/*
 * Fills the drawing and text colour tables from built-in 0xRRGGBB values, and carries the text
 * colours between runs in a small binary file in the preference folder. The lowercase methods work
 * on any span and folder. The capitalised ones apply them to Globals::gClr, Globals::gClrTxt and
 * AppPaths::preferenceFolder(). Calling InitColorTxt before OpenClrTxt leaves the defaults in any
 * entry the file lacks.
 */
#include "services/ColorTables.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsWindow.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

constexpr quint32 kDrawing[21] = {
    0,        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF,
    0xFF00FF, 0xFFFF00, 0x000000, 0x7F7F7F, 0x9A9A9A, 0xBFBFBF, 0x000000,
    0x000000, 0x000000, 0xFFC8C8, 0xC8FFC8, 0xFFFFF5, 0x000000, 0x000000,
};

constexpr quint32 kText[ColorTables::kTextColors] = {
    0x000000, 0xFF6402, 0xDD0806, 0xF20884, 0x02ABEA, 0x0000D4, 0x006411, 0x562C05,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

constexpr quint32 kRgbMask = 0xFFFFFF;

} // namespace

void ColorTables::initColor(std::span<QColor> colors)
{
    // Starts at 1, so entry 0 is never written. It stops at the shorter of the table and the span,
    // so a short span is only partly filled.
    for (std::size_t i = 1; i < std::size(kDrawing) && i < colors.size(); ++i)
        colors[i] = Globals::gClrItoC(qint32(kDrawing[i]));
}

void ColorTables::initColorTxt(std::span<QColor> textColors)
{
    for (std::size_t i = 0; i < std::size(kText) && i < textColors.size(); ++i)
        textColors[i] = Globals::gClrItoC(qint32(kText[i]));
}

void ColorTables::openClrTxt(const QString &preferenceFolder, std::span<QColor> textColors)
{
    const QString path = preferenceFolder + fileName();
    if (!QFileInfo(path).isFile())
        return;
    BinaryStream in = BinaryStream::fromFile(path);
    in.readPString();
    // The count is the file's, capped at 16 and at the span's size, and a negative count runs no
    // iteration. A file claiming 40 colours into a 16-entry span reads 16.
    const qint32 count = std::min<qint64>(in.readInt32(), std::min<std::size_t>(kTextColors, textColors.size()));
    for (qint32 i = 0; i < count; ++i) {
        const quint32 color = in.readUInt32();
        // A read past the end stops here, and the colours read before it are kept.
        if (!in.ok())
            return;
        // Only the low 24 bits of each stored word are used.
        textColors[i] = Globals::gClrItoC(qint32(color & kRgbMask));
    }
}

bool ColorTables::saveClrTxt(const QString &preferenceFolder, std::span<const QColor> textColors)
{
    if (!QDir(preferenceFolder).exists())
        return false;
    BinaryStream out;
    // Layout: the file name as a P-string header (skipped when reading), a 32-bit count, then one
    // 32-bit colour per entry.
    out.writePString(fileName().toLatin1());
    out.writeInt32(kTextColors);
    // Always writes 16 colours. Entries beyond a shorter span are written as 0.
    for (int i = 0; i < kTextColors; ++i)
        out.writeUInt32(i < int(textColors.size()) ? quint32(Globals::gClrCtoI(textColors[i])) & kRgbMask : 0);
    return out.saveToFile(preferenceFolder + fileName());
}

void ColorTables::InitColor()
{
    initColor(Globals::gClr);
}

void ColorTables::InitColorTxt()
{
    initColorTxt(Globals::gClrTxt);
}

void ColorTables::OpenClrTxt()
{
    openClrTxt(AppPaths::preferenceFolder(), Globals::gClrTxt);
}

void ColorTables::SaveClrTxt()
{
    if (!saveClrTxt(AppPaths::preferenceFolder(), Globals::gClrTxt))
        Ui::get().messageBox(QStringLiteral("文字色のファイル「%1」を保存できませんでした。"
                                            "文字色の変更は次の起動には引き継がれません。")
                                 .arg(fileName()));
}
