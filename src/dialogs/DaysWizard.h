#pragma once

#include "dialogs/DaysWizardFile.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TextAreaJP2;

// The diary wizard: asks the questions of the data file "wizd" one by one,
// collects the answer sentence of every choice the user adds and shows the
// collected text for confirmation. It is left with "登録" (pRflg true) or
// "中止"; its caller stores the summary.
class DaysWizard : public QDialog
{
    Q_OBJECT

public:
    explicit DaysWizard(QWidget *parent = nullptr);

    qint32 pPage = 0; // the current question, 1 to pMax
    qint32 pTab = 0;  // 0 introduction, 1 question, 2 summary
    qint32 pMax = 0;
    bool pRflg = false;
    bool pSel = false;

    QLabel *StaticText4 = nullptr; // the day, set by the caller
    QLabel *WizLabel1 = nullptr;
    QLabel *WizLabel2 = nullptr;
    QComboBox *WizPop1 = nullptr;
    QPushButton *AddBtn = nullptr;
    TextAreaJP2 *WizText1 = nullptr; // the sentences collected so far, plain
    TextAreaJP2 *WizText2 = nullptr; // the summary, styled and editable
    QPushButton *BackBtn = nullptr;
    QPushButton *ForeBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *SaveBtn = nullptr;

    void BackBtn_Action();
    void ForeBtn_Action();
    void CancelBtn_Action();
    void SaveBtn_Action();
    void AddBtn_Action();

protected:
    void reject() override; // Escape does not close the wizard

private:
    void SetInit();
    void LoadFile();
    void ShowItem();
    void ShowItem2();
    void MakeContent2();
    QWidget *introPage();
    QWidget *questionPage();
    QWidget *summaryPage();

    QList<DaysWizardFile::Question> m_items;
    QStackedWidget *m_pages = nullptr;
};
