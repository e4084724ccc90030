// The documents of the application: those handed over by the desktop, the
// Window-menu document list, opening boards and cards, and their password
// checks.
#include "app/App.h"

#include "app/Window1.h"
#include "board/RecordArrays.h"
#include "card/KeptCardPages.h"
#include "platform/BinaryStream.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"
#include "platform/ImageBuffer.h"
#include "platform/MemberBuffers.h"
#include "platform/Ui.h"
#include "seams/DocWindowFactory.h"
#include "seams/Menu.h"
#include "services/AppPassword.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"
#include "util/Enigma.h"
#include "util/PasswordVerifier.h"
#include "windows/DocWin.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

using namespace Globals;

namespace {

// Every document kind below is matched by this creator code together with its four-letter type
// code.
constexpr char kCreator[] = "Wv7q";

// The kinds that File > Open opens: boards and card documents, current and older.
bool opensAsDocument(const QString &path)
{
    // Brd3 and Crd3 are the current board and card types, and Bord and Crd2 the older ones. Any
    // other type, "Card" among them, makes the chooser leave the file out.
    for (const char *type : {"Brd3", "Bord", "Crd3", "Crd2"}) {
        if (gFileMatch(path, kCreator, type))
            return true;
    }
    return false;
}

} // namespace

// Only the current kinds, Brd3 and Crd3, are taken from the desktop. An older board or card handed
// over gets the unregistered-type message, while File > Open still opens it.
void App::Event_OpenDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Everything after this point works on the absolute path, so it no longer matters how the
    // desktop named the file.
    const QString absolute = file.absoluteFilePath();
    if (!file.exists() || !file.isReadable()) {
        Ui::get().messageBox(QStringLiteral("書類「%1」を開けません。ファイルが見つからないか、読み込みが許可されていません。")
                                 .arg(absolute));
        return;
    }
    if (gFileMatch(absolute, kCreator, "Brd3"))
        openHandedOver(absolute, BoardEntry);
    else if (gFileMatch(absolute, kCreator, "Crd3"))
        openHandedOver(absolute, CardEntry);
    else
        Ui::get().messageBox(QStringLiteral("未登録のファイルタイプです。"));
}

// Each handed-over document is recorded in gOpnPath and gOpnKind, and gOpnFlg is raised. A window
// opens only once gOpnFlg2 is set; until then the path is only queued. A card opens on the first
// date set, with initial page -1 and no find page.
void App::openHandedOver(const QString &path, qint32 kind)
{
    gOpnPath << path;
    gOpnKind << kind;
    gOpnFlg = true;
    if (!gOpnFlg2)
        return;
    if (kind == BoardEntry)
        GenWinBoard(path, QString(), 0, 0);
    else
        GenWinCard(path, true, -1, -1, 0, 0);
}

// --------------------------------------------------- Window-menu document list

void App::MenuAddDoc(const QString &caption, qint32 kind)
{
    Menu &menu = Menu::instance();
    // Past the end of gMenuStat the window is left unlisted without a word. Callers run
    // docListRefuses() before making a window, so the user is told there instead.
    if (pWcnt >= qint32(gMenuStat.size()))
        return; // the list holds list numbers 0 to 100 only
    // Entry 0 always exists and reads kNoDocuments while the list is empty. It is reused for the
    // first window, and every later window gets an appended entry.
    QAction *entry = pWcnt == 0 ? menu.docEntry(0) : menu.appendDocEntry();
    entry->setText(caption);
    // Column 0 holds the window's number in gIwin or gCw: gIcnt or gCcnt, which GenWinBoard and
    // GenWinCard raise just before this call. Find windows store 0 there. Column 1 holds the kind,
    // and WinDoc_Action and listedWindowOf read both columns back.
    gMenuStat[pWcnt][0] = kind == BoardEntry ? gIcnt : kind == CardEntry ? gCcnt : 0;
    gMenuStat[pWcnt][1] = kind;
    const qint32 added = pWcnt;
    // pWcnt counts every list number handed out, closed ones included, while pWEcnt counts only
    // live entries. Open three windows and close the middle one: pWcnt stays 3, pWEcnt is 2, and
    // row 1 keeps kind 0.
    ++pWcnt;
    ++pWEcnt;
    // The entry just added becomes the only checked one.
    MenuCheckDoc(added);
}

