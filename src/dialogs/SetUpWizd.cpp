/*
 * Runs the first-start setup wizard on a five-page stack: welcome, documents root, backup and
 * unused folder names, taking over earlier documents, and a summary. The 戻 and 進 handlers move
 * between pages; on leaving pages 2 and 3 they store pFpath, pBpath and pNpath. Every page change
 * goes through PagePanel1_Change, which sets the arrows and, on the summary, checks the names and
 * shows either the folder list with 完了 or the reason with 完了 hidden. GenSetupWizd runs the wizard,
 * passes the stored paths to SetupWizard::apply, and then copies earlier documents when pDocCopy
 * is set.
 */
#include "dialogs/SetUpWizd.h"

#include "controls/TextFieldJP2.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "services/SetupWizard.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Pages are counted from 1 here; page() and showPage() convert to and from the stack's 0-based
// index.
constexpr int kSummaryPage = 5;
constexpr int kTakeOverPage = 4;

QFont sized(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

// The label is created without a parent; addWidget gives it the page that owns layout.
QLabel *addText(QVBoxLayout *layout, const char *name, const QStringList &lines)
{
    auto *label = new QLabel(lines.join(QLatin1Char('\n')));
    label->setObjectName(QLatin1String(name));
    label->setFont(sized(label->font(), 12));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

TextFieldJP2 *addField(QVBoxLayout *layout, const char *name, const QString &text, int width)
{
    auto *field = new TextFieldJP2;
    field->setObjectName(QLatin1String(name));
    field->setFont(sized(field->font(), 12));
    field->setText(text);
    field->setFixedWidth(width);
    layout->addWidget(field, 0, Qt::AlignHCenter);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(sized(button->font(), 12));
    button->setGeometry(frame);
    button->setAutoDefault(false);
    return button;
}

// Each page starts with a stretch, and the constructor adds a closing stretch once every page is
// filled, so the content sits vertically centred.
QVBoxLayout *addPage(QStackedWidget *panel)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    panel->addWidget(page);
    return layout;
}

const QString kGoBack = QStringLiteral("戻って再設定するか、設定を中止して下さい。");

} // namespace

