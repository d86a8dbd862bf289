// Bitmap fonts of texts: a face with its style and metrics taken from the installed substitute.
//
// Faces name the fonts documents and captions use (宋体, 黑体, 楷体, 微软雅黑, Times New Roman, Symbol);
// InstallFontSubstitutes maps them to fonts this system has. A Symbol font shows Latin letters
// as Greek ones (p is π): GlyphText gives the characters actually drawn.
#pragma once

#include "scene/Materials.h"
#include "scene/VectorGeometry.h"

#include <QFont>
#include <QHash>
#include <QString>

enum class TFontCharset { fcsDefault, fcsAnsi, fcsGB2312, fcsSymbol };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

class TGLBitmapFont {
public:
  // Height as the font's own convention: negative is the character height in pixels without
  // internal leading (-43 is a 43-pixel font).
  TGLBitmapFont(const QString& name, const QString& face, TFontCharset charset, const TVector4f& color,
                int height, unsigned style = 0, int hSpace = 0,
                TTextureFilter magFilter = TTextureFilter::tfLinear);

  QString Name;  // the font's own name, e.g. "FontRoman"
  QString FaceName;
  TFontCharset Charset;
  TVector4f Color;
  int Height;
  unsigned Style;
  int HSpace;  // pixels added between two characters (negative: tighter)
  TTextureFilter MagFilter;

  // The Qt font that draws it (the face's substitute, pixel size |Height|, the style).
  QFont Font() const;
  // The characters drawn for text (the Symbol mapping for a Symbol font).
  QString GlyphText(const QString& text) const;
  // Width in pixels of the text at scale 1: the advances of its characters plus HSpace between
  // two characters. The widest line counts for a text of several lines.
  int TextWidth(const QString& text) const;
  // Height in pixels of one line.
  int CharHeight() const;
  // Height in pixels of the text (its lines one below the other).
  int TextHeight(const QString& text) const;

private:
  // Measurements made so far (picking and layout ask for the same texts again and again), kept
  // while the fields that decide them stay as they were.
  struct TMetrics {
    QString Face;
    int Height = 0;
    unsigned Style = 0;
    int HSpace = 0;
    TFontCharset Charset = TFontCharset::fcsDefault;
    int CharHeight = -1;
    QHash<QString, int> Widths;
  };
  TMetrics& CurrentMetrics() const;
  mutable TMetrics Metrics;
};

// Makes the faces above resolve to installed fonts (QFont::insertSubstitutions). Safe to call
// more than once; needs a QGuiApplication.
void InstallFontSubstitutes();
// The installed family that draws face (face itself when it has no substitute).
QString SubstituteFamily(const QString& face);
// Latin letters to the Greek letters of the Symbol layout (a α, b β, p π, ...); other
// characters unchanged.
QString SymbolToUnicode(const QString& text);
