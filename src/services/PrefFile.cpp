#include "services/PrefFile.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/Ui.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"
#include "util/AliasPath.h"
#include "util/DecimalText.h"
#include "util/Enigma.h"
#include "util/PasswordVerifier.h"
#include "util/TextEnco.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kAliasFirst = 17;
constexpr int kAliasLast = 19;
constexpr int kBoardCount = 29;
constexpr int kPassword = 9;
const QByteArray kLongMarker = QByteArrayLiteral("*");

bool isAliasEntry(int i)
{
    return i >= kAliasFirst && i <= kAliasLast;
}

QByteArray encode(const QByteArray &bytes)
{
    return Enigma::Encode(bytes, Enigma::kFileKey);
}

QByteArray decode(const QByteArray &paired)
{
    return Enigma::Decode(paired, Enigma::kFileKey);
}

void writeText(BinaryStream &out, const QByteArray &bytes)
{
    const QByteArray paired = encode(bytes);
    if (paired.size() <= 255) {
        out.writePString(paired);
        return;
    }
    out.writePString(kLongMarker);
    out.writeBlock(paired);
}

// The application password is kept only as its verifier: a plain one (from
// an older file) is replaced by a new verifier, while a verifier stays as it
// is, since documents protected with the application password hold the very
// same string.
QString asVerifier(const QString &password)
{
    if (password.isEmpty() || PasswordVerifier::isVerifier(password))
        return password;
    const QString verifier = PasswordVerifier::make(password);
    // Should hashing fail (out of memory), the password is kept, not lost.
    return verifier.isEmpty() ? password : verifier;
}

void writeNumber(BinaryStream &out, qint64 value)
{
    writeText(out, QByteArray::number(value));
}

// The decoded bytes of the next text field, long form included.
QByteArray readText(BinaryStream &in)
{
    const QByteArray field = in.readPString();
    return decode(field == kLongMarker ? in.readBlock() : field);
}

// A count field; nullopt at the end of the file.
std::optional<qint32> readCount(BinaryStream &in)
{
    const qint32 count = DecimalText::leadingNumber(readText(in));
    return in.ok() ? std::optional<qint32>(count) : std::nullopt;
}

