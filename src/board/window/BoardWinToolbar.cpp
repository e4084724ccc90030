// The board window's toolbar: its three variants, its icons and its buttons.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "platform/WalkProgress.h"
#include "controls/ToolbarBoard.h"
#include "controls/ToolbarIcon.h"
#include "platform/Ui.h"

#include <QPainter>

namespace {

// Toolbar height in pixels for styles with full-size icons or text only. Styles 1 and 3 use
// kSmallToolbar, as a_InitToolBar sets pToolbarH.
constexpr int kLargeToolbar = 55;
constexpr int kSmallToolbar = 39;
// Side of the icon images as they are built. Styles 1 and 3 halve it to 16.
constexpr int kIconSize = 32;

// A button's fixed description: the name the action handler matches, its caption, the picture and
// mask names given to ToolbarIcon::masked, and whether it toggles or pushes.
struct ButtonDef {
    const char *name;
    const char *caption;
    const char *picture;
    const char *mask;
    ToolButton::Kind kind;
};

// A linear search by exact name, returning nullptr for an unknown name. fillToolbar uses the
// result unchecked, so every non-spacer name it gets must be in this table.
const ButtonDef *buttonDef(const QString &name)
{
    // Static storage, so the returned pointers stay valid for the whole run.
    static const ButtonDef defs[] = {
        {"Calendar", "カレンダ", "cal", "cell_mask", ToolButton::Kind::ToggleButton},
        {"List", "リスト", "list", "cell_mask", ToolButton::Kind::ToggleButton},
        {"Save", "保存", "disk", "disk_mask", ToolButton::Kind::PushButton},
        {"Prev", "前月", "prev", "round_mask", ToolButton::Kind::PushButton},
        {"Present", "当月", "present", "round_mask", ToolButton::Kind::PushButton},
        {"Next", "翌月", "fwd", "round_mask", ToolButton::Kind::PushButton},
        {"Wizard", "記録ウィザード", "wiz", "cell_mask", ToolButton::Kind::PushButton},
        {"Drawer", "ビューア", "drawer", "drawer_mask", ToolButton::Kind::PushButton},
        {"Refresh", "更新", "refresh", "refresh_mask", ToolButton::Kind::PushButton},
        {"Pref", "設定", "pref", "pref_mask", ToolButton::Kind::PushButton},
    };
    for (const ButtonDef &def : defs) {
        if (name == QLatin1String(def.name))
            return &def;
    }
    return nullptr;
}

// Spacers in the variants' item lists.
const QString kSeparator = QStringLiteral("|");
// These names become Space and FlexibleSpace items in fillToolbar, not buttons. None of them
// matches a button name.
const QString kSpace = QStringLiteral("_");
const QString kFlexible = QStringLiteral("~");

} // namespace

// Picks the item list from pWinStat and, for records, from pMode, then sizes the bar from
// preference 40. For example, style 3 gives height 39, 16-pixel icons and icon-only buttons.
void BoardWin::a_InitToolBar()
{
    const qint32 style = pBrd->pPref.value(40);
    // The card-base variant has no Save or Wizard button.
    if (pWinStat == QLatin1String("CardBase")) {
        fillToolbar({QStringLiteral("Calendar"), QStringLiteral("List"), kSpace, QStringLiteral("Prev"),
                     QStringLiteral("Present"), QStringLiteral("Next"), kSpace, QStringLiteral("Refresh"), kFlexible,
                     QStringLiteral("Pref")});
    } else if (pWinStat == QLatin1String("Record") && pMode == BoardLayout::kThreePane) {
        fillToolbar({QStringLiteral("Save"), kSeparator, QStringLiteral("Prev"), QStringLiteral("Present"),
                     QStringLiteral("Next"), kSpace, QStringLiteral("Wizard"), kFlexible, QStringLiteral("Drawer"), kSpace,
                     QStringLiteral("Pref")});
    } else if (pWinStat == QLatin1String("Record")) {
        fillToolbar({QStringLiteral("Calendar"), QStringLiteral("List"), kSpace, QStringLiteral("Save"), kSeparator,
                     QStringLiteral("Prev"), QStringLiteral("Present"), QStringLiteral("Next"), kSpace,
                     QStringLiteral("Wizard"), kFlexible, QStringLiteral("Pref")});
    } else {
        // For any other status no items are filled, but the sizing below still runs.
        Ui::get().messageBox(QStringLiteral("Win Select Error"));
    }
    // The toolbar lies above the content area within the window's frame, so
    // the stored top stays the window's own and needs no shift here.
    pToolbarH = style == 1 || style == 3 ? kSmallToolbar : kLargeToolbar;
    const int icon = style == 1 || style == 3 ? kIconSize / 2 : kIconSize;
    ToolbarBoard1->setIconSize(QSize(icon, icon));
    // Style 4 shows text only; styles 2 and 3 show icons only; any other value shows text under
    // the icon.
    ToolbarBoard1->setToolButtonStyle(style == 4 ? Qt::ToolButtonTextOnly
                                      : style == 2 || style == 3 ? Qt::ToolButtonIconOnly
                                                                 : Qt::ToolButtonTextUnderIcon);
}

