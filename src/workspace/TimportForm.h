// The "Import" dialog: previews a delimited text file, lets the user pick
// the separator, the rows and columns to leave out and the variable name,
// and has Octave load the kept fields as a numeric matrix. Shown without
// waiting; the drop handler, the load command and the file panels send
// their text files here.
#pragma once

#include "workspace/TextImport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TimportForm : public QDialog {
    Q_OBJECT
public:
    explicit TimportForm(QWidget *parent = nullptr);
    ~TimportForm() override;

    // With a file: opens it (nothing when it does not exist). Without one
    // and with refresh: rebuilds the preview with the separator.
    void ImportTextFile(const QString &file, bool refresh, const QString &separator);

    // The separator of the checked radio button; nothing for "Other" with
    // an empty edit.
    std::optional<QString> ChosenSeparator() const;
    TImportIgnore Ignore() const;
    QString ImportedFile() const { return file_; }

    void Button1Click();
    void okbtnClick();

    QLabel *importfileLabel = nullptr;
    QLineEdit *varnameedit = nullptr;
    QCheckBox *isoverwrite = nullptr;
    QCheckBox *importascell = nullptr;
    QLineEdit *first_rows = nullptr;
    QLineEdit *last_rows = nullptr;
    QLineEdit *first_columns = nullptr;
    QLineEdit *last_columns = nullptr;
    QRadioButton *RadioButton1 = nullptr;  // Tab
    QRadioButton *RadioButton2 = nullptr;  // Comma
    QRadioButton *RadioButton3 = nullptr;  // Semicolon
    QRadioButton *RadioButton4 = nullptr;  // Space
    QRadioButton *RadioButton5 = nullptr;  // Other
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QTableWidget *psg = nullptr;
    QSpinBox *SpinEdit5 = nullptr;
    QSpinBox *SpinEdit6 = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancelbtn = nullptr;
    QPushButton *helpbtn = nullptr;

private:
    void Preview(const QString &separator);
    QString file_;
};

extern TimportForm *importForm;
