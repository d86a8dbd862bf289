/*
 * Draws characters into atlas pages on demand and turns texts into lists of textured quads. Layout
 * returns a stored layout while its key matches; otherwise MakeLayout finds the atlas, has Glyph
 * render what is new, and asks PageTexture to upload the pages that changed. Layouts hold texture
 * names and page coordinates, which stay valid because a glyph never moves and a page keeps its
 * texture. EndFrame drops layouts that have gone unused, while atlases last as long as the cache.
 */
#include "scene/gl/GlyphCache.h"

#include "scene/gl/GpuCaches.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

TGlyphAtlas::TGlyphAtlas(TGLFunctions& gl, const QFont& font, TTextureFilter magFilter)
    : GL(gl), Font(font), MagFilter(magFilter)
{
  // Measures are in font pixels, before any scale of a text. A height of 20 gives a padding of 5 +
  // 1 = 6 on each side.
  const QFontMetricsF metrics(Font);
  Ascent = float(metrics.ascent());
  LineHeight = float(metrics.height());
  // Room for italic overhang and antialiasing round the advance box.
  Padding = int(std::ceil(metrics.height() * 0.25)) + 1;
}

TGlyphAtlas::~TGlyphAtlas()
{
  for (const auto& page : Pages)
    if (page->Texture)
      GL.glDeleteTextures(1, &page->Texture);
}

// Glyphs that draw nothing are stored too, so they are not tried again. Map nodes do not move, so
// the reference outlasts later additions.
const TGlyph& TGlyphAtlas::Glyph(char32_t character)
{
  auto it = Glyphs.find(character);
  if (it == Glyphs.end())
    it = Glyphs.emplace(character, Render(character)).first;
  return it->second;
}

TGlyph TGlyphAtlas::Render(char32_t character)
{
  const QString text = QString::fromUcs4(&character, 1);
  TGlyph glyph;
  glyph.Advance = float(QFontMetricsF(Font).horizontalAdvance(text));
  // The advance is already set, so a blank still moves the pen. The same holds for the other early
  // returns below.
  if (text.trimmed().isEmpty())
    return glyph;
  const int width = int(std::ceil(glyph.Advance)) + 2 * Padding;
  const int height = int(std::ceil(LineHeight)) + 2 * Padding;
  if (width > PageSize || height > PageSize)
    return glyph;

  QImage cell(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds arbitrary bytes, and the search for ink below would take them for coverage.
  cell.fill(Qt::transparent);
  {
    QPainter painter(&cell);
    painter.setFont(Font);
    painter.setPen(Qt::white);
    // drawText places the baseline, so adding Ascent puts the top of the line at row Padding.
    painter.drawText(QPointF(Padding, Padding + Ascent), text);
  }

  // The inked part with a pixel round it for the filtering.
  int left = width, right = -1, top = height, bottom = -1;
  for (int row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(cell.constScanLine(row));
    for (int column = 0; column < width; ++column)
      if (qAlpha(line[column])) {
        left = std::min(left, column), right = std::max(right, column);
        top = std::min(top, row), bottom = std::max(bottom, row);
      }
  }
  if (right < 0)
    return glyph;
  // QRect takes both corners as inside: ink in columns 8 to 12 becomes 7 to 13, a width of 7. The
  // intersection keeps the added pixel within the cell.
  const QRect ink = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1) & cell.rect();
  cell = cell.copy(ink);
  const int inkWidth = ink.width(), inkHeight = ink.height();

  // Shelf packing: glyphs side by side in rows, a new row when the row is full, a new page when
  // the page is.
  auto newPage = [this] {
    Pages.push_back(std::make_unique<TPage>());
    Pages.back()->Alpha.assign(std::size_t(PageSize) * PageSize, 0);
    return Pages.back().get();
  };
  TPage* page = Pages.empty() ? newPage() : Pages.back().get();
  // At ShelfX 1000 a glyph 30 wide would end at 1030, beyond 1024, so a new row starts below the
  // tallest glyph of this one.
  if (page->ShelfX + inkWidth > PageSize) {
    page->ShelfY += page->ShelfHeight;
    page->ShelfX = 0;
    page->ShelfHeight = 0;
  }
  // Tested after the change of row, which may have moved ShelfY. A fresh page has room for any
  // glyph that gets here, since larger cells returned early.
  if (page->ShelfY + inkHeight > PageSize)
    page = newPage();
  const int x = page->ShelfX, y = page->ShelfY;
  for (int row = 0; row < inkHeight; ++row) {
    const auto* source = reinterpret_cast<const QRgb*>(cell.constScanLine(row));
    unsigned char* target = &page->Alpha[std::size_t(y + row) * PageSize + x];
    for (int column = 0; column < inkWidth; ++column)
      target[column] = static_cast<unsigned char>(qAlpha(source[column]));
  }
  page->ShelfX += inkWidth;
  page->ShelfHeight = std::max(page->ShelfHeight, inkHeight);
  page->Dirty = true;

  glyph.Page = int(Pages.size()) - 1;
  // Taking the padding off makes the quad relative to the pen and the top of the line; ink that
  // hangs over to the left gets a negative left edge.
  glyph.Quad = QRectF(ink.left() - Padding, ink.top() - Padding, inkWidth, inkHeight);
  glyph.Uv = QRectF(double(x) / PageSize, double(y) / PageSize, double(inkWidth) / PageSize,
                    double(inkHeight) / PageSize);
  return glyph;
}

