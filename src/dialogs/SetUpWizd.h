#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class TextFieldJP2;

// The first-run set-up wizard: where the documents folder is made, the names
// of its backup and unused folders and, when documents of the previous
// edition were found, whether to take them over. It only collects and checks
// the values; GenSetupWizd does the work.
class SetUpWizd : public QDialog
{
    Q_OBJECT

public:
    explicit SetUpWizd(QWidget *parent = nullptr);

    // Runs the wizard and, when it was finished, sets up the folders and
    // the preferences that name them.
    static void GenSetupWizd();

    // The current page, 1 to 5.
    int page() const;

    bool pReturn = false;
    QString pFpath;
    QString pBpath;
    QString pNpath;
    bool pDocFlg = false;
    bool pDocCopy = false;

    QStackedWidget *PagePanel1;
    TextFieldJP2 *EditField1;
    TextFieldJP2 *EditField2;
    TextFieldJP2 *EditField3;
    QPushButton *PushButton3;
    QPushButton *BevelButton3;
    QPushButton *BevelButton4;
    QLabel *StaticText5;
    QPushButton *BevelButton1;
    QPushButton *BevelButton2;
    QPushButton *PushButton1;
    QPushButton *PushButton2;

    void reject() override;

private:
    void showPage(int page);
    void PagePanel1_Change();
    void PushButton3_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void SetDone();
    void SetPathF();
    void SetPathBN();
    // The path of the typed documents folder name inside folder.
    QString documentsPathIn(const QString &folder) const;
    // The documents folder's name as it was taken into pFpath.
    QString documentsName() const;
    // Why a folder's name cannot be taken, naming the folder; empty when it can.
    static QString nameRefusal(const QString &folder, const QString &name);
    // The summary's refusal, or an empty text when everything is set.
    QString refusal() const;
    // The full paths of the three folders, one a line.
    QString folderList() const;

    // The folder in which the documents folder is made: the user's
    // documents, or the one chosen.
    QString m_parent;
};
