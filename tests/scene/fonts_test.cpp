// Bitmap fonts: substitutes, metrics and the Symbol layout.
#include "scene/Fonts.h"
#include "scene/Texts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

class FontsTest : public testing::Test {
protected:
  // Runs before each test, so a test also works when it is run alone.
  void SetUp() override { InstallFontSubstitutes(); }
};

TEST_F(FontsTest, EveryFaceResolvesToAnInstalledFamily)
{
  // The families depend on the machine, so the test asks only that each face ends at one that is
  // present, not at which one.
  const QStringList installed = QFontDatabase::families();
  for (const char* face : {"宋体", "黑体", "楷体", "微软雅黑", "Times New Roman", "Symbol"}) {
    QString family = SubstituteFamily(QString::fromUtf8(face));
    EXPECT_TRUE(installed.contains(family)) << face << " -> " << family.toStdString();
    TGLBitmapFont font("F", QString::fromUtf8(face), TFontCharset::fcsDefault, ColorMake(0, 0, 0), -43);
    // QFontInfo tells the family Qt really uses, while the QFont itself would only repeat the one
    // asked for.
    EXPECT_EQ(QFontInfo(font.Font()).family(), family) << face;
    // A plain QFont of the face finds a substitute too.
    EXPECT_TRUE(installed.contains(QFontInfo(QFont(QString::fromUtf8(face))).family())) << face;
  }
}

TEST_F(FontsTest, MetricsArePositiveForChineseAndLatinText)
{
  for (const char* face : {"宋体", "黑体", "楷体", "Times New Roman"}) {
    TGLBitmapFont font("F", QString::fromUtf8(face), TFontCharset::fcsGB2312, ColorMake(0, 0, 0), -43, fsBold);
    for (const char* text : {"三维几何", "Vexlor", "A1"}) {
      EXPECT_GT(font.TextWidth(QString::fromUtf8(text)), 0) << face << " " << text;
    }
    // The height is passed as -43 but the line height comes back positive and no smaller than 43.
    EXPECT_GE(font.CharHeight(), 43) << face;
    EXPECT_GT(font.TextWidth(QString::fromUtf8("三维几何")), font.TextWidth(QString::fromUtf8("三维"))) << face;
  }
}

TEST_F(FontsTest, HorizontalSpacingIsAddedBetweenCharacters)
{
  TGLBitmapFont plain("F", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 0), -43);
  TGLBitmapFont tight("F", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 0), -43, 0, -10);
  // Spacing goes between characters and not after the last: four characters have three gaps, and 3
  // * 10 is 30. A single character has none, so its width does not change.
  EXPECT_EQ(plain.TextWidth("abcd") - tight.TextWidth("abcd"), 30);
  EXPECT_EQ(plain.TextWidth("a"), tight.TextWidth("a"));
  EXPECT_EQ(tight.TextWidth(""), 0);
  // Several lines: the widest counts, the height is one line each.
  EXPECT_EQ(plain.TextWidth("ab\nabcd"), plain.TextWidth("abcd"));
  EXPECT_EQ(plain.TextHeight("ab\nabcd"), 2 * plain.CharHeight());
}