QString toText(const QByteArray &bytes, PrefFile::Form form)
{
    if (form == PrefFile::Form::Older)
        return TextEnco::gEncDefUTF8(TextEnco::gEncText(bytes, QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8")));
    return TextEnco::gEncDefUTF8(bytes);
}

void readNumbers(BinaryStream &in, std::span<qint32> pref)
{
    const std::optional<qint32> count = readCount(in);
    for (qint32 i = 0; count && i < *count; ++i) {
        const qint32 value = DecimalText::leadingNumber(readText(in));
        if (!in.ok())
            return;
        if (i < qint32(pref.size()))
            pref[i] = value;
    }
}

PrefFile::ReadAliases readStrings(BinaryStream &in, PrefFile::Form form, std::span<QString> prefS)
{
    PrefFile::ReadAliases aliases;
    const std::optional<qint32> count = readCount(in);
    for (qint32 i = 0; count && i < *count; ++i) {
        const bool alias = isAliasEntry(i);
        const QByteArray bytes = alias ? decode(in.readBlock()) : readText(in);
        if (!in.ok())
            break;
        if (alias && form == PrefFile::Form::Current)
            aliases[i - kAliasFirst] = bytes;
        else if (!alias && i < qint32(prefS.size()))
            prefS[i] = toText(bytes, form);
    }
    return aliases;
}

void readBoards(BinaryStream &in, PrefFile::Form form, QStringList &boards)
{
    const std::optional<qint32> count = readCount(in);
    if (!count || *count <= 0)
        return;
    QStringList read;
    while (read.size() < qint64(*count) * 2) {
        const QByteArray bytes = readText(in);
        if (!in.ok())
            break;
        read << toText(bytes, form);
    }
    if (read.size() % 2)
        read.removeLast(); // a board without its path is dropped
    if (!read.isEmpty())
        boards = read;
}


} // namespace

QByteArray PrefFile::write(std::span<const qint32> pref, std::span<const QString> prefS, const QStringList &boards,
                           const Aliases &aliases)
{
    BinaryStream out;
    writeText(out, "pref:2");
    writeNumber(out, qint64(pref.size()));
    for (qint32 value : pref)
        writeNumber(out, value);
    writeNumber(out, qint64(prefS.size()));
    for (int i = 0; i < int(prefS.size()); ++i) {
        if (isAliasEntry(i))
            out.writeBlock(encode(aliases[i - kAliasFirst]));
        else
            writeText(out, (i == kPassword ? asVerifier(prefS[i]) : prefS[i]).toUtf8());
    }
    // The board count is written as stored; missing board entries are
    // written empty so that the file stays readable.
    const qint32 count = pref.size() > kBoardCount ? std::max(pref[kBoardCount], 0) : 0;
    writeNumber(out, count);
    for (qint32 i = 0; i < count * 2; ++i)
        writeText(out, boards.value(i).toUtf8());
    return out.data();
}

PrefFile::ReadAliases PrefFile::read(const QByteArray &bytes, Form form, Target target)
{
    BinaryStream in(bytes);
    readText(in); // the version tag is not checked
    readNumbers(in, target.pref);
    const ReadAliases aliases = readStrings(in, form, target.prefS);
    readBoards(in, form, target.boards);

    // A board count beyond the boards read would send the card window past
    // the end of the list.
    qint32 &boardCount = target.pref[kBoardCount];
    boardCount = std::clamp<qint32>(boardCount, 0, qint32(target.boards.size() / 2));

    if (form == Form::Older) {
        target.pref[17] = 1;
        for (int i = 41; i <= 44; ++i)
            target.pref[i] = 0;
        target.prefS[8] = PrefStore::defaultColumnWidths();
    }
    target.prefS[kPassword] = asVerifier(target.prefS[kPassword]);
    if (target.prefS[21].isEmpty()) {
        target.pref[68] = 1;
        target.prefS[21] = PrefStore::defaultPhraseList();
    }
    return aliases;
}

void PrefFile::OpenPref()
{
    const QString folder = AppPaths::preferenceFolder();
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        return;
    }
    Form form = Form::Current;
    QString path = folder + fileName();
    if (!QFileInfo(path).isFile()) {
        form = Form::Older;
        path = folder + olderFileName();
    }
    if (!QFileInfo(path).isFile()) {
        Ui::get().messageBox(QStringLiteral("初期設定ファイルがありません。デフォルトの設定で起動します。"));
        return;
    }
    const ReadAliases aliases =
        read(BinaryStream::fromFile(path).data(), form, {Globals::gPref, Globals::gPrefS, Globals::gPrefS3});
    // The program's own location (17) is found anew after reading; the
    // folders are resolved, asking the user for one that was lost.
    for (int i : {18, 19}) {
        const std::optional<QByteArray> &alias = aliases[i - kAliasFirst];
        if (!alias)
            continue;
        QString resolved;
        if (!alias->isEmpty()) {
            resolved = AliasPath::gAbsPath_dc(*alias, false);
            if (resolved.isEmpty())
                Ui::get().messageBox(QStringLiteral("必要なファイルの所在が不明なので、処理を続行できません。:")
                                     + QString::number(i));
        }
        Globals::gPrefS[i] = resolved;
    }
}

bool PrefFile::SavePrefContent()
{
    const QString folder = AppPaths::preferenceFolder();
    if (!QDir(folder).exists())
        return false;
    Aliases aliases;
    for (int i = kAliasFirst; i <= kAliasLast; ++i)
        aliases[i - kAliasFirst] = AliasPath::gAlsPath_dc(Globals::gPrefS.value(i));
    BinaryStream out(write(Globals::gPref, Globals::gPrefS, Globals::gPrefS3, aliases));
    return out.saveToFile(folder + fileName());
}
