#pragma once

#include <QFont>
#include <QString>

// Fonts of the calendar grid. Stored font names of the original platform
// ("System", "Osaka" and the like) are drawn in the installed Japanese family;
// sizes are pixel sizes.
namespace GridFont {

QFont make(const QString &family, int pixelSize);

} // namespace GridFont
