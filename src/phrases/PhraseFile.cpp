#include "phrases/PhraseFile.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/FileOps.h"
#include "util/MacJapanese.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QChar kTab = QLatin1Char('\t');

// The text of a file: UTF-8, or, when the bytes are not UTF-8, Mac
// Japanese as the previous generation wrote; converted tells which.
QString decode(const QByteArray &bytes, bool *converted)
{
    // The file's own mark is taken off once, in parse, and no more.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    *converted = utf8.hasError();
    return *converted ? QString::fromUtf8(MacJapanese::toUtf8(bytes)) : text;
}

const QChar kByteOrderMark = QChar(0xFEFF);

QString flattened(QString field, bool tag)
{
    field.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (tag)
        field.replace(kTab, QLatin1Char(' '));
    return field;
}

} // namespace

QString PhraseFile::listNameRefusal(const QString &name)
{
    const QString refusal = FileOps::newNameRefusal(name);
    return refusal.isEmpty() ? FileOps::newNameRefusal(name + QStringLiteral(".txt")) : refusal;
}

QString PhraseFile::listFolder()
{
    return AppPaths::supportFolder() + QStringLiteral("Smsg/");
}

bool PhraseFile::sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList PhraseFile::listNames()
{
    QStringList names;
    const QDir folder(listFolder());
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (file.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            names << file.completeBaseName();
    }
    return names;
}

QString PhraseFile::pathOf(const QString &name)
{
    const QString base = listFolder() + (isListName(name) ? name : defaultName());
    // Lists of the previous generation may end in capitals.
    const QString upper = base + QStringLiteral(".TXT");
    return !QFile::exists(base + QStringLiteral(".txt")) && QFile::exists(upper) ? upper : base + QStringLiteral(".txt");
}

PhraseFile::Contents PhraseFile::read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, true};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, true};
    return parse(bytes);
}

PhraseFile::Contents PhraseFile::parse(const QByteArray &bytes)
{
    // A text file holds no NUL byte; one that does is not a phrase list.
    if (bytes.contains('\0'))
        return {{}, true};
    Contents contents;
    QString text = decode(bytes, &contents.converted);
    if (text.startsWith(kByteOrderMark))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The tag is the last field: a tab inside the phrase stays there.
        const qsizetype tab = line.lastIndexOf(kTab);
        if (tab < 0)
            contents.rows.append({line.toString(), QString()});
        else
            contents.rows.append({line.left(tab).toString(), line.mid(tab + 1).toString()});
    }
    return contents;
}

Phrase PhraseFile::storable(const Phrase &row)
{
    return {flattened(row.phrase, false), flattened(row.tag, true)};
}

QByteArray PhraseFile::format(const QList<Phrase> &rows)
{
    QString text;
    for (const Phrase &row : rows) {
        const Phrase line = storable(row);
        text += line.phrase + kTab + line.tag + QLatin1Char('\n');
    }
    // A reader takes a leading mark for the file's own: a first phrase
    // beginning with one keeps it behind a mark of the file's.
    if (text.startsWith(kByteOrderMark))
        text.prepend(kByteOrderMark);
    return text.toUtf8();
}

bool PhraseFile::write(const QString &path, const QList<Phrase> &rows)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return BinaryStream(format(rows)).saveToFile(path);
}