// Needs an index of a glyph that draws: at() throws for the -1 of an empty one.
unsigned TGlyphAtlas::PageTexture(int index)
{
  TPage& page = *Pages.at(index);
  if (!page.Dirty)
    return page.Texture;
  // The texture is made at the first request, so a page nobody asked for has none, which the
  // destructor allows for.
  if (!page.Texture) {
    GL.glGenTextures(1, &page.Texture);
    GL.glBindTexture(GL_TEXTURE_2D, page.Texture);
    GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, MagFilter == TTextureFilter::tfNearest ? GL_NEAREST : GL_LINEAR);
    GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    GL.glBindTexture(GL_TEXTURE_2D, page.Texture);
  }
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The whole page is sent again under the same name, so quads laid out earlier keep working.
  GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, PageSize, PageSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, page.Alpha.data());
  GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GL.glBindTexture(GL_TEXTURE_2D, 0);
  page.Dirty = false;
  return page.Texture;
}

TGlyphCache::TFontLook TGlyphCache::LookOf(const TGLBitmapFont& font)
{
  return {font.FaceName, font.Height, font.Style, font.MagFilter, font.HSpace, font.Charset};
}

TGlyphAtlas& TGlyphCache::Atlas(const TGLBitmapFont& font)
{
  const TFontLook look = LookOf(font);
  auto known = ByFont.find(&font);
  // The address alone is not enough: the font behind it may have changed its look since. The atlas
  // pointer stays good because entries of Atlases are never removed.
  if (known != ByFont.end() && known->second.first == look)
    return *known->second.second;
  const QFont qtFont = font.Font();
  std::unique_ptr<TGlyphAtlas>& atlas = Atlases[{qtFont.key(), font.MagFilter}];
  if (!atlas)
    atlas = std::make_unique<TGlyphAtlas>(GL, qtFont, font.MagFilter);
  ByFont[&font] = {look, atlas.get()};
  return *atlas;
}

// The text must have a font, as it is dereferenced for the key. The reference holds until this
// text is laid out anew or EndFrame drops it.
const TTextLayout& TGlyphCache::Layout(const TGLTextBase& text, qreal scaleX, qreal scaleY)
{
  TLayoutKey key{text.Text, text.BitmapFont, LookOf(*text.BitmapFont), text.Layout, text.Alignment, scaleX, scaleY};
  TLayoutEntry& entry = Layouts[text.SerialId()];
  // A new entry has LastUsed 0, and Frame starts at 1, so 0 marks a layout not yet made.
  if (entry.LastUsed == 0 || !(entry.Key == key)) {
    entry.Key = std::move(key);
    entry.Layout = MakeLayout(text, scaleX, scaleY);
  }
  entry.LastUsed = Frame;
  return entry.Layout;
}

TTextLayout TGlyphCache::MakeLayout(const TGLTextBase& text, qreal scaleX, qreal scaleY)
{
  TTextLayout layout;
  layout.Box = text.TextRectAt(QPointF(0, 0), scaleX, scaleY);
  const TGLBitmapFont& font = *text.BitmapFont;
  TGlyphAtlas& atlas = Atlas(font);
  const QStringList lines = text.Text.split(QLatin1Char('\n'));
  // split gives at least one line, even for an empty text, so this never divides by zero. A box 60
  // high with 3 lines gives 20 each.
  const qreal lineHeight = layout.Box.height() / lines.size();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QList<uint> characters = font.GlyphText(lines[i]).toUcs4();
    qreal width = 0;
    // This pass also renders the line's new glyphs, so that the pass below uploads a page once for
    // the line rather than after each glyph.
    for (uint c : characters)
      width += atlas.Glyph(c).Advance + font.HSpace;
    // Spacing goes between characters, so the last one's is taken off: advances 10 and 12, spacing
    // 2 and scale 1.5 give (26 - 2) * 1.5 = 36.
    width = characters.isEmpty() ? 0 : (width - font.HSpace) * scaleX;
    qreal pen = layout.Box.left();
    if (text.Alignment == TAlignment::taRightJustify)
      pen = layout.Box.right() - width;
    else if (text.Alignment == TAlignment::taCenter)
      pen = layout.Box.center().x() - width / 2;
    const qreal top = layout.Box.top() + i * lineHeight;
    for (uint c : characters) {
      const TGlyph& glyph = atlas.Glyph(c);
      if (glyph.Page >= 0)
        layout.Quads.push_back({QRectF(pen + glyph.Quad.left() * scaleX, top + glyph.Quad.top() * scaleY,
                                       glyph.Quad.width() * scaleX, glyph.Quad.height() * scaleY),
                                glyph.Uv, atlas.PageTexture(glyph.Page)});
      pen += (glyph.Advance + font.HSpace) * scaleX;
    }
  }
  return layout;
}

void TGlyphCache::EndFrame()
{
  // Frame is unsigned, so in the first frames the subtraction would wrap to a huge number and drop
  // every layout; 0 keeps them all.
  const unsigned keepSince = ++Frame > CacheKeepFrames ? Frame - CacheKeepFrames : 0;
  for (auto it = Layouts.begin(); it != Layouts.end();)
    it = it->second.LastUsed < keepSince ? Layouts.erase(it) : std::next(it);
}
