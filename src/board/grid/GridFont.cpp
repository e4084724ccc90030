#include "GridFont.h"

#include <QStringList>

namespace GridFont {

namespace {

const QString kJapaneseFamily = QStringLiteral("Noto Sans CJK JP");

void installSubstitutions()
{
    static const bool installed = [] {
        for (const char *name : {"System", "Osaka", "osaka", "Osaka-Mono", "Osaka−等幅"})
            QFont::insertSubstitution(QString::fromUtf8(name), kJapaneseFamily);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

QFont make(const QString &family, int pixelSize)
{
    installSubstitutions();
    QFont font(family.isEmpty() ? kJapaneseFamily : family);
    font.setPixelSize(pixelSize > 0 ? pixelSize : 12);
    return font;
}

} // namespace GridFont
