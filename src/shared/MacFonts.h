#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Font families by number, as style data stores them, and the installed
// families that stand in for the classic Mac names when text is drawn.
//
// The classic Mac family numbers keep their names (0 "System", 2 "New York",
// 3 "Geneva", 16384 "Osaka", ...). Any other family gets a number made from
// its name alone, below zero where no classic number lies, so that a number
// names the same family on every machine, or none where that family is not
// installed.
class MacFonts
{
public:
    // The family a number names; empty when it names none known here.
    static QString familyName(qint16 number);
    // The number of a family name; the classic names are matched without
    // regard to case, as the Mac's font manager did.
    static qint16 familyNumber(const QString &name);
    // The installed Japanese family that draws text set in a family name, and
    // the generic family of the same kind as style sheets name it ("serif",
    // "monospace", "sans-serif"); a name not known here counts as sans.
    static QStringList standInFamilies(const QString &name);
    // Lets the classic Mac names, kept in stored text as they are, draw with
    // an installed Japanese family of the same kind (sans, serif, fixed).
    static void installSubstitutes();
    // Makes the installed Japanese sans the interface's font. The interface
    // speaks Japanese: with a Latin family first, every label would fall
    // back to the Japanese one glyph by glyph, and the Latin family would be
    // loaded for the few ASCII characters alone.
    static void installInterfaceFont();
};
