// Glyph textures of the bitmap fonts: each character is drawn once with the font's Qt font in
// white into an atlas page (its coverage as alpha) when a text first needs it; texts are quads
// of these glyphs, tinted by the text's colour. Only the inked part of a glyph is kept, so the
// quads cover little more than the ink.
#pragma once

#include "scene/Fonts.h"
#include "scene/Texts.h"
#include "scene/gl/RenderContext.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct TGlyph {
  int Page = -1;  // -1: nothing to draw (a space, or a glyph too large for a page)
  QRectF Quad;    // in font pixels, relative to the pen at the top of the line (y downwards)
  QRectF Uv;      // in the page texture; Uv.top() is the glyph's top row
  float Advance = 0;
};

class TGlyphAtlas {
public:
  TGlyphAtlas(TGLFunctions& gl, const QFont& font, TTextureFilter magFilter);
  ~TGlyphAtlas();  // needs the context current
  TGlyphAtlas(const TGlyphAtlas&) = delete;
  TGlyphAtlas& operator=(const TGlyphAtlas&) = delete;

  const TGlyph& Glyph(char32_t character);
  // The texture of a page, with the glyphs added since its last upload.
  unsigned PageTexture(int page);

  static constexpr int PageSize = 1024;

private:
  struct TPage {
    std::vector<unsigned char> Alpha;  // PageSize x PageSize, top row first
    unsigned Texture = 0;
    bool Dirty = true;
    int ShelfX = 0, ShelfY = 0, ShelfHeight = 0;
  };
  TGlyph Render(char32_t character);

  TGLFunctions& GL;
  QFont Font;
  TTextureFilter MagFilter;
  float Ascent = 0;
  float LineHeight = 0;
  int Padding = 0;
  std::vector<std::unique_ptr<TPage>> Pages;
  std::map<char32_t, TGlyph> Glyphs;
};

// The glyph quads of a text filling its box (TextRectAt), its anchor at (0, 0) (window pixel
// axes): the lines one below the other, each placed by the alignment, the glyphs at their
// advances plus the font's spacing, all at the text's scale.
struct TTextLayout {
  struct TQuad {
    QRectF Quad;
    QRectF Uv;
    unsigned Texture;
  };
  QRectF Box;
  std::vector<TQuad> Quads;
};

class TGlyphCache {
public:
  explicit TGlyphCache(TGLFunctions& gl) : GL(gl) {}
  // The atlas of the font (fonts that draw alike share one).
  TGlyphAtlas& Atlas(const TGLBitmapFont& font);
  // The layout of a text (with a font) at the scale, kept while the text, its font and its
  // placement stay the same.
  const TTextLayout& Layout(const TGLTextBase& text, qreal scaleX, qreal scaleY);
  void EndFrame();

private:
  // What decides how a font draws and spaces; a font is looked up by these before its Qt font
  // is made.
  struct TFontLook {
    QString Face;
    int Height;
    unsigned Style;
    TTextureFilter MagFilter;
    int HSpace;
    TFontCharset Charset;
    bool operator==(const TFontLook&) const = default;
  };
  static TFontLook LookOf(const TGLBitmapFont& font);
  struct TLayoutKey {
    QString Text;
    const TGLBitmapFont* Font;
    TFontLook Look;
    TGLTextLayout Placement;
    TAlignment Alignment;
    qreal ScaleX, ScaleY;
    bool operator==(const TLayoutKey&) const = default;
  };
  struct TLayoutEntry {
    TLayoutKey Key;
    TTextLayout Layout;
    unsigned LastUsed = 0;
  };
  TTextLayout MakeLayout(const TGLTextBase& text, qreal scaleX, qreal scaleY);

  TGLFunctions& GL;
  std::map<std::pair<QString, TTextureFilter>, std::unique_ptr<TGlyphAtlas>> Atlases;
  std::map<const TGLBitmapFont*, std::pair<TFontLook, TGlyphAtlas*>> ByFont;
  std::unordered_map<std::uint64_t, TLayoutEntry> Layouts;  // by node
  unsigned Frame = 1;
};
