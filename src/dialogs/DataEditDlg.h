#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list editor "編集": rows of a name and a hidden second cell (the
// keywords of a card, or the registered boards with their paths). The Delete
// key removes the selected row, dragging reorders rows with both cells, and
// in keyword mode a double click rewrites a row in place. The caller fills
// the rows, runs the dialog and reads pCng and the rows back.
class DataEditDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DataEditDlg(QWidget *parent = nullptr);

    qint32 pKmax = 0;  // the number of rows
    bool pCng = false; // left with "保存"
    qint32 pMode = 0;  // 0 keywords (rewritable), 1 registered boards

    QTreeWidget *FolderList;
    QPushButton *Save;
    QPushButton *Cancel;
    QLabel *StaticText1;

    // Appends a row; pKmax counts it.
    void addRow(const QString &name, const QString &data = {});
    QString cell(int row, int column) const;

    void Save_Action();
    void Cancel_Action();
    // Removes the selected row; the selection stays on its place.
    void DeleteItem();
    void FolderList_DoubleClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override {} // only "キャンセル" cancels
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A rewritten keyword: cleaned, refused when empty, confirmed when it
    // repeats another row; a refused one gets its earlier text back.
    void rowEdited(QTreeWidgetItem *item, int column);

    QTreeWidgetItem *m_editing = nullptr; // the row being rewritten
    QString m_before;                     // and its text before
};