void App::MenuCheckDoc(qint32 n)
{
    for (qint32 i = 0; i < pWcnt; ++i) {
        if (QAction *entry = Menu::instance().docEntry(i))
            entry->setChecked(i == n);
    }
}

// This uses the same bound as MenuAddDoc, so a full list is refused before any window is made for
// it.
bool App::docListRefuses()
{
    if (pWcnt < qint32(gMenuStat.size()))
        return false;
    Ui::get().messageBox(kDocListFull);
    return true;
}

void App::MenuDelDoc(qint32 n)
{
    // Only an entry in use is given back, and only once: a window that was
    // never listed, or closes twice, must not empty the list under the others.
    if (n < 0 || n >= pWcnt || gMenuStat[n][1] == 0)
        return;
    Menu &menu = Menu::instance();
    // The entry closing here is the last live one, whatever its number.
    if (pWEcnt == 1) {
        // The last document has closed: the memory kept for saving and
        // loading documents goes back until one is opened again.
        ImageBuffer::release();
        MemberBuffers::release();
        RecordArrays::release();
        KeptCardPages::release();
        // Everything is reset: the appended entries go, entry 0 shows kNoDocuments again, and
        // numbering restarts at 0, so the next MenuAddDoc reuses entry 0.
        menu.removeDocEntriesAfterFirst();
        QAction *first = menu.docEntry(0);
        first->setVisible(true);
        first->setText(kNoDocuments);
        first->setChecked(false);
        pWcnt = 0;
        pWEcnt = 0;
        for (auto &row : gMenuStat)
            row.fill(0);
        return;
    }
    // The entry is hidden rather than removed, so every later entry keeps its position equal to
    // its list number.
    if (QAction *entry = menu.docEntry(n))
        entry->setVisible(false);
    gMenuStat[n][1] = 0;
    --pWEcnt;
}

void App::MenuRenameDoc(qint32 n, const QString &caption)
{
    // A window not yet listed (its number is the next one) has no entry yet.
    if (n < 0 || n >= pWcnt || gMenuStat[n][1] == 0)
        return;
    if (QAction *entry = Menu::instance().docEntry(n))
        entry->setText(caption);
}

bool App::WinDoc_Action(qint32 index)
{
    // The check mark moves to the chosen entry before the window is looked up.
    MenuCheckDoc(index);
    if (index < 0 || index >= qint32(gMenuStat.size()))
        return false;
    QWidget *window = nullptr;
    // The entry's kind picks where the window is found. A closed entry, with kind 0, brings
    // nothing forward.
    switch (gMenuStat[index][1]) {
    case BoardEntry:
        if (BoardWin *board = gIwin.value(gMenuStat[index][0]); board && m_docWindows)
            window = m_docWindows->widget(board);
        break;
    case CardEntry:
        if (CardWin *card = gCw.value(gMenuStat[index][0]); card && m_docWindows)
            window = m_docWindows->widget(card);
        break;
    case CardBaseEntry:
        if (gBwin && m_docWindows)
            window = m_docWindows->widget(gBwin);
        break;
    case FindEntry:
        window = m_listedShown.value(int(ListedWin::Find));
        break;
    case KeyFindEntry:
        window = m_listedShown.value(int(ListedWin::KeyFind));
        break;
    default:
        break;
    }
    if (window)
        bringToFront(window);
    return false;
}

template <typename Window>
qint32 App::listedWindowOf(qint32 kind, const QList<Window *> &windows, const QString &path) const
{
    if (path.isEmpty() || !m_docWindows)
        return -1;
    // Only entries of the asked kind with a nonzero window number are compared. The first match
    // wins, and its gIwin or gCw number is returned, not its list number.
    for (qint32 i = 0; i <= pWcnt - 1; ++i) {
        const qint32 index = gMenuStat[i][0];
        if (gMenuStat[i][1] != kind || index == 0)
            continue;
        Window *window = windows.value(index);
        // A document reached through a link is the same document.
        if (window && Globals::gSameFile(m_docWindows->documentPath(window), path))
            return index;
    }
    return -1;
}

qint32 App::ChkWinBOpen(const QString &path) const
{
    return listedWindowOf(BoardEntry, gIwin, path);
}

qint32 App::ChkWinCOpen(const QString &path) const
{
    return listedWindowOf(CardEntry, gCw, path);
}

