// The dialog "Font": name, character set, rendering quality, size, colour
// and styles of one font. The caller copies the font in, shows the dialog
// and copies it back only on OK.
#pragma once

#include "core/TSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class TFontForm : public QDialog {
    Q_OBJECT
public:
    explicit TFontForm(QWidget *parent = nullptr);
    ~TFontForm() override;

    void FontToDialog(const TEditorFont &font);
    void DialogToFont(TEditorFont &font) const;

    // Shows the dialog modally, true on OK; tests put an answer in its place.
    std::function<bool(TFontForm &)> ShowModal;

    QComboBox *ComboBox_Fontname = nullptr;
    QComboBox *ComboBox_charset = nullptr;
    QComboBox *quality_software = nullptr;
    QSpinBox *fontsize = nullptr;
    QPushButton *fontcolor = nullptr;
    QCheckBox *CheckBoxbold = nullptr;
    QCheckBox *CheckBoxItalic = nullptr;
    QCheckBox *CheckBoxUnder = nullptr;
    QCheckBox *CheckBoxStrike = nullptr;

private:
    void SetColor(WinColor color);
    void fontcolorClick();

    WinColor color_ = 0;
};

extern TFontForm *FontForm;
