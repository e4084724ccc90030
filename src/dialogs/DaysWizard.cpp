/*
 * Builds and drives the three-page diary wizard: an introduction, one question page reused for
 * every question read through DaysWizardFile, and a summary page. pTab picks the page and pPage
 * the question. Each navigation handler changes these two and then calls ShowItem, which switches
 * the stack, sets the buttons, and either refills the question page or copies WizText1 into
 * WizText2. Picking a row in WizPop1 sets pSel; the chosen answer sentence is then appended to
 * WizText1 by 追加 or, if still pending, on moving forward. The dialog closes only through 中止 or 登録,
 * which also set pRflg.
 */
#include "dialogs/DaysWizard.h"

#include "controls/TextAreaJP2.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsFiles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Globals;

namespace {

// A word-wrapping label, so long prompts break into lines inside the fixed-size dialog instead of
// widening it.
QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the close, minimise and
// maximise buttons, so the frame offers no way out of the wizard.
DaysWizard::DaysWizard(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("今日の出来事"));
    setFixedSize(440, 300);
    StaticText4 = new QLabel(QStringLiteral("Untitled"), this);
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    StaticText4->setAlignment(Qt::AlignCenter);
    QFont bold = StaticText4->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    StaticText4->setFont(bold);

    // The order of the pages matters: indexes 0, 1 and 2 are the values pTab takes, and ShowItem
    // passes pTab straight to setCurrentIndex.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(introPage());
    m_pages->addWidget(questionPage());
    m_pages->addWidget(summaryPage());