// The found board or card is compared, as a widget, with window, so a window never counts as
// showing its own document elsewhere.
bool App::openElsewhere(const QString &path, const QWidget *window) const
{
    const qint32 board = ChkWinBOpen(path);
    if (board >= 0 && m_docWindows->widget(gIwin.value(board)) != window)
        return true;
    const qint32 card = ChkWinCOpen(path);
    return card >= 0 && m_docWindows->widget(gCw.value(card)) != window;
}

void App::receiveHandOver(const QStringList &paths)
{
    if (paths.isEmpty()) {
        comeToFront();
        return;
    }
    for (const QString &path : paths)
        Event_OpenDocument(path);
}

// The active window stays the one that gets focus when it is shown. Otherwise focus goes to the
// first window raised in the top-level order.
void App::comeToFront()
{
    // The default window stays off screen, never in front.
    const auto shown = [this](const QWidget *window) {
        return window && window->isVisible() && window != static_cast<QWidget *>(m_window1.get());
    };
    QWidget *front = shown(QApplication::activeWindow()) ? QApplication::activeWindow() : nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!shown(window))
            continue;
        window->raise();
        if (!front)
            front = window;
    }
    if (front)
        front->activateWindow();
}

bool App::WinBringAllFront_Action()
{
    comeToFront();
    return true;
}

// show() comes first, so a hidden listed window reappears before it is raised.
void App::bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// ---------------------------------------------------------- opening documents

void App::GenWinBoard(const QString &path, const QString &findText, qint32 start, qint32 length)
{
    // An empty path makes a new untitled board: there is no password check, and ChkWinBOpen
    // returns -1 for it. For a file, the password check comes first, then an open window of the
    // same document is reused, and only then is a new one made.
    if (!m_docWindows)
        return; // no board windows in this build
    BoardWinSetup values;
    if (!path.isEmpty()) {
        values.pDateM0 = FileMeta::modified(path);
        // "Bord" files keep their header at the start of the plain file; every other board is read
        // as a container.
        const qint32 check = FileMeta::macType(path) == "Bord" ? GenWinBPassOld(path) : GenWinBPass(path);
        if (check == -1)
            return;
        // pPassAble0 is true only when a password was accepted (1), and false for a document
        // without one (0).
        values.pPassAble0 = check == 1;
    }
    const qint32 open = ChkWinBOpen(path);
    if (open >= 0) {
        BoardWin *window = gIwin.value(open);
        // With find text, the open window selects the found range instead of only coming forward.
        if (!findText.isEmpty())
            m_docWindows->a_SelItemFromFind(window, findText, start, length);
        else
            bringToFront(m_docWindows->widget(window));
        return;
    }
    if (docListRefuses())
        return;
    BoardWin *window = m_docWindows->newBoardWin();
    gIwin << window;
    ++gIcnt;
    // Nothing between here and MenuAddDoc lists another window, so pWcnt is the list number this
    // window gets.
    values.pNo = pWcnt;
    values.pIdxPath0 = path;
    values.pWinStat = QStringLiteral("Record");
    m_docWindows->a_InitApp(window, values, findText, start, length);
    QWidget *widget = m_docWindows->widget(window);
    if (!path.isEmpty())
        widget->setWindowTitle(QFileInfo(path).fileName());
    // The caption is taken after the title is set, so a file's window is listed under its file
    // name.
    MenuAddDoc(DocWin::captionOf(widget), BoardEntry);
    m_docWindows->a_ShowMessage(window);
}

