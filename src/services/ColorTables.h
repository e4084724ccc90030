#pragma once

#include <QColor>
#include <QString>

#include <span>

// The fixed drawing colours and the sixteen text colours of the style
// palette, with the text colour file "txtclr" that carries the latter from
// one run to the next. The file stores colours as 0xRRGGBB.
class ColorTables
{
public:
    static constexpr int kTextColors = 16;

    // Sets drawing colours 1 to 20 (entry 0 is the drawing code's scratch).
    static void initColor(std::span<QColor> colors);
    // Sets text colours 0 to 15 to their defaults.
    static void initColorTxt(std::span<QColor> textColors);

    // Reads the text colour file of the preference folder, when there is
    // one. Colours the file does not hold keep their values.
    static void openClrTxt(const QString &preferenceFolder, std::span<QColor> textColors);
    // Writes the text colour file, when the preference folder exists.
    static bool saveClrTxt(const QString &preferenceFolder, std::span<const QColor> textColors);

    static QString fileName() { return QStringLiteral("txtclr"); }

    // The shared tables: drawing colours, text colours and their file in the
    // preference folder.
    static void InitColor();
    static void InitColorTxt();
    static void OpenClrTxt();
    // Writes the shared text colours; tells the user when they cannot be kept.
    static void SaveClrTxt();
};
