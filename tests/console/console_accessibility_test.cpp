// The console editor in the accessibility tree: a plain widget told of no
// change while no assistive technology listens, QScintilla's editor with
// the text, told of every change, as soon as one does.
#include "console/TConsoleEditor.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ConsoleAccessibility, QScintillasEditorOnlyWhileAnAssistiveTechnologyListens)
{
    TConsoleEditor editor;
    QSignalSpy changes(&editor, &QsciScintillaBase::SCN_MODIFIED);
    editor.AppendText(QStringLiteral("first\n"));
    EXPECT_EQ(changes.count(), 0) << "the console's own edits go untold";
    QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->role(), QAccessible::EditableText);
    EXPECT_EQ(plain->textInterface(), nullptr);

    QAccessible::setActive(true);
    editor.AppendText(QStringLiteral("second\n"));
    EXPECT_GT(changes.count(), 0);
    QAccessibleInterface *full = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(full->textInterface(), nullptr);
    EXPECT_EQ(full->textInterface()->text(0, 13), QStringLiteral("first\nsecond\n"));
    QAccessible::setActive(false);
}
