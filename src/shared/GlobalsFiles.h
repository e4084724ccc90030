#pragma once

#include <QString>

// The data folder, a connected iPod, and copying and moving items for the
// navigator.
namespace Globals {

// The data file name (the data folder itself for an empty name): from the
// data folder gPrefS(13) in the support folder when the file is there, else
// from the program's shipped data folder. The item need not exist.
QString gGetDataFolder(const QString &name);
// The root folder of the first mounted volume that is an iPod, empty for none.
QString gGetIpod();
// The serial number in the volume's iPod_Control/Device/SysInfo, empty when
// the volume is no iPod.
QString gGetIpodSN(const QString &volume);
// Copies item into folder, replacing an item of its name only when replace is
// true; true when the copy was made.
bool gAECopyItem(const QString &item, const QString &folder, bool replace);
// Moves item into folder (never replacing); true when it was moved.
bool gAEMoveFile(const QString &item, const QString &folder);

} // namespace Globals
