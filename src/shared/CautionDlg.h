#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The caution dialog: a message beside an icon, with one, two or three
// buttons below it; the dialog is as tall as the whole message needs. The button that closes it is its result (pRet01): 2 Done (the
// main, default button), 1 Cancel (also Escape while shown), 0 NotDone (also
// Ctrl+D, shown or not). As a dialog of its own it is application-modal;
// SheetCautionDlg shows the same dialog modal to one window.
class CautionDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CautionDlg(QWidget *parent = nullptr);

    // Sets the buttons of a caution type (1 main only, 2 main and cancel,
    // 3 all three; any other type shows as 1) and the message.
    void prepare(qint32 type, const QString &third, const QString &cancel, const QString &main,
                 const QString &message);

    // Shows the dialog modally and returns its result.
    qint32 ask();

    qint32 pRet01 = 0;

    QLabel *Descript() const { return m_descript; }
    QPushButton *Done() const { return m_done; }
    QLabel *Canvas1() const { return m_canvas; }
    QPushButton *Cancel() const { return m_cancel; }
    QPushButton *NotDone() const { return m_notDone; }

    void Done_Action() { CloseApp(2); }
    void Cancel_Action() { CloseApp(1); }
    void NotDone_Action() { CloseApp(0); }
    void CloseApp(qint32 result);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    // Gives the message the height of its whole text and puts the buttons below it.
    void fitToMessage();
    void Canvas1_Paint();
    static void showButton(QPushButton *button, const QString &caption);

    QLabel *m_descript = nullptr;
    QLabel *m_canvas = nullptr;
    QPushButton *m_notDone = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_done = nullptr;
};
