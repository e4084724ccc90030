#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
namespace Globals {
struct Tag;
}

// The tag chooser of the day memo: one row per tag of the tag list, then
// the delete row "＜削除＞". The caller fills it, shows it modally and reads
// the choice.
class TagDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr qint32 kCancelled = -100;

    explicit TagDlg(QWidget *parent = nullptr);

    // One row per tag, its picture or its word in the visible column, then
    // the delete row; no row selected.
    void fill(const QList<Globals::Tag> &tags);
    // kCancelled after "キャンセル"; after "実行" the selected row (the delete
    // row is the number of tags), -1 when none is selected.
    qint32 choice() const;

    bool pReturn = false;
    QLabel *StaticText1 = nullptr;
    QTreeWidget *ListBox1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;
};
