/*
 * A modal form that sets or releases the password verifier held in pPasswd. Set accepts the text
 * only if both fields are filled, fold to the same text and are 4 to 16 UTF-8 bytes long; it then
 * stores a verifier made from the first field. UnSet checks the first field against the verifier
 * it holds and, on a match, empties both pPasswd and pWord. Callers put the current verifier in
 * pPasswd before the run and read pPasswd, pWord and pReturn after it. Cancel, and Escape through
 * reject, leave pReturn false.
 */
#include "windows/PWordDlg.h"

#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "util/PasswordVerifier.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Globals;

namespace {

// These bounds count UTF-8 bytes, not characters: "abcd" is 4 bytes and passes, while two kana at
// 3 bytes each make 6.
constexpr qsizetype kShortest = 4;
constexpr qsizetype kLongest = 16;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &frame)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(frame);
    return label;
}

QLineEdit *makeField(QWidget *parent, const char *name, const QRect &frame)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    field->setGeometry(frame);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // With auto-default off, pressing Enter in a field presses Close, which is made the default
    // below, and not whichever button last had focus.
    button->setAutoDefault(false);
    button->setGeometry(frame);
    return button;
}

void makeLine(QWidget *parent, const char *name, QFrame::Shape shape, const QRect &frame)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(frame);
}

// Passwords compare without regard to letter case.
bool samePasswordText(const QString &a, const QString &b)
{
    // Case folding makes "Abcd" and "aBCD" the same text, so the two fields can differ in case and
    // still pass.
    return a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

// CustomizeWindowHint with no other window hints turns off the default title-bar decorations.
PWordDlg::PWordDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("PWordDlg"));
    setModal(true);
    setFixedSize(260, 215);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    makeLabel(this, "StaticText1", QStringLiteral("登録用"), QRect(13, 13, 43, 16));
    PWord1 = makeField(this, "PWord1", QRect(55, 10, 110, 22));
    makeLabel(this, "StaticText2", QStringLiteral("確認用"), QRect(13, 47, 42, 16));
    PWord2 = makeField(this, "PWord2", QRect(55, 44, 110, 22));
    makeLine(this, "Separator1", QFrame::VLine, QRect(170, 5, 15, 64));

    Set = makeButton(this, "Set", QStringLiteral("設定"), QRect(190, 11, 50, 20));
    connect(Set, &QPushButton::clicked, this, &PWordDlg::Set_Action);
    UnSet = makeButton(this, "UnSet", QStringLiteral("解除"), QRect(190, 45, 50, 20));
    connect(UnSet, &QPushButton::clicked, this, &PWordDlg::UnSet_Action);
    Close = makeButton(this, "Close", QStringLiteral("キャンセル"), QRect(76, 85, 82, 20));
    Close->setDefault(true);
    connect(Close, &QPushButton::clicked, this, &PWordDlg::Close_Action);
    makeLine(this, "Separator2", QFrame::HLine, QRect(4, 115, 252, 4));

    QLabel *help = makeLabel(this, "StaticText3",
                             QStringLiteral("＜設定＞\n"
                                            "登録用と確認用に同じ文字列（半角4〜16文字）を入力して、設定ボタンを押して下さい。\n"
                                            "＜解除＞\n"
                                            "登録用に設定済のパスワードを入力し、解除ボタンを押して下さい。"),
                             QRect(8, 122, 244, 90));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = help->font();
    small.setPixelSize(10);
    help->setFont(small);

    // The cursor starts in the first field, since both actions read it first.
    PWord1->setFocus();
}

void PWordDlg::UnSet_Action()
{
    UnSetPasswd();
}

void PWordDlg::Set_Action()
{
    SetPasswd();
}

void PWordDlg::Close_Action()
{
    // pReturn is cleared here as well, so a run that ends by cancel never reports a change.
    pReturn = false;
    done(QDialog::Rejected);
}

void PWordDlg::refuse(const QString &message)
{
    gCautionDlg1(this, message);
    PWord1->clear();
    PWord2->clear();
}

void PWordDlg::SetPasswd()
{
    const QString first = PWord1->text();
    const QString second = PWord2->text();
    // Only the first field's length is checked; the second field need only fold to the same text.
    const qsizetype bytes = first.toUtf8().size();
    // The checks run in this order: empty, then mismatch, then length. A blank field therefore
    // gets message 3 even when the other field is also too short.
    if (first.isEmpty() || second.isEmpty())
        return refuse(gDialog.value(3));
    if (!samePasswordText(first, second))
        return refuse(gDialog.value(4));
    if (bytes < kShortest || bytes > kLongest)
        return refuse(gDialog.value(5));
    // An empty verifier means none could be made; the dialog then refuses and leaves pPasswd as it
    // was.
    const QString verifier = PasswordVerifier::make(first);
    if (verifier.isEmpty())
        return refuse(QStringLiteral("パスワードを設定できませんでした。パスワードは保存されません。"));
    gCautionDlg1(this, gDialog.value(6));
    pPasswd = verifier;
    // pWord keeps the first field's text with its case as typed.
    pWord = first;
    pReturn = true;
    done(QDialog::Accepted);
}

void PWordDlg::UnSetPasswd()
{
    const QString typed = PWord1->text();
    // An empty field ends the action silently, with no caution and no change.
    if (typed.isEmpty())
        return;
    // When no verifier is held, any typed text is refused in the same way as a wrong one.
    if (pPasswd.isEmpty() || !PasswordVerifier::matches(typed, pPasswd)) {
        gCautionDlg1(this, gDialog.value(7));
        return;
    }
    gCautionDlg1(this, gDialog.value(8));
    // Emptying both texts is how the caller learns the password was released; pReturn being true
    // tells the caller to act on it.
    pPasswd.clear();
    pWord.clear();
    pReturn = true;
    done(QDialog::Accepted);
}
