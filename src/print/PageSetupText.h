#pragma once

#include <QPageLayout>
#include <QString>

#include <optional>

// The page set-up chosen in the page set-up dialog as a line of text, so that
// it can be kept and handed to the printer: the page size's name, its size in
// points, the orientation and the four margins in points, separated by ";".
class PageSetupText
{
public:
    static QString fromLayout(const QPageLayout &layout);
    // nullopt for text that does not describe a page set-up.
    static std::optional<QPageLayout> toLayout(const QString &text);
};