void BoardWin::fillToolbar(const QList<QString> &names)
{
    const qint32 style = pBrd->pPref.value(40);
    // Removes from the last index down, so each removal leaves the indices still to visit in
    // place.
    for (int i = ToolbarBoard1->Count() - 1; i >= 0; --i)
        ToolbarBoard1->Remove(i);
    for (const QString &name : names) {
        ToolButton item;
        if (name == kSeparator || name == kSpace || name == kFlexible) {
            item.kind = name == kSeparator ? ToolButton::Kind::Separator
                        : name == kSpace   ? ToolButton::Kind::Space
                                           : ToolButton::Kind::FlexibleSpace;
            ToolbarBoard1->Append(item);
            continue;
        }
        const ButtonDef *def = buttonDef(name);
        // Icon-only styles 2 and 3 get empty captions.
        item.Caption = style == 2 || style == 3 ? QString() : QString::fromUtf8(def->caption);
        item.Name = name;
        item.Icon = toolbarIcon(QString::fromLatin1(def->picture), QString::fromLatin1(def->mask));
        item.kind = def->kind;
        // Only Calendar starts pushed, whatever the current mode is.
        item.Pushed = name == QLatin1String("Calendar");
        ToolbarBoard1->Append(item);
    }
}

QPixmap BoardWin::toolbarIcon(const QString &picture, const QString &mask) const
{
    const qint32 style = pBrd->pPref.value(40);
    // Text-only style 4 needs no picture, so it returns an empty pixmap, as it also does when the
    // masked image cannot be built.
    if (style == 4)
        return {};
    const QImage icon = ToolbarIcon::masked(picture, mask, kIconSize);
    if (icon.isNull())
        return {};
    const int size = style == 1 || style == 3 ? kIconSize / 2 : kIconSize;
    // The 32-pixel image is scaled to 16 for styles 1 and 3 and kept at 32 otherwise.
    return QPixmap::fromImage(icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void BoardWin::ToolbarBoard1_Action(const ToolButton &item)
{
    const QString &name = item.Name;
    if (name == QLatin1String("Calendar") || name == QLatin1String("List")) {
        a_SwitchPanel(name == QLatin1String("Calendar") ? BoardLayout::kCalendar : BoardLayout::kList);
        update();
    } else if (name == QLatin1String("Save")) {
        FileSave_Action();
    } else if (name == QLatin1String("Prev")) {
        // The argument picks the month move: 1 for Prev, 2 for Next, 3 for Present.
        c_RedrawCal(1);
    } else if (name == QLatin1String("Present")) {
        c_RedrawCal(3);
    } else if (name == QLatin1String("Next")) {
        c_RedrawCal(2);
    } else if (name == QLatin1String("Wizard")) {
        a_GenDiaryWizard();
        // i_ShowItem runs after the wizard returns, whether or not a summary was stored.
        i_ShowItem();
    } else if (name == QLatin1String("Drawer")) {
        d_ShowDrawer();
    } else if (name == QLatin1String("Refresh")) {
        // Links are cleared before AddCDB rebuilds them. The WalkProgress scope ends the progress
        // before any redraw.
        pBrd->pCflg.clearLinks();
        {
            WalkProgress walk(this, m_walk);
            pBrd->AddCDB();
        }
        // The calendar is redrawn only in calendar view, but the list is refreshed every time.
        if (pMode == BoardLayout::kCalendar)
            c_DrawCal();
        l1_SetListItem();
    } else if (name == QLatin1String("Pref")) {
        // The editors are stored and closed first: the sheet can switch the
        // field they edit in, and a rebuilt calendar must see their text.
        a_SaveEditField();
        a_ShowPrefDlg();
    }
}
