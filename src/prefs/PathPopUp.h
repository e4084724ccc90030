#pragma once

#include <QComboBox>
#include <QStringList>

// A pop-up that only shows a "/"-separated path, one component per row: the
// innermost component (a file's name, or a folder's own name) in row 0, the
// outermost last. Row 0 stays selected, so the closed pop-up shows the item
// itself; picking an outer row changes nothing.
class PathPopUp : public QComboBox
{
    Q_OBJECT

public:
    explicit PathPopUp(QWidget *parent = nullptr);

    // The rows for path: the empty field after a folder's closing "/" is not
    // shown, and the root of an absolute path is shown as "/".
    static QStringList rows(const QString &path);

    // Replaces the rows with those of path and selects row 0.
    void showPath(const QString &path);
    // Selects row 0 again (a pop-up without rows stays so).
    void selectFirst();
};
