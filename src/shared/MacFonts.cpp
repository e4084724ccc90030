#include "shared/MacFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

namespace {

enum class Kind { Sans, Serif, Fixed };

struct Classic
{
    qint16 number;
    const char *name;
    Kind kind;
};

// The family numbers of the classic Mac font manager. The application font
// (1) was Geneva unless the system said otherwise; Geneva's own number comes
// first, so that the name maps back to it.
constexpr Classic kClassic[] = {
    {0, "System", Kind::Sans},        {3, "Geneva", Kind::Sans},
    {1, "Geneva", Kind::Sans},        {2, "New York", Kind::Serif},
    {4, "Monaco", Kind::Fixed},       {5, "Venice", Kind::Serif},
    {6, "London", Kind::Serif},       {7, "Athens", Kind::Serif},
    {8, "San Francisco", Kind::Sans}, {9, "Toronto", Kind::Serif},
    {11, "Cairo", Kind::Sans},        {12, "Los Angeles", Kind::Sans},
    {20, "Times", Kind::Serif},       {21, "Helvetica", Kind::Sans},
    {22, "Courier", Kind::Fixed},     {23, "Symbol", Kind::Serif},
    {24, "Mobile", Kind::Sans},       {16384, "Osaka", Kind::Sans},
};

// Mac families without a number of their own here that stored text and the
// board defaults name; they are drawn like the classic ones.
struct Named
{
    const char *name;
    Kind kind;
};
constexpr Named kOtherMacNames[] = {
    {"Chicago", Kind::Sans},
    {"Charcoal", Kind::Sans},
    {"Lucida Grande", Kind::Sans},
    {"Osaka－等幅", Kind::Fixed},
    {"Hiragino Kaku Gothic Pro", Kind::Sans},
    {"Hiragino Maru Gothic Pro", Kind::Sans},
    {"Hiragino Mincho Pro", Kind::Serif},
    {"ヒラギノ角ゴ Pro W3", Kind::Sans},
    {"ヒラギノ丸ゴ Pro W4", Kind::Sans},
    {"ヒラギノ明朝 Pro W3", Kind::Serif},
    {"平成角ゴシック", Kind::Sans},
    {"平成明朝", Kind::Serif},
};

QString japaneseFamily(Kind kind)
{
    switch (kind) {
    case Kind::Serif:
        return QStringLiteral("Noto Serif CJK JP");
    case Kind::Fixed:
        return QStringLiteral("Noto Sans Mono CJK JP");
    case Kind::Sans:
        break;
    }
    return QStringLiteral("Noto Sans CJK JP");
}

QString genericFamily(Kind kind)
{
    switch (kind) {
    case Kind::Serif:
        return QStringLiteral("serif");
    case Kind::Fixed:
        return QStringLiteral("monospace");
    case Kind::Sans:
        break;
    }
    return QStringLiteral("sans-serif");
}

Kind kindOf(const QString &name)
{
    for (const Classic &classic : kClassic)
        if (name.compare(QString::fromUtf8(classic.name), Qt::CaseInsensitive) == 0)
            return classic.kind;
    for (const Named &named : kOtherMacNames)
        if (name.compare(QString::fromUtf8(named.name), Qt::CaseInsensitive) == 0)
            return named.kind;
    return Kind::Sans;
}

// A number from the name alone (FNV-1a of its case-folded UTF-8), in
// -32768 .. -1: classic family numbers are never negative.
qint16 numberFromName(const QString &name)
{
    quint32 hash = 2166136261u;
    for (const char byte : name.toCaseFolded().toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return qint16(-1 - qint32(hash % 32768));
}

// The families a number made from a name can stand for: the Mac names above
// on every machine, then the installed families; listed once, as the lookup
// runs for every style run read.
const QHash<qint16, QString> &namedByNumber()
{
    static const QHash<qint16, QString> byNumber = [] {
        QStringList names;
        for (const Named &named : kOtherMacNames)
            names << QString::fromUtf8(named.name);
        names << QFontDatabase::families();
        QHash<qint16, QString> families;
        for (const QString &name : std::as_const(names)) {
            const qint16 number = numberFromName(name);
            if (!families.contains(number))
                families.insert(number, name);
        }
        return families;
    }();
    return byNumber;
}

} // namespace

QString MacFonts::familyName(qint16 number)
{
    if (number < 0)
        return namedByNumber().value(number);
    for (const Classic &classic : kClassic)
        if (classic.number == number)
            return QString::fromUtf8(classic.name);
    return {};
}

qint16 MacFonts::familyNumber(const QString &name)
{
    if (name.isEmpty())
        return 0; // the text's own font: the system font
    for (const Classic &classic : kClassic)
        if (name.compare(QString::fromUtf8(classic.name), Qt::CaseInsensitive) == 0)
            return classic.number;
    return numberFromName(name);
}

QStringList MacFonts::standInFamilies(const QString &name)
{
    const Kind kind = kindOf(name);
    return {japaneseFamily(kind), genericFamily(kind)};
}

void MacFonts::installInterfaceFont()
{
    QFont font = QGuiApplication::font();
    font.setFamilies({japaneseFamily(Kind::Sans)});
    QGuiApplication::setFont(font);
}

void MacFonts::installSubstitutes()
{
    for (const Classic &classic : kClassic)
        QFont::insertSubstitution(QString::fromUtf8(classic.name), japaneseFamily(classic.kind));
    for (const Named &named : kOtherMacNames)
        QFont::insertSubstitution(QString::fromUtf8(named.name), japaneseFamily(named.kind));
}