SetUpWizd::SetUpWizd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SetUpWizd"));
    setModal(true);
    setFixedSize(440, 300);

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    // The stack fills the area above the separator at y 254; the buttons sit below it, at y 266.
    PagePanel1->setGeometry(10, 10, 420, 240);

    QVBoxLayout *welcome = addPage(PagePanel1);
    QLabel *title = addText(welcome, "StaticText1", {QStringLiteral("ようこそQuorvane IIへ")});
    QFont titleFont = sized(title->font(), 18);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #0000FF"));
    addText(welcome, "StaticText2",
            {QStringLiteral("これからQuorvaneを利用するための設定を行います。"),
             QStringLiteral("設定は後から変更することもできます。"),
             QStringLiteral("設定を行うためには「進」ボタンを押して下さい。"), QString(),
             QStringLiteral("後で設定したい場合は「中止」ボタンを押して下さい。"),
             QStringLiteral("設定を行わないと、起動時にメッセージが表示されます。")});

    QVBoxLayout *documents = addPage(PagePanel1);
    addText(documents, "StaticText3",
            {QStringLiteral("QuorvaneII書類を格納するルートフォルダを指定します。"), QString(),
             QStringLiteral("標準では書類フォルダ内に以下の名前でフォルダを作成します。"),
             QStringLiteral("（必要なら、名前を変更して下さい。）")});
    // The field holds only the folder name; the folder that contains it is m_parent, found in
    // SetPathF or chosen with PushButton3.
    EditField1 = addField(documents, "EditField1", SetupWizard::defaultDocumentsName(), 130);
    addText(documents, "StaticText7",
            {QStringLiteral("任意のフォルダを指定したい場合は、"), QStringLiteral("以下のボタンを押して設定して下さい。")});
    PushButton3 = new QPushButton(QStringLiteral("フォルダ設定..."));
    PushButton3->setObjectName(QStringLiteral("PushButton3"));
    PushButton3->setFont(sized(PushButton3->font(), 12));
    PushButton3->setAutoDefault(false);
    documents->addWidget(PushButton3, 0, Qt::AlignHCenter);

    QVBoxLayout *folders = addPage(PagePanel1);
    addText(folders, "StaticText4",
            {QStringLiteral("バックアップフォルダを指定します。"), QStringLiteral("（必要なら、名前を変更して下さい。）")});
    EditField2 = addField(folders, "EditField2", SetupWizard::defaultBackupName(), 100);
    addText(folders, "StaticText6",
            {QStringLiteral("未使用フォルダを指定します。"), QStringLiteral("（必要なら、名前を変更して下さい。）")});
    EditField3 = addField(folders, "EditField3", SetupWizard::defaultUnusedName(), 100);

    QVBoxLayout *takeOver = addPage(PagePanel1);
    QLabel *found = addText(takeOver, "StaticText8",
                            {QStringLiteral("以前のバージョンで作成された書類が見つかりました。"),
                             QStringLiteral("新しい書類フォルダにコピーしますか？")});
    QFont bold = found->font();
    bold.setBold(true);
    found->setFont(bold);
    auto *choice = new QHBoxLayout;
    BevelButton3 = new QPushButton(QStringLiteral("はい"));
    BevelButton4 = new QPushButton(QStringLiteral("いいえ"));
    BevelButton3->setObjectName(QStringLiteral("BevelButton3"));
    BevelButton4->setObjectName(QStringLiteral("BevelButton4"));
    // A checkable yes/no pair without an exclusive group; the two handlers check one button and
    // uncheck the other.
    for (QPushButton *button : {BevelButton3, BevelButton4}) {
        button->setCheckable(true);
        button->setAutoDefault(false);
        choice->addWidget(button);
    }
    // はい starts checked, which matches pDocCopy whenever this page can be reached, since it is
    // shown only when pDocFlg is true.
    BevelButton3->setChecked(true);
    takeOver->addLayout(choice);
    addText(takeOver, "StaticText9", {QStringLiteral("（その際、Quorvane形式からQuorvaneII形式に変換されます。）")})
        ->setFont(bold);

    QVBoxLayout *summary = addPage(PagePanel1);
    StaticText5 = addText(summary, "StaticText5", {QStringLiteral("メッセージ")});
    // Reserves four lines, so a long refusal or folder list keeps room on the summary page.
    StaticText5->setMinimumHeight(StaticText5->fontMetrics().lineSpacing() * 4);
    // Runs after the last page is built, so each page gets its closing stretch below all of its
    // content.
    for (int i = 0; i < PagePanel1->count(); ++i)
        qobject_cast<QVBoxLayout *>(PagePanel1->widget(i)->layout())->addStretch();

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(0, 254, 440, 3);

    BevelButton1 = makeButton(this, "BevelButton1", QStringLiteral("戻"), QRect(20, 266, 50, 24));
    BevelButton2 = makeButton(this, "BevelButton2", QStringLiteral("進"), QRect(76, 266, 50, 24));
    PushButton1 = makeButton(this, "PushButton1", QStringLiteral("中止"), QRect(250, 266, 80, 24));
    PushButton2 = makeButton(this, "PushButton2", QStringLiteral("完了"), QRect(340, 266, 80, 24));
    PushButton2->setDefault(true);
    // 完了 appears only on a summary without problems, and 戻 starts disabled because the stack opens
    // on page 1 without emitting currentChanged.
    PushButton2->hide();
    BevelButton1->setEnabled(false);

    connect(PushButton3, &QPushButton::clicked, this, &SetUpWizd::PushButton3_Action);
    connect(BevelButton3, &QPushButton::clicked, this, &SetUpWizd::BevelButton3_Action);
    connect(BevelButton4, &QPushButton::clicked, this, &SetUpWizd::BevelButton4_Action);
    connect(PushButton1, &QPushButton::clicked, this, &SetUpWizd::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &SetUpWizd::PushButton2_Action);
    connect(BevelButton1, &QPushButton::clicked, this, &SetUpWizd::BevelButton1_Action);
    connect(BevelButton2, &QPushButton::clicked, this, &SetUpWizd::BevelButton2_Action);
    // currentChanged fires on each showPage that changes the page, so the arrows and the summary
    // are refreshed in one place.
    connect(PagePanel1, &QStackedWidget::currentChanged, this, &SetUpWizd::PagePanel1_Change);
}

