/*
 * Loads the assistant's explanation file in two steps. parse reads and checks every field into a
 * Content, and only a complete Content reaches apply, which copies it into the tables the Target
 * refers to. open chooses the file, tells the user when it is missing or damaged, and joins the
 * two steps. OpenExpl points the Target at the shared globals. The file holds, in order: a header
 * P-string, frame width, height and count, the pixels, the title, then the help texts and the
 * messages as counted lists.
 */
#include "services/ExplFile.h"

#include "platform/BinaryStream.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsFiles.h"

#include <QFileInfo>

namespace {

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString withoutCommas(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).remove(QLatin1Char(','));
}

// n P-strings; false when a count is negative or the file ends early.
bool readTexts(BinaryStream &in, QStringList &texts)
{
    const qint16 count = in.readInt16();
    // Every P-string takes at least its length byte, so a count above the bytes left cannot be met
    // and is refused before any reading.
    if (!in.ok() || count < 0 || count > in.bytesLeft())
        return false;
    for (int i = 0; i < count; ++i)
        texts << withoutCommas(in.readPString());
    return in.ok();
}

bool readFrames(BinaryStream &in, QList<QImage> &frames)
{
    const qint16 width = in.readInt16();
    const qint16 height = in.readInt16();
    const qint16 count = in.readInt16();
    // Each pixel takes 4 bytes, so 11 frames of 32 by 32 need 32 * 32 * 11 * 4 = 45056 bytes left.
    // With both sides capped at 1024 and the count at 11, the product fits easily in 64 bits.
    if (!in.ok() || width < 0 || height < 0 || count < 0 || count > ExplFile::kMaxFrames
        || width > ExplFile::kMaxFrameSide || height > ExplFile::kMaxFrameSide
        || qint64(width) * height * count * 4 > in.bytesLeft())
        return false;
    for (int i = 0; i < count; ++i) {
        QImage frame(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                frame.setPixel(x, y, in.readUInt32() | 0xFF000000u);
        }
        frames << frame;
    }
    return in.ok();
}

} // namespace

std::optional<ExplFile::Content> ExplFile::parse(const QByteArray &bytes)
{
    BinaryStream in(bytes);
    const QByteArray header = in.readPString();
    if (!in.ok() || !header.startsWith("expl"))
        return std::nullopt;
    Content content;
    // The third colon-separated part of the header selects joke mode: "expl:x:Joke" sets it, and
    // "expl" alone does not.
    content.joke = header.split(':').value(2) == "Joke";
    if (!readFrames(in, content.frames))
        return std::nullopt;
    content.title = QString::fromUtf8(in.readPString());
    if (!in.ok() || !readTexts(in, content.help) || !readTexts(in, content.messages))
        return std::nullopt;
    return content;
}

void ExplFile::apply(const Content &content, Target target)
{
    // Frames beyond the target span are dropped, and target frames past the file's count keep
    // their images.
    for (int i = 0; i < content.frames.size() && i < int(target.frames.size()); ++i)
        target.frames[i] = content.frames[i];
    target.title = content.title;
    // The lists grow to fit, and entries past the file's texts keep their earlier values.
    while (target.help.size() < content.help.size())
        target.help.append(QString());
    for (int i = 0; i < content.help.size(); ++i)
        target.help[i] = content.help[i];
    while (target.dialog.size() < content.messages.size())
        target.dialog.append(QString());
    for (int i = 0; i < content.messages.size(); ++i)
        target.dialog[i] = content.messages[i];
    // Joke mode is only ever turned on here, never off.
    if (content.joke)
        target.joke = true;
    target.loaded = true;
}

void ExplFile::open(const QString &chosenPath, const QString &standardPath, Target target)
{
    QString path = chosenPath;
    if (!isFile(path)) {
        if (!isFile(standardPath)) {
            Ui::get().messageBox(QStringLiteral("explファイルがありません。アニメーションとヘルプは機能しません。"));
            return;
        }
        Ui::get().messageBox(QStringLiteral("指定されたexplファイルがありません。標準のexplファイルを使用します。"));
        path = standardPath;
    }
    const BinaryStream file = BinaryStream::fromFile(path);
    // A file that cannot be read gets the same message as one that fails to parse.
    const std::optional<Content> content = file.ok() ? parse(file.data()) : std::nullopt;
    if (!content) {
        Ui::get().messageBox(QStringLiteral("explファイルが正しくありません。explファイルの妥当性を確認して下さい。"));
        return;
    }
    apply(*content, target);
}

void ExplFile::OpenExpl()
{
    using namespace Globals;
    open(gGetDataFolder(gPrefS.value(11)), gGetDataFolder(QStringLiteral("expl")),
         {gDialog, gHelp, gAtitle, gAPic, gExplJoke, gExpl});
}
