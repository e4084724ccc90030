/*
 * Makes the caution dialog modal only to the window it is given.
 */
#include "shared/SheetCautionDlg.h"

SheetCautionDlg::SheetCautionDlg(QWidget *window)
    : CautionDlg(window)
{
    setWindowModality(Qt::WindowModal);
}