    BackBtn = new QPushButton(QStringLiteral("戻"), this);
    ForeBtn = new QPushButton(QStringLiteral("進"), this);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    SaveBtn = new QPushButton(QStringLiteral("登録"), this);
    // None of the buttons is auto-default, and none is default, so Return in the text area or the
    // pop-up presses no button.
    for (QPushButton *b : {BackBtn, ForeBtn, CancelBtn, SaveBtn})
        b->setAutoDefault(false);
    BackBtn->setObjectName(QStringLiteral("BackBtn"));
    ForeBtn->setObjectName(QStringLiteral("ForeBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    connect(BackBtn, &QPushButton::clicked, this, &DaysWizard::BackBtn_Action);
    connect(ForeBtn, &QPushButton::clicked, this, &DaysWizard::ForeBtn_Action);
    connect(CancelBtn, &QPushButton::clicked, this, &DaysWizard::CancelBtn_Action);
    connect(SaveBtn, &QPushButton::clicked, this, &DaysWizard::SaveBtn_Action);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BackBtn);
    buttons->addWidget(ForeBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addWidget(SaveBtn);
    auto *column = new QVBoxLayout(this);
    column->addWidget(StaticText4);
    column->addWidget(m_pages, 1);
    column->addLayout(buttons);

    // SetInit must run after every page and button exists, because ShowItem touches the stack and
    // the buttons, and ShowItem2 touches the question widgets.
    SetInit();
}

QWidget *DaysWizard::introPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    QLabel *intro = label(QStringLiteral("これから、今日一日の出来事を振り返ってみます。\n"
                                         "よろしければ、進むボタンを押して下さい。"),
                          page);
    intro->setObjectName(QStringLiteral("StaticText1"));
    intro->setAlignment(Qt::AlignCenter);
    column->addWidget(intro);
    return page;
}

QWidget *DaysWizard::questionPage()
{
    auto *page = new QWidget;
    WizLabel1 = label(QStringLiteral("Label:"), page);
    WizLabel1->setObjectName(QStringLiteral("WizLabel1"));
    QFont bold = WizLabel1->font();
    bold.setBold(true);
    WizLabel1->setFont(bold);
    WizLabel1->setStyleSheet(QStringLiteral("color: #0000FF"));
    QLabel *instruction = label(QStringLiteral("以下の項目から選び、追加ボタンを押して下さい。"), page);
    instruction->setObjectName(QStringLiteral("StaticText2"));
    WizPop1 = new QComboBox(page);
    WizPop1->setObjectName(QStringLiteral("WizPop1"));
    // Every index change marks a choice as pending; ShowItem2 blocks this signal while it refills
    // and resets the pop-up, so only the user's own picks set pSel.
    connect(WizPop1, &QComboBox::currentIndexChanged, this, [this] { pSel = true; });
    AddBtn = new QPushButton(QStringLiteral("追加"), page);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    AddBtn->setAutoDefault(false);
    connect(AddBtn, &QPushButton::clicked, this, &DaysWizard::AddBtn_Action);
    WizText1 = new TextAreaJP2(page);
    WizText1->setObjectName(QStringLiteral("WizText1"));
    WizText1->setAcceptRichText(false);
    WizLabel2 = label(QStringLiteral("Label:"), page);
    WizLabel2->setObjectName(QStringLiteral("WizLabel2"));

    auto *choice = new QHBoxLayout;
    choice->addWidget(WizPop1, 1);
    choice->addWidget(AddBtn);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(WizLabel1);
    column->addWidget(instruction);
    column->addLayout(choice);
    column->addWidget(WizText1, 1);
    column->addWidget(WizLabel2);
    return page;
}

QWidget *DaysWizard::summaryPage()
{
    auto *page = new QWidget;
    QLabel *prompt = label(QStringLiteral("今日の出来事を以下のようにまとめてみました。よろしいですか？"), page);
    prompt->setObjectName(QStringLiteral("StaticText3"));
    prompt->setAlignment(Qt::AlignCenter);
    WizText2 = new TextAreaJP2(page);
    WizText2->setObjectName(QStringLiteral("WizText2"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(prompt);
    column->addWidget(WizText2, 1);
    return page;
}

void DaysWizard::SetInit()
{
    pTab = 0;
    pPage = 1;
    LoadFile();
    ShowItem();
}

void DaysWizard::LoadFile()
{
    // A missing or unreadable file is told like a wrong one.
    const std::optional<QList<DaysWizardFile::Question>> questions = DaysWizardFile::read(gGetDataFolder(QStringLiteral("wizd")));
    // On failure m_items stays empty and pMax stays 0, so 進 on the introduction jumps to the
    // summary and ShowItem2 is never reached.
    if (!questions) {
        gCautionDlg1(this, gDialog.value(38));
        return;
    }
    m_items = *questions;
    pMax = qint32(m_items.size());
}

void DaysWizard::ShowItem()
{
    m_pages->setCurrentIndex(pTab);
    ForeBtn->setEnabled(pTab != 2);
    BackBtn->setEnabled(pTab != 0);
    CancelBtn->setEnabled(true);
    SaveBtn->setEnabled(pTab == 2);
    // The summary is rebuilt from WizText1 each time page 2 is shown, so text typed into WizText2
    // is replaced after going back and forward again.
    if (pTab == 1)
        ShowItem2();
    else if (pTab == 2)
        WizText2->setPlainText(WizText1->toPlainText());
}

void DaysWizard::ShowItem2()
{
    // pPage counts from 1, so question n is m_items index n-1; pTab only becomes 1 when pMax > 0,
    // so the index is in range.
    const DaysWizardFile::Question &question = m_items.at(pPage - 1);
    WizLabel1->setText(question.quest);
    WizLabel2->setText(QStringLiteral("項目の追加が終わったら、進ボタンを押して下さい。"));
    WizLabel2->show();
    // Row 0 is いいえ, row 1 a separator, and choice i goes into row i+2, an offset MakeContent2
    // relies on.
    const QSignalBlocker blocker(WizPop1);
    WizPop1->clear();
    WizPop1->addItem(QStringLiteral("いいえ"));
    WizPop1->insertSeparator(1);
    for (const DaysWizardFile::Choice &choice : question.choices)
        WizPop1->addItem(choice.disp);
    WizPop1->show();
    WizPop1->setCurrentIndex(0);
}

void DaysWizard::MakeContent2()
{
    const int k = WizPop1->currentIndex();
    // Rows 0 (いいえ) and 1 (separator) add nothing. For example, k = 3 appends choices[1].ans. The
    // range checks keep a stale index from reading outside m_items.
    if (k > 1 && pPage >= 1 && pPage <= pMax) {
        const QList<DaysWizardFile::Choice> &choices = m_items.at(pPage - 1).choices;
        if (k - 2 < choices.size()) {
            QTextCursor end(WizText1->document());
            end.movePosition(QTextCursor::End);
            // The sentence ends in a line break, so the next one starts a line.
            end.insertText(choices.at(k - 2).ans + QLatin1Char('\n'));
        }
    }
    // Cleared even when nothing was added, so 進 right after 追加 does not append the same sentence a
    // second time.
    pSel = false;
}

void DaysWizard::AddBtn_Action()
{
    MakeContent2();
}

void DaysWizard::ForeBtn_Action()
{
    if (pTab == 0) {
        // Without questions the introduction leads straight to the summary.
        pTab = pMax > 0 ? 1 : 2;
    } else if (pTab == 1) {
        // A choice picked but not yet added is added on leaving the question, so 進 alone has the
        // effect of 追加.
        if (pSel)
            MakeContent2();
        // After the last question 進 goes to the summary and pPage stays at pMax, so 戻 from the
        // summary returns to that same question.
        if (pPage >= pMax)
            pTab = 2;
        else
            ++pPage;
    }
    ShowItem();
}

void DaysWizard::BackBtn_Action()
{
    if (pTab == 2) {
        pTab = pMax > 0 ? 1 : 0;
    } else if (pTab == 1) {
        if (pPage <= 1)
            pTab = 0;
        else
            --pPage;
    }
    ShowItem();
}

void DaysWizard::CancelBtn_Action()
{
    pRflg = false;
    done(QDialog::Rejected);
}

void DaysWizard::SaveBtn_Action()
{
    pRflg = true;
    done(QDialog::Accepted);
}

// CancelBtn_Action and SaveBtn_Action call done() directly, not reject(), so this empty override
// holds back only Escape and close requests.
void DaysWizard::reject()
{
    // Only "中止" and "登録" leave the wizard.
}