void SetUpWizd::GenSetupWizd()
{
    SetUpWizd wizard;
    // Taking over the previous edition's documents is the default when
    // there are any.
    wizard.pDocFlg = SetupWizard::GenSetupWizd2();
    wizard.pDocCopy = wizard.pDocFlg;
    wizard.exec();
    // apply runs only after 完了, and the copy runs only when apply returned true and はい was still
    // chosen.
    if (wizard.pReturn && SetupWizard::apply(wizard.pFpath, wizard.pBpath, wizard.pNpath) && wizard.pDocCopy)
        SetupWizard::GenSetupWizd3();
}

int SetUpWizd::page() const
{
    return PagePanel1->currentIndex() + 1;
}

void SetUpWizd::showPage(int page)
{
    PagePanel1->setCurrentIndex(page - 1);
}

void SetUpWizd::PagePanel1_Change()
{
    BevelButton1->setEnabled(page() != 1);
    BevelButton2->setEnabled(page() != kSummaryPage);
    if (page() == kSummaryPage)
        SetDone();
}

void SetUpWizd::BevelButton2_Action()
{
    // Leaving page 2 fixes pFpath and leaving page 3 fixes pBpath and pNpath; the summary checks
    // these stored values, not the fields.
    switch (page()) {
    case 1:
        showPage(2);
        break;
    case 2:
        SetPathF();
        showPage(3);
        break;
    case 3:
        SetPathBN();
        // Without earlier documents the take-over page is skipped; BevelButton1_Action skips it
        // the same way going back.
        showPage(pDocFlg ? kTakeOverPage : kSummaryPage);
        break;
    case kTakeOverPage:
        showPage(kSummaryPage);
        break;
    }
}

void SetUpWizd::BevelButton1_Action()
{
    const int current = page();
    // From the summary 戻 returns to page 3 when pDocFlg is false, mirroring the skip going
    // forward.
    if (current == kSummaryPage)
        showPage(pDocFlg ? kTakeOverPage : 3);
    else if (current > 1)
        showPage(current - 1);
}

void SetUpWizd::BevelButton3_Action()
{
    BevelButton3->setChecked(true);
    BevelButton4->setChecked(false);
    pDocCopy = true;
}

void SetUpWizd::BevelButton4_Action()
{
    BevelButton4->setChecked(true);
    BevelButton3->setChecked(false);
    pDocCopy = false;
}

void SetUpWizd::PushButton1_Action()
{
    pReturn = false;
    done(Rejected);
}

void SetUpWizd::reject()
{
    // Escape and close requests end the same way as 中止, with pReturn false, so GenSetupWizd
    // applies nothing.
    PushButton1_Action();
}

void SetUpWizd::PushButton2_Action()
{
    pReturn = true;
    done(Accepted);
}

QString SetUpWizd::documentsPathIn(const QString &folder) const
{
    // A name that cannot be taken is kept all the same: the summary says why.
    return AppPaths::asFolder(folder) + EditField1->text();
}

QString SetUpWizd::documentsName() const
{
    // pFpath was built as asFolder(m_parent) plus the name, and PushButton3 rebuilds it whenever
    // m_parent changes, so cutting that prefix gives the typed name back.
    return pFpath.mid(AppPaths::asFolder(m_parent).size());
}

void SetUpWizd::SetPathF()
{
    // The folder is kept once found or chosen; the name is taken as it
    // stands now, so that the folder made is the one the summary shows.
    if (m_parent.isEmpty()) {
        // Looked up only while m_parent is empty: the standard documents folder if it exists,
        // otherwise the user is asked; an empty answer leaves m_parent empty.
        const QString documents = AppPaths::documentsFolder();
        if (!documents.isEmpty() && QDir(documents).exists()) {
            m_parent = documents;
        } else {
            Ui::get().messageBox(QStringLiteral(
                "OS標準の書類フォルダがみつかりません。Quorvane書類フォルダを作成するフォルダを指定して下さい。"));
            m_parent = Ui::get().chooseFolder(QStringLiteral("フォルダ設定"), QDir::homePath());
        }
    }
    // An empty m_parent gives an empty pFpath, which refusal() reports as no documents folder set.
    pFpath = m_parent.isEmpty() ? QString() : documentsPathIn(m_parent);
}

