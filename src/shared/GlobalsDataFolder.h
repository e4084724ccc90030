#pragma once

#include <QString>

namespace Globals {

// The data file of that name, or the data folder itself for an empty name:
// from the data folder in the support folder (named by gPrefS(13)) when it
// holds the file, else from the program's resources. The result may name an
// item that does not exist.
QString gGetDataFolder(const QString &name);

} // namespace Globals
