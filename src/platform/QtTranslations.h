#pragma once

class QCoreApplication;

// Qt's own texts (the buttons of message boxes, the file and folder choosers,
// page set-up) in the program's language, Japanese.
namespace QtTranslations {

// Loads Qt's Japanese translations into application; false when they are not
// installed, and Qt's texts stay in English.
bool install(QCoreApplication &application);

} // namespace QtTranslations
