#pragma once

#include <functional>

// The preference file that the next start of the program reads: the default
// preferences with the first-run set-up done, changed by adjust, written into
// the preference folder. The shared state is reset afterwards, as before a
// start.
class SavedPrefs
{
public:
    static bool save(const std::function<void()> &adjust = {});
};
