// The dialog service of the running program: Qt's message boxes, input and
// file dialogs with the program's captions and buttons, the print dialog and
// Qt's page setup.
#pragma once

#include "core/TDialogService.h"

class QWidget;

class TQtDialogService : public TDialogService {
public:
    TModalResult MessageDlg(const QString &caption, const QString &text, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    TModalResult QuestionWithCheck(const QString &caption, const QString &text, TMsgDlgButtons buttons,
                                   const QString &checkCaption, bool *checked) override;
    std::optional<int> Choose(const QString &caption, const QString &text, const QStringList &choices) override;
    std::optional<QString> InputQuery(const QString &caption, const QString &prompt,
                                      const QString &value) override;
    std::optional<QString> InputName(const QString &caption, const QString &label, const QString &value) override;
    QStringList OpenFiles(const TFileDialogRequest &request) override;
    std::optional<QString> SaveFile(TFileDialogRequest &request) override;
    std::optional<QString> SelectDirectory(const QString &caption, const QString &start) override;
    void ShowText(const QString &caption, const QString &text, QSize size) override;
    // The program's print dialog: printer, paper and copies.
    bool ChoosePrinter(TPrintRequest &request) override;
    std::optional<QMarginsF> PageMargins(const QMarginsF &margins) override;
};

// "Description|pattern|..." filters in Qt's form ("Description (pattern)";;...).
QString QtFileFilter(const QString &filter);
// The extension a save dialog adds to a name typed without one: when the
// request has a default extension, that of the chosen filter, whose first
// pattern names it ("*.hdf5"), else the default one.
QString SaveDialogExtension(const TFileDialogRequest &request);