void App::GenWinCard(const QString &path, bool useToday, qint32 initialPage, qint32 findPage, qint32 start,
                     qint32 length, bool inHeading)
{
    if (!m_docWindows)
        return; // no card windows in this build
    CardWinSetup values;
    if (!path.isEmpty()) {
        values.pDateM0 = FileMeta::modified(path);
        const QByteArray type = FileMeta::macType(path);
        // "Card" and "Crd2" go through the older header read. Everything else goes through the
        // container.
        const qint32 check = type == "Card" || type == "Crd2" ? GenWinCPassOld(path) : GenWinCPass(path);
        if (check == -1)
            return;
        values.pPassAble0 = check == 1;
    }
    const qint32 open = ChkWinCOpen(path);
    if (open >= 0) {
        CardWin *window = gCw.value(open);
        // A find page of 0 or more selects the found range in the open card. The default of -1
        // only raises the window.
        if (findPage >= 0)
            m_docWindows->SelItemFromFind(window, findPage, start, length, inHeading);
        else
            bringToFront(m_docWindows->widget(window));
        return;
    }
    if (docListRefuses())
        return;
    CardWin *window = m_docWindows->newCardWin();
    gCw << window;
    ++gCcnt;
    // useToday picks the gYY, gMM and gDD date; otherwise the gYYt, gMMt and gDDt one is used.
    values.pYY = useToday ? gYY : gYYt;
    values.pMM = useToday ? gMM : gMMt;
    values.pDD = useToday ? gDD : gDDt;
    values.pNo = pWcnt;
    values.pPath0 = path;
    values.pInitPage0 = initialPage;
    m_docWindows->InitApp(window, values, findPage, start, length, inHeading);
    QWidget *widget = m_docWindows->widget(window);
    if (!path.isEmpty())
        widget->setWindowTitle(QFileInfo(path).fileName());
    MenuAddDoc(DocWin::captionOf(widget), CardEntry);
}

void App::GenWinOpen()
{
    // Older documents have no extension: the chooser tells them by content.
    const QString path = Ui::get().openDocument(QStringLiteral("開く"), gPrefS.value(19),
                                                QStringLiteral("ボード・カード"), [](const QString &file) {
                                                    return opensAsDocument(file);
                                                });
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Type codes are checked again after choosing, because the chosen path may be an older kind
    // that needs its own handling.
    if (gFileMatch(absolute, kCreator, "Brd3")
        || gFileMatch(absolute, kCreator, "Bord"))
        GenWinBoard(absolute, QString(), 0, 0);
    else if (gFileMatch(absolute, kCreator, "Crd3")
             || gFileMatch(absolute, kCreator, "Crd2"))
        GenWinCard(absolute, true, -1, -1, 0, 0);
    else if (gFileMatch(absolute, kCreator, "Card"))
        gCautionDlg1(nullptr, gDialog.value(30));
    else
        Ui::get().messageBox(QStringLiteral("未登録のファイルタイプです。"));
}

// ----------------------------------------------------------- password checks

namespace {

// The two strings at the start of a document header, still scrambled.
struct HeaderStrings {
    QByteArray kind;
    QByteArray password;
};

std::optional<HeaderStrings> headerStrings(const BinaryStream &source)
{
    // Reading starts from the beginning of the header data, whatever position source has already
    // reached.
    BinaryStream stream(source.data());
    HeaderStrings strings;
    strings.kind = stream.readPString();
    strings.password = stream.readPString();
    // The stream is only checked after both reads, so a header too short for either string fails
    // as a whole.
    if (!stream.ok())
        return std::nullopt;
    return strings;
}

QString documentName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Refuses a file that is not the document it was taken for.
void refuseKind(const QString &path, const QString &suffix)
{
    gCautionDlg1(nullptr, QStringLiteral("「%1」：").arg(documentName(path)) + gDialog.value(16) + suffix);
}

// Refuses a document that is gone or cannot be read, saying why.
void refuseUnreadable(const QString &path, const QString &reason)
{
    gCautionDlg1(nullptr, QStringLiteral("書類「%1」を開けません。").arg(documentName(path)) + gCR
                              + QStringLiteral("（%1）").arg(reason));
}

// The header member of the container at path; nothing, after telling the
// user why, when there is none to check.
std::optional<BinaryStream> containerHeader(const QString &path, const QString &suffix)
{
    DocContainer container;
    if (!container.open(path)) {
        // A file that is no container at all is a file of another kind;
        // one that is, but cannot be opened, is gone or damaged.
        if (QFileInfo(path).isFile() && DocContainer::kindOf(path).isEmpty())
            refuseKind(path, suffix);
        else
            refuseUnreadable(path, container.errorString());
        return std::nullopt;
    }
    const std::optional<QByteArray> header = container.member(QStringLiteral("header"));
    if (!header) {
        refuseUnreadable(path, QStringLiteral("書類の見出しの部分がありません"));
        return std::nullopt;
    }
    return BinaryStream(*header);
}

// The older-format file at path as a stream; nothing, after telling the
// user why, when it cannot be read.
std::optional<BinaryStream> fileHeader(const QString &path)
{
    // In the older format the whole file serves as the header stream.
    BinaryStream stream = BinaryStream::fromFile(path);
    if (!stream.ok()) {
        refuseUnreadable(path, QFileInfo::exists(path) ? QStringLiteral("ファイルを読み取れません")
                                                       : QStringLiteral("ファイルがありません"));
        return std::nullopt;
    }
    return stream;
}

QString unscrambled(const QByteArray &scrambled)
{
    return QString::fromUtf8(Enigma::nDecode(scrambled, Enigma::kDocumentKey));
}

const QString kPrompt = QStringLiteral("パスワードを入力して下さい。\n（３回までトライできます。）");

} // namespace

