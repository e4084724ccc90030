#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The drawer settings sheet: font and size of the memo page, the largest
// size of its pictures and the size of its frames, whether the drawer keeps
// its width and whether the redraw notice is shown. The drawer fills it and
// takes the values back; the sheet itself only checks the size fields.
class HTMLDrawerDlg : public QDialog
{
    Q_OBJECT

public:
    explicit HTMLDrawerDlg(QWidget *parent = nullptr);

    QPushButton *PushButton1 = nullptr; // キャンセル
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLineEdit *EditField1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QLineEdit *EditField4 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QLineEdit *EditField2 = nullptr;
    QLineEdit *EditField3 = nullptr;
    QComboBox *PopupMenu1 = nullptr;
    QComboBox *PopupMenu2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QPushButton *PushButton2 = nullptr; // 保存
    QLabel *StaticText3 = nullptr;
    bool pReturn = false;

    void PushButton1_Action();
    void PushButton2_Action();
    // The number at the start of a field's text, fractions cut off; 0 when
    // the text does not start with one.
    static qint32 numberOf(const QString &text);

private:
    void makeFontControls();
    void makeImageGroup();
    void makeFrameGroup();
    void makeOptionsAndButtons();
};
