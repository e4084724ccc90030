#pragma once

#include "shared/CautionDlg.h"

// The caution dialog as a sheet: modal to the window it belongs to only.
class SheetCautionDlg final : public CautionDlg
{
    Q_OBJECT

public:
    explicit SheetCautionDlg(QWidget *window);
};
