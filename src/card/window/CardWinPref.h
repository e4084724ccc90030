#pragma once

#include "card/CardSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The settings dialog "設定" of a card document: scrambled bodies and
// password protection, the toolbar display and styled bodies.
class CardWinPref : public QDialog
{
    Q_OBJECT

public:
    explicit CardWinPref(QWidget *parent = nullptr);

    bool pReturn = false;
    QTabWidget *TabPanel1;
    QCheckBox *ChkEnigma;
    QCheckBox *ChkPass;
    QLabel *StaticText1;
    QComboBox *PopupMenu1;
    QCheckBox *CheckBox1;
    QCheckBox *CheckStyle;
    QPushButton *PrefCancel;
    QPushButton *PrefSave;

    void fill(const CardSettings &settings);
    // The settings as the controls hold them (a disabled box included).
    CardSettings settings() const;

    void PrefSave_Action();
    void PrefCancel_Action();

protected:
    void reject() override { PrefCancel_Action(); }
};