void SetUpWizd::PushButton3_Action()
{
    // The chooser starts at the standard documents folder; an empty result leaves both m_parent
    // and pFpath as they were.
    const QString chosen = Ui::get().chooseFolder(QStringLiteral("フォルダ設定"), AppPaths::documentsFolder());
    if (chosen.isEmpty())
        return;
    m_parent = chosen;
    pFpath = documentsPathIn(chosen);
}

void SetUpWizd::SetPathBN()
{
    // Without a documents folder the other two names are not stored either; refusal() stops first
    // at the missing documents folder.
    if (pFpath.isEmpty())
        return;
    // An empty backup name is kept and refused by refusal(), unlike an empty unused name, which
    // takes the default.
    pBpath = EditField2->text();
    // An unused folder without a name takes the standard one.
    pNpath = EditField3->text().isEmpty() ? SetupWizard::defaultUnusedName() : EditField3->text();
}

QString SetUpWizd::nameRefusal(const QString &folder, const QString &name)
{
    // Length is checked first, through SetupWizard::fitsFileSystem, and this message names only
    // the folder, not the rejected name.
    if (!SetupWizard::fitsFileSystem(name))
        return folder + QStringLiteral("の名前が長すぎます。");
    // The navigator's reasons, for the navigator lists these folders too.
    const QString reason = FileOps::newNameRefusal(name);
    // For example, folder バックアップフォルダ, name X and reason R give "バックアップフォルダの名前「X」：R"; an empty
    // reason from FileOps means the name passes.
    return reason.isEmpty() ? QString() : QStringLiteral("%1の名前「%2」：%3").arg(folder, name, reason);
}

QString SetUpWizd::refusal() const
{
    // The checks run in a fixed order and return the first problem found; an empty result means
    // every check passed.
    if (pFpath.isEmpty())
        return QStringLiteral("書類フォルダがセットされていません。");
    if (const QString refused = nameRefusal(QStringLiteral("書類フォルダ"), documentsName()); !refused.isEmpty())
        return refused;
    if (pBpath.isEmpty())
        return QStringLiteral("バックアップフォルダがセットされていません。");
    for (const auto &[folder, name] : {std::pair{QStringLiteral("バックアップフォルダ"), pBpath},
                                       std::pair{QStringLiteral("未使用フォルダ"), pNpath}}) {
        if (const QString refused = nameRefusal(folder, name); !refused.isEmpty())
            return refused;
    }
    // Compared exactly, letter case included, after both names have passed their own checks.
    if (pNpath == pBpath)
        return QStringLiteral("未使用フォルダにはバックアップフォルダと別の名前を付けて下さい。");
    return {};
}

QString SetUpWizd::folderList() const
{
    // A zero-width space after every "/" lets a long path wrap at its folders.
    const auto shown = [](const QString &path) {
        return QString(path).replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    };
    // The backup and unused folders are shown inside the documents folder, since their names are
    // joined to its path.
    const QString documents = AppPaths::asFolder(pFpath);
    return QStringLiteral("書類フォルダ：%1\nバックアップフォルダ：%2\n未使用フォルダ：%3")
        .arg(shown(documents), shown(AppPaths::asFolder(documents + pBpath)),
             shown(AppPaths::asFolder(documents + pNpath)));
}

void SetUpWizd::SetDone()
{
    const QString refused = refusal();
    const QString text = refused.isEmpty()
        ? QStringLiteral("セットアップの準備ができました。\n\n%1\n\n完了ボタンを押すと、セットアップが実行されます。")
              .arg(folderList())
        : refused + QStringLiteral("\n\n") + kGoBack;
    StaticText5->setText(text);
    // 完了 is visible only while the summary reports no problem; each arrival on the summary
    // recomputes both the text and this flag.
    PushButton2->setVisible(refused.isEmpty());
}
