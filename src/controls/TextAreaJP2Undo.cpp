#include "TextAreaJP2Undo.h"

#include "controls/UndoBoardOwner.h"
#include "controls/UndoCardOwner.h"
#include "controls/UndoRecordOwner.h"
#include "seams/Menu.h"
#include "shared/GlobalsStyle.h"
#include "util/CheckKeyDown.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

const QString kSystemFont = QStringLiteral("System");
constexpr int kBoardViewMode = 1;
constexpr int kBoardTextSize = 47;
constexpr int kBoardStyled = 48;
constexpr int kBoardFont = 1;
constexpr int kCardStyled = 4;
constexpr qint32 kThreePaneView = 4;
constexpr int kRecordScratchSize = 10;
constexpr int kCardScratchSize = 12;
const QString kIdeographicSpace = QStringLiteral("\u3000");

// Stored texts end their lines in CR; the widget in paragraphs ("\n").
QString toStored(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

QString fromStored(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void setCaret(QTextEdit *area, qint32 caret)
{
    QTextCursor cursor = area->textCursor();
    const int end = area->document()->characterCount() - 1;
    cursor.setPosition(qBound(0, int(caret), end));
    area->setTextCursor(cursor);
}

qint32 caretOf(const QTextEdit *area)
{
    return area->textCursor().selectionStart();
}

// Puts an entry's content into area: a style string decoded with the default
// font for runs that name none, or plain text.
void setContent(QTextEdit *area, const QByteArray &content, bool styled, const QString &defaultFont)
{
    if (styled)
        Globals::gStyleSetAlt(content, defaultFont).toDocument(*area->document());
    else
        area->setPlainText(fromStored(QString::fromUtf8(content)));
}

// The entry content of area: its style string, or its plain text.
QByteArray contentOf(const QTextEdit *area, bool styled)
{
    if (styled)
        return Globals::gStyleGet(*area->document());
    return toStored(area->toPlainText()).toUtf8();
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// Empties a scratch area and resets its font, size and alignment.
void resetScratch(QTextEdit *scratch, const QString &family, int pixelSize)
{
    if (!scratch)
        return;
    scratch->clear();
    QFont font(family);
    font.setPixelSize(qMax(1, pixelSize));
    scratch->setCurrentFont(font);
    scratch->setAlignment(Qt::AlignLeft);
}

} // namespace

TextAreaJP2Undo::TextAreaJP2Undo(QWidget *parent)
    : TextAreaJP2(parent)
{
    // The area keeps its own history; the document's would only compete
    // with it for the undo keys.
    setUndoRedoEnabled(false);
    connect(this, &QTextEdit::textChanged, this, &TextAreaJP2Undo::Event_TextChange);
}

std::optional<TextAreaJP2Undo::OwnerCase> TextAreaJP2Undo::ownerCase() const
{
    std::optional<OwnerCase> found;
    if (RcdWin && Brdwin)
        found = OwnerCase{RcdWin->scratchArea(), Brdwin->boardPref(kBoardStyled) == 1, kSystemFont};
    else if (Brdwin)
        found = OwnerCase{Brdwin->scratchArea(), Brdwin->boardPref(kBoardStyled) == 1, Brdwin->boardPrefS(kBoardFont)};
    else if (CrdWin)
        found = OwnerCase{CrdWin->scratchArea(), CrdWin->cardPref(kCardStyled) == 1, kSystemFont};
    if (found && !found->scratch)
        return std::nullopt;
    return found;
}

void TextAreaJP2Undo::UndoAppend()
{
    m_history.append();
}

void TextAreaJP2Undo::UndoSet()
{
    std::optional<QByteArray> snapshot;
    qint32 caret = 0;
    if (const auto owner = ownerCase()) {
        // The snapshot is what the scratch area gives back: in a styled area
        // every run then names a font.
        QTextEdit *scratch = owner->scratch;
        setContent(scratch, contentOf(this, owner->styled), owner->styled, owner->defaultFont);
        setCaret(scratch, caretOf(this));
        snapshot = contentOf(scratch, owner->styled);
        caret = caretOf(scratch);
    }
    m_history.set(snapshot, caret);
    UndoClear();
}

void TextAreaJP2Undo::Undo()
{
    UndoAppend();
    UndoSet();
}

void TextAreaJP2Undo::UndoInit()
{
    m_history.clear();
    UndoSet();
}

void TextAreaJP2Undo::UndoClear()
{
    if (Brdwin)
        resetScratch(Brdwin->scratchArea(), Brdwin->boardPrefS(kBoardFont), Brdwin->boardPref(kBoardTextSize));
    else if (RcdWin)
        resetScratch(RcdWin->scratchArea(), kSystemFont, kRecordScratchSize);
    else if (CrdWin)
        resetScratch(CrdWin->scratchArea(), kSystemFont, kCardScratchSize);
}

void TextAreaJP2Undo::restore(qint32 entry)
{
    const auto owner = ownerCase();
    if (!owner)
        return;
    {
        // Content and caret change together; the text change below then
        // sees the restored caret.
        const QSignalBlocker quiet(this);
        setContent(this, m_history.pUndoString().at(entry), owner->styled, owner->defaultFont);
        setCaret(this, m_history.pUndoCaret().at(entry));
    }
    Event_TextChange();
}

void TextAreaJP2Undo::Event_TextChange()
{
    switch (m_history.recordingFor(textCursor().hasSelection())) {
    case UndoHistory::Recording::NewEntry:
        Undo();
        break;
    case UndoHistory::Recording::CurrentEntry:
        UndoSet();
        break;
    case UndoHistory::Recording::Nothing:
        break;
    }
    emit TextChange();
}

void TextAreaJP2Undo::keyDown(qint32 heldKeyCode, bool roman, const QString &key)
{
    if (m_history.keyDown(heldKeyCode, roman, key))
        emit KeyDown(key);
}

void TextAreaJP2Undo::Event_KeyDownSub(QKeyEvent *event)
{
    // A modifier pressed on its own is not a key press of its own: it only
    // qualifies the key that follows.
    if (isModifierKey(event->key()))
        return;
    keyDown(CheckKeyDown::gGetKeyCode(event->key(), event->modifiers()), true, event->text());
}

void TextAreaJP2Undo::Event_KeyUpSub(QKeyEvent *event)
{
    emit KeyUp(event->text());
}

void TextAreaJP2Undo::inputMethodEvent(QInputMethodEvent *event)
{
    // Input-method typing: composing records nothing; the first composing
    // step after a recorded one opens an entry, and the commit fills it.
    const bool wasComposing = !inputMethodDoc().composition().isEmpty();
    const QString committed = event->commitString();
    const QString composing = event->preeditString();
    if (!committed.isEmpty()) {
        if (!wasComposing || committed == kIdeographicSpace)
            keyDown(-1, false, committed);
        m_history.commit();
    } else if (!composing.isEmpty()) {
        keyDown(-1, false, composing);
    }
    TextAreaJP2::inputMethodEvent(event);
    if (!committed.isEmpty() && !composing.isEmpty())
        keyDown(-1, false, composing); // a new composition starts with the commit
}

const QStringList &TextAreaJP2Undo::menuServedItems()
{
    static const QStringList items{QStringLiteral("EditUndo"), QStringLiteral("EditRedo"), QStringLiteral("EditCut"),
                                   QStringLiteral("EditPaste")};
    return items;
}

bool TextAreaJP2Undo::isServedShortcut(const QKeyEvent &event) const
{
    const QKeySequence pressed(event.keyCombination());
    for (const QString &name : menuServedItems()) {
        const QAction *item = Menu::instance().item(name);
        if (item && !item->shortcut().isEmpty() && item->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

bool TextAreaJP2Undo::event(QEvent *event)
{
    // The Edit menu's undo, redo, cut and paste shortcuts go to the menu,
    // which brings them back here through the item handlers.
    if (event->type() == QEvent::ShortcutOverride && isServedShortcut(*static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return TextAreaJP2::event(event);
}

void TextAreaJP2Undo::Event_EnableMenuItems()
{
    Menu &menu = Menu::instance();
    QAction *undo = menu.item(QStringLiteral("EditUndo"));
    undo->setText(m_history.canUndo() ? QStringLiteral("文字入力を取り消す") : QStringLiteral("取り消す"));
    undo->setEnabled(m_history.canUndo());
    QAction *redo = menu.item(QStringLiteral("EditRedo"));
    redo->setText(m_history.canRedo() ? QStringLiteral("文字入力をやり直す") : QStringLiteral("やり直す"));
    redo->setEnabled(m_history.canRedo());
    emit EnableMenuItems();
}

bool TextAreaJP2Undo::handleMenuAction(const QString &item)
{
    if (item == QLatin1String("EditCut"))
        return EditCut_Action();
    if (item == QLatin1String("EditPaste"))
        return EditPaste_Action();
    if (item == QLatin1String("EditRedo"))
        return EditRedo_Action();
    if (item == QLatin1String("EditUndo"))
        return EditUndo_Action();
    return false;
}

bool TextAreaJP2Undo::EditCut_Action()
{
    UndoAppend();
    m_history.arm();
    return false;
}

bool TextAreaJP2Undo::pastesPlain() const
{
    if (Brdwin)
        return Brdwin->boardPref(kBoardViewMode) != kThreePaneView && Brdwin->boardPref(kBoardStyled) == 0;
    if (RcdWin)
        return RcdWin->styleSetting() == 0;
    if (CrdWin)
        return CrdWin->cardPref(kCardStyled) == 0;
    return false;
}

bool TextAreaJP2Undo::EditPaste_Action()
{
    UndoAppend();
    m_history.arm();
    if (!pastesPlain())
        return false;
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    const QString text = clipboard && clipboard->hasText() ? clipboard->text() : QString();
    if (!text.isEmpty())
        insertPlainText(fromStored(Globals::gStandardCRLF(text)));
    return true;
}

bool TextAreaJP2Undo::EditUndo_Action()
{
    if (const auto entry = m_history.stepBack())
        restore(*entry);
    return true;
}

bool TextAreaJP2Undo::EditRedo_Action()
{
    if (const auto entry = m_history.stepForward())
        restore(*entry);
    return true;
}
