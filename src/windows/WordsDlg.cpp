/*
 * A modal dialog that shows the word of the day, with its text in bold above its author, or a
 * welcome text when the feature is off. GenWordsDlg reads the setting, picks an entry only when
 * needed, and runs the dialog.
 */
#include "windows/WordsDlg.h"

#include "services/WordOfDay.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, int pixelSize, bool bold, const QRect &frame)
{
    auto *label = new QLabel(QStringLiteral("Label:"), parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #000000"));
    label->setGeometry(frame);
    return label;
}

} // namespace

WordsDlg::WordsDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WordsDlg"));
    setWindowTitle(QStringLiteral("今日の一言"));
    setModal(true);
    setFixedSize(440, 200);
    TWord1 = makeLabel(this, "TWord1", 14, true, QRect(60, 40, 320, 45));
    TWord2 = makeLabel(this, "TWord2", 12, false, QRect(60, 90, 320, 33));
    PushButton1 = new QPushButton(QStringLiteral("閉じる"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(180, 158, 80, 24);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &WordsDlg::PushButton1_Action);
}

void WordsDlg::fillWord(bool wordOfDayOn, const QString &entry)
{
    // The author line is cleared first, so in the welcome case it shows nothing instead of
    // "Label:".
    TWord2->clear();
    if (!wordOfDayOn) {
        TWord1->setText(WordOfDay::welcome());
        return;
    }
    TWord1->setText(WordOfDay::text(entry));
    TWord2->setText(WordOfDay::author(entry));
}

void WordsDlg::GenWordsDlg()
{
    WordsDlg dialog;
    // Only a value of exactly 1 in preference 15 counts as on; any other value shows the welcome.
    const bool on = Globals::gPref.value(15) == 1;
    // OpenWord is called only when the feature is on, so no entry is picked while it is off.
    dialog.fillWord(on, on ? WordOfDay::OpenWord() : QString());
    dialog.exec();
}

void WordsDlg::PushButton1_Action()
{
    accept();
}