// Results are -1 for refused (the user has already been told), 0 for no password and 1 for
// accepted. An empty header has been told of by containerHeader or fileHeader, so it returns -1
// without another message.
qint32 App::checkDocument(const QString &path, const std::optional<BinaryStream> &header, const QString &kind,
                          const QString &suffix)
{
    if (!header)
        return -1;
    const std::optional<HeaderStrings> strings = headerStrings(*header);
    if (!strings) {
        refuseUnreadable(path, QStringLiteral("書類の見出しを読み取れません"));
        return -1;
    }
    // Only the text before the first colon is compared: a decoded "card:x" gives "card", and a
    // string without a colon is compared whole.
    if (unscrambled(strings->kind).section(QLatin1Char(':'), 0, 0) != kind) {
        refuseKind(path, suffix);
        return -1;
    }
    const QString password = unscrambled(strings->password);
    if (password == QLatin1String("no"))
        return 0;
    // A document sharing the application's password opens without asking, and is not added to
    // m_passwordsGiven.
    if (AppPassword::opens(password))
        return 1;
    if (DocPassChk(password)) {
        // The document's absolute path is remembered, so passwordGiven lets later reads in this
        // run go ahead without asking again.
        m_passwordsGiven.insert(QFileInfo(path).absoluteFilePath());
        return 1;
    }
    // All three tries have failed, so the document is refused with a message.
    gCautionDlg1(nullptr, gDialog.value(17));
    return -1;
}

bool App::passwordGiven(const QString &path, const QString &password) const
{
    // This follows the same rules as checkDocument's 0 and 1 results, without ever prompting.
    return password == QLatin1String("no") || AppPassword::opens(password)
           || m_passwordsGiven.contains(QFileInfo(path).absoluteFilePath());
}

qint32 App::GenWinBPass(const QString &path)
{
    // The suffix ends the wrong-kind message, telling which kind of document was expected.
    const QString suffix = QStringLiteral("(B2)");
    return checkDocument(path, containerHeader(path, suffix), QStringLiteral("board"), suffix);
}

qint32 App::GenWinCPass(const QString &path)
{
    const QString suffix = QStringLiteral("(C2)");
    return checkDocument(path, containerHeader(path, suffix), QStringLiteral("card"), suffix);
}

qint32 App::GenWinBPassOld(const QString &path)
{
    return checkDocument(path, fileHeader(path), QStringLiteral("board"), QStringLiteral("(B2)"));
}

qint32 App::GenWinCPassOld(const QString &path)
{
    // Older cards give the suffix "(C2O)", while older boards share "(B2)" with current ones.
    return checkDocument(path, fileHeader(path), QStringLiteral("card"), QStringLiteral("(C2O)"));
}

std::optional<QString> App::typedPassword(const QString &password)
{
    // A cancelled prompt uses up a try just as a wrong word does. Each typed word is checked
    // against the verifier by PasswordVerifier.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<QString> typed = Ui::get().password(kPrompt);
        if (typed && PasswordVerifier::matches(*typed, password))
            return typed;
    }
    return std::nullopt;
}

bool App::DocPassChk(const QString &password)
{
    return typedPassword(password).has_value();
}

// The application password's verifier is gPrefS entry 9. When a try matches, AppPassword is handed
// the typed word with that verifier. After three misses, the program is told to end with code 0.
void App::GenPassDlg()
{
    const QString application = gPrefS.value(9);
    if (const std::optional<QString> word = typedPassword(application)) {
        AppPassword::typed(*word, application);
        return;
    }
    Ui::get().messageBox(QStringLiteral("パスワードが正しくないので、終了します。"));
    quitProgram(0);
}
