// The font dialog: a font copied in and back out, with what the user
// changes in between.
#include "dialogs/FontCharsets.h"
#include "dialogs/TFontForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every field is set to a value other than its default, and the family is one that no system has.
// This lets each value be checked on the way back.
TEditorFont SampleFont()
{
    TEditorFont font;
    font.font = QFont(QStringLiteral("No Such Font Family"));
    font.font.setPointSize(13);
    font.font.setItalic(true);
    font.Color = 0x123456;
    font.Charset = 204;
    font.Quality = 4;
    return font;
}

TEST(FontFormTest, AFontComesBackUnchangedIncludingANameThatIsNotInstalled)
{
    TFontForm form;
    const TEditorFont before = SampleFont();
    form.FontToDialog(before);
    // The family is not in the list, so no item is selected (index -1), yet the name must still
    // show as the combo's edit text.
    EXPECT_EQ(form.ComboBox_Fontname->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox_Fontname->currentText(), QStringLiteral("No Such Font Family"));
    // The test expects charset 204 to show as "RUSSIAN_CHARSET" and quality 4 as "Antialiased".
    EXPECT_EQ(form.ComboBox_charset->currentText(), QStringLiteral("RUSSIAN_CHARSET"));
    EXPECT_EQ(form.quality_software->currentText(), QStringLiteral("Antialiased"));

    TEditorFont after;
    // after starts as a default font, so every checked value must have come from the dialog. Bold
    // stays off because the sample never set it.
    form.DialogToFont(after);
    EXPECT_EQ(after.font.family(), before.font.family());
    EXPECT_EQ(after.font.pointSize(), 13);
    EXPECT_TRUE(after.font.italic());
    EXPECT_FALSE(after.font.bold());
    EXPECT_EQ(after.Color, before.Color);
    EXPECT_EQ(after.Charset, 204);
    EXPECT_EQ(after.Quality, 4);
    // Quality 4 is expected to set PreferAntialias as the font's style strategy.
    EXPECT_EQ(after.font.styleStrategy(), QFont::PreferAntialias);
}

// One control change and a predicate on the font read back. Title names the case in test output.
struct ControlCase {
    const char *Title;
    std::function<void(TFontForm &)> Change;
    std::function<bool(const TEditorFont &)> Holds;
};

// gtest calls this to name a parameter in its output; without it the std::function members would
// be printed as raw bytes.
void PrintTo(const ControlCase &c, std::ostream *os)
{
    *os << c.Title;
}

class FontControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(FontControlTest, EachControlReachesTheFont)
{
    TFontForm form;
    form.FontToDialog(SampleFont());
    GetParam().Change(form);
    // The dialog writes into a fresh sample, so a control that DialogToFont ignored would leave
    // the sample's value and fail the predicate of any case that changes it.
    TEditorFont font = SampleFont();
    form.DialogToFont(font);
    EXPECT_TRUE(GetParam().Holds(font));
}

// Each case changes one control and checks what reaches the font. For example, size 99 is clamped
// by the spin box, and the test expects 64. Index -1 on quality must give Quality 0 and
// PreferDefault, and "GREEK_CHARSET" must give 161. Some predicates also check that a neighbouring
// flag stays unchanged.
INSTANTIATE_TEST_SUITE_P(
    Controls, FontControlTest,
    ::testing::Values(
        ControlCase{"bold", [](TFontForm &f) { f.CheckBoxbold->setChecked(true); },
                    [](const TEditorFont &r) { return r.font.bold() && r.font.italic(); }},
        ControlCase{"italic off", [](TFontForm &f) { f.CheckBoxItalic->setChecked(false); },
                    [](const TEditorFont &r) { return !r.font.italic(); }},
        ControlCase{"underline", [](TFontForm &f) { f.CheckBoxUnder->setChecked(true); },
                    [](const TEditorFont &r) { return r.font.underline() && !r.font.strikeOut(); }},
        ControlCase{"strike through", [](TFontForm &f) { f.CheckBoxStrike->setChecked(true); },
                    [](const TEditorFont &r) { return r.font.strikeOut() && !r.font.underline(); }},
        ControlCase{"size", [](TFontForm &f) { f.fontsize->setValue(30); },
                    [](const TEditorFont &r) { return r.font.pointSize() == 30; }},
        ControlCase{"size beyond the range", [](TFontForm &f) { f.fontsize->setValue(99); },
                    [](const TEditorFont &r) { return r.font.pointSize() == 64; }},
        ControlCase{"character set", [](TFontForm &f) { f.ComboBox_charset->setCurrentText("GREEK_CHARSET"); },
                    [](const TEditorFont &r) { return r.Charset == 161; }},
        ControlCase{"no quality chosen", [](TFontForm &f) { f.quality_software->setCurrentIndex(-1); },
                    [](const TEditorFont &r) { return r.Quality == 0 && r.font.styleStrategy() == QFont::PreferDefault; }},
        ControlCase{"non antialiased", [](TFontForm &f) { f.quality_software->setCurrentIndex(3); },
                    [](const TEditorFont &r) { return r.Quality == 3 && r.font.styleStrategy() == QFont::NoAntialias; }},
        ControlCase{"typed name", [](TFontForm &f) { f.ComboBox_Fontname->setEditText("Typed Family"); },
                    [](const TEditorFont &r) { return r.font.family() == QStringLiteral("Typed Family"); }}));

TEST(FontCharsetsTest, NamesAndNumbersMatchBothWays)
{
    // Every listed name must give a number that maps back to the same name; value() throws if a
    // listed name has no number. Number 3 has no name, and an unknown name gives an empty
    // optional.
    for (const QString &name : CharsetNames())
        EXPECT_EQ(CharsetName(CharsetFromName(name).value()), name);
    EXPECT_EQ(CharsetName(1), QStringLiteral("DEFAULT_CHARSET"));
    EXPECT_TRUE(CharsetName(3).isEmpty());
    EXPECT_FALSE(CharsetFromName(QStringLiteral("NOT_A_CHARSET")).has_value());
}

}  // namespace
