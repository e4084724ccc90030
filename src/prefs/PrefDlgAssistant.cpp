// The preferences dialog's page "説明キャラクタ": help balloons, their closing
// time, the animation and the choice of an explanation option file.
#include "prefs/PrefDlg.h"

#include "platform/BinaryStream.h"
#include "shared/Globals.h"
#include "shared/GlobalsFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

using namespace Globals;

namespace {

const QString kStandardExpl = QStringLiteral("expl");
constexpr int kFirstOptionRow = 2; // after "なし（標準）" and the separator
// The first string of an explanation file is at most this long.
constexpr qint64 kHeaderBytes = 256;

} // namespace

void PrefDlg::buildAssistantPage(QWidget *page)
{
    PopExplOn = box(page, "PopExplOn", QStringLiteral("説明文を表示する"), QRect(145, 20, 200, 20));
    connect(PopExplOn, &QCheckBox::toggled, this, &PrefDlg::PopExplOn_Action);
    PopExplCls = box(page, "PopExplCls", QStringLiteral("指定時間後、自動的に閉じる"), QRect(165, 50, 190, 20));
    PopExplTime = place(new QComboBox, page, "PopExplTime", QRect(360, 48, 85, 24));
    PopExplTime->addItems({QStringLiteral("1秒後"), QStringLiteral("3秒後"), QStringLiteral("5秒後"), QStringLiteral("10秒後")});
    PopExplTime->setCurrentIndex(0);
    box(page, "PopNAniOn", QStringLiteral("アニメーション表示を有効にする"), QRect(145, 85, 250, 20));

    label(page, "StaticText15", QStringLiteral("オプションファイルの指定："), QRect(145, 130, 160, 20));
    PopExpl = place(new QComboBox, page, "PopExpl", QRect(305, 128, 160, 24));
    QLabel *note = label(page, "StaticText13", QStringLiteral("オプションファイルの変更は、再起動後に有効になります。"),
                         QRect(145, 165, 370, 20));
    note->setStyleSheet(QStringLiteral("color: #0000FF"));
}

void PrefDlg::PopExplOn_Action()
{
    const bool on = PopExplOn->isChecked();
    PopExplCls->setEnabled(on);
    PopExplTime->setEnabled(on);
}

void PrefDlg::SetExplInfo()
{
    PopExpl->addItem(QStringLiteral("なし（標準）"));
    int next = kFirstOptionRow;
    int selected = -1;
    const QFileInfoList items = QDir(gGetDataFolder(QString())).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &item : items) {
        if (!SetExplInfo2(item.isFile(), item.fileName()) || !SetExplInfo3(item.filePath()))
            continue;
        if (next == kFirstOptionRow)
            PopExpl->insertSeparator(PopExpl->count());
        PopExpl->addItem(item.fileName());
        if (gPrefS.value(11) == item.fileName())
            selected = next;
        ++next;
    }
    PopExpl->setCurrentIndex(selected);
}

bool PrefDlg::SetExplInfo2(bool isFile, const QString &name)
{
    // Files carry no Mac type here; a plain file stands where the type was
    // asked for, and the header test below tells explanation files apart.
    return isFile && name != kStandardExpl;
}

bool PrefDlg::SetExplInfo3(const QString &file)
{
    if (!QFileInfo(file).fileName().startsWith(kStandardExpl))
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    BinaryStream header(in.read(kHeaderBytes));
    const QByteArray first = header.readPString();
    return header.ok() && first.startsWith(kStandardExpl.toLatin1());
}

void PrefDlg::PopExpl_Change()
{
    const int row = PopExpl->currentIndex();
    if (row == 0)
        pExplName = kStandardExpl;
    else if (row >= kFirstOptionRow)
        pExplName = PopExpl->currentText();
}