TEST_F(FontsTest, MeasurementsFollowAChangeOfTheFont)
{
  TGLBitmapFont font("F", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 0), -43);
  // The two fresh fonts are never altered, so they give the right answers for comparison even if
  // the changed font returned an outdated measurement.
  const TGLBitmapFont fresh43("F", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 0), -43);
  const TGLBitmapFont fresh20("F", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 0), -20, fsBold);
  // Measuring before the first change gives the font a chance to keep results. Each later
  // assignment must make it measure anew.
  const int width = font.TextWidth("abcd"), height = font.CharHeight();
  EXPECT_EQ(font.TextWidth("abcd"), width);
  font.Height = -20;
  font.Style = fsBold;
  EXPECT_EQ(font.TextWidth("abcd"), fresh20.TextWidth("abcd"));
  EXPECT_EQ(font.CharHeight(), fresh20.CharHeight());
  EXPECT_LT(font.CharHeight(), height);
  font.Height = -43;
  font.Style = 0;
  font.HSpace = 5;
  // The font is back at its first height and style, so only the spacing differs: three gaps of 5
  // add 15.
  EXPECT_EQ(font.TextWidth("abcd"), width + 15);
  font.HSpace = 0;
  font.Charset = TFontCharset::fcsSymbol;  // other glyphs
  EXPECT_NE(font.TextWidth("abcd"), width);
  font.Charset = TFontCharset::fcsAnsi;
  // Returning to the first charset must also return to the first width, after the Symbol glyphs
  // were measured in between.
  EXPECT_EQ(font.TextWidth("abcd"), fresh43.TextWidth("abcd"));
  EXPECT_EQ(font.CharHeight(), height);
}

TEST_F(FontsTest, SymbolFontsShowLatinLettersAsGreek)
{
  EXPECT_EQ(SymbolToUnicode("p"), QString::fromUtf8("π"));
  // Letters follow the layout of the Symbol font: p, a, q and W become π, α, θ and Ω. Digits, the
  // slash and the space pass unchanged.
  EXPECT_EQ(SymbolToUnicode("3p/2 aqW"), QString::fromUtf8("3π/2 αθΩ"));
  TGLBitmapFont symbol("FontSymbol", "Symbol", TFontCharset::fcsSymbol, ColorMake(1, 1, 1), -43, fsItalic, -16);
  // GlyphText converts only for the Symbol charset, so the Roman font below leaves the same text
  // as it is.
  EXPECT_EQ(symbol.GlyphText("2p"), QString::fromUtf8("2π"));
  TGLBitmapFont roman("FontRoman", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 1), -43);
  EXPECT_EQ(roman.GlyphText("2p"), "2p");
}

TEST_F(FontsTest, TextBoxesFollowLayoutAndAlignment)
{
  TGLBitmapFont font("F", "Times New Roman", TFontCharset::fcsAnsi, ColorMake(0, 0, 0), -43);
  TGLHUDText text;
  // The text holds a pointer to the font, which is declared first and so outlives it.
  text.BitmapFont = &font;
  text.Text = "Label";
  text.Scale = {0.5f, 0.5f, 1};
  // The expected box is the font's own measurement times the scale of the text, here one half both
  // ways.
  const qreal w = font.TextWidth("Label") * 0.5, h = font.CharHeight() * 0.5;
  struct Case {
    TGLTextLayout Layout;
    TAlignment Alignment;
    qreal Left, Top;
  };
  // The point (100, 50) is the corner or middle that the layout and alignment name. For a box of
  // 40 by 20 the left edges would be 100, 60 and 80 and the tops 50, 30 and 40, since y grows
  // downwards here.
  for (Case c : {Case{TGLTextLayout::tlTop, TAlignment::taLeftJustify, 100, 50},
                 Case{TGLTextLayout::tlBottom, TAlignment::taRightJustify, 100 - w, 50 - h},
                 Case{TGLTextLayout::tlCenter, TAlignment::taCenter, 100 - w / 2, 50 - h / 2}}) {
    text.Layout = c.Layout;
    text.Alignment = c.Alignment;
    QRectF box = text.TextRectAt(QPointF(100, 50));
    EXPECT_NEAR(box.left(), c.Left, 1e-9);
    EXPECT_NEAR(box.top(), c.Top, 1e-9);
    EXPECT_NEAR(box.width(), w, 1e-9);
    EXPECT_NEAR(box.height(), h, 1e-9);
  }
  // With no characters there is no box, wherever the point is.
  text.Text.clear();
  EXPECT_TRUE(text.TextRectAt(QPointF(1, 2)).isEmpty());
}

}  // namespace
