// The editing component of a script tab. Cut, copy, paste and drags within
// the editors carry the document's own bytes beside the plain text, so that
// stray bytes and NUL bytes arrive as they left; a drop holding a NUL byte,
// which the component cannot insert whole, is refused.
#pragma once

#include <Qsci/qsciscintilla.h>

class TScriptEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit TScriptEditor(QWidget *parent = nullptr);

public slots:
    void paste() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;

private:
    QByteArray CopiedBytes(const QByteArray &text, bool rectangular) const;
};
