/*
 * Resolves font faces to installed families and measures text with them. TextWidth and CharHeight
 * measure with the QFont that Font builds, whose family comes from SubstituteFamily, and TextWidth
 * passes its text through GlyphText so that the characters drawn are the ones measured.
 * CurrentMetrics guards the kept measurements and drops them when a deciding field has changed.
 * Both these and the chosen families are filled on demand, so even const calls write to shared
 * state.
 */
#include "scene/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

// Installed families for each face, the preferred first.
const QHash<QString, QStringList>& SubstituteTable()
{
  static const QHash<QString, QStringList> table = {
      {QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")}},
      {QStringLiteral("楷体"), {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN")}},
      {QStringLiteral("黑体"), {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")}},
      {QStringLiteral("微软雅黑"), {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")}},
      {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
      // Symbol text is mapped to Greek letters first, so any serif face with Greek letters serves.
      {QStringLiteral("Symbol"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
  };
  return table;
}

}  // namespace

void InstallFontSubstitutes()
{
  const auto& table = SubstituteTable();
  for (auto it = table.begin(); it != table.end(); ++it) {
    // Substitutes already registered stay in front, and a repeated call finds its families present
    // and adds none twice.
    QStringList present = QFont::substitutes(it.key());
    for (const QString& family : it.value())
      if (!present.contains(family))
        present.append(family);
    QFont::removeSubstitutions(it.key());
    QFont::insertSubstitutions(it.key(), present);
  }
}

QString SubstituteFamily(const QString& face)
{
  const auto& table = SubstituteTable();
  auto it = table.find(face);
  if (it == table.end())
    return face;
  // Asking the font database is slow and texts are measured on every pick: the answer for a face
  // is kept for the program's run.
  static QHash<QString, QString> chosen;
  auto known = chosen.constFind(face);
  if (known != chosen.constEnd())
    return *known;
  const QStringList installed = QFontDatabase::families();
  // If no candidate is installed, the first one is still the answer, so a face in the table never
  // gives an empty name.
  QString family = it.value().first();
  for (const QString& candidate : it.value())
    if (installed.contains(candidate)) {
      family = candidate;
      break;
    }
  // Kept even when nothing matched, so fonts added after the first lookup of a face do not change
  // its answer.
  chosen.insert(face, family);
  return family;
}

QString SymbolToUnicode(const QString& text)
{
  // The letters of the Symbol layout, A..Z then a..z.
  static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
  // Indexed by distance from the first letter: 'p' - 'a' is 15, which is π. Both tables need
  // exactly 26 one-unit characters in this order.
  static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
  QString result = text;
  for (QChar& c : result) {
    char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
      c = QChar(upper[u - 'A']);
    else if (u >= 'a' && u <= 'z')
      c = QChar(lower[u - 'a']);
  }
  return result;
}

TGLBitmapFont::TGLBitmapFont(const QString& name, const QString& face, TFontCharset charset,
                             const TVector4f& color, int height, unsigned style, int hSpace,
                             TTextureFilter magFilter)
    : Name(name), FaceName(face), Charset(charset), Color(color), Height(height), Style(style),
      HSpace(hSpace), MagFilter(magFilter)
{
}

QFont TGLBitmapFont::Font() const
{
  QFont font(SubstituteFamily(FaceName));
  // Qt needs a pixel size above zero: -43 gives 43, and 0 gives 1.
  font.setPixelSize(std::max(1, std::abs(Height)));
  font.setBold(Style & fsBold);
  font.setItalic(Style & fsItalic);
  font.setUnderline(Style & fsUnderline);
  return font;
}

QString TGLBitmapFont::GlyphText(const QString& text) const
{
  return Charset == TFontCharset::fcsSymbol ? SymbolToUnicode(text) : text;
}

TGLBitmapFont::TMetrics& TGLBitmapFont::CurrentMetrics() const
{
  // The fields are public and can change unannounced, so each call compares them. Name, Color and
  // MagFilter do not affect a measurement and are left out.
  if (Metrics.Face != FaceName || Metrics.Height != Height || Metrics.Style != Style || Metrics.HSpace != HSpace
      || Metrics.Charset != Charset) {
    Metrics = TMetrics();
    Metrics.Face = FaceName;
    Metrics.Height = Height;
    Metrics.Style = Style;
    Metrics.HSpace = HSpace;
    Metrics.Charset = Charset;
  }
  return Metrics;
}

int TGLBitmapFont::TextWidth(const QString& text) const
{
  // The key is the raw text, before Symbol mapping; that works because a change of Charset empties
  // the table.
  TMetrics& known = CurrentMetrics();
  if (const auto it = known.Widths.constFind(text); it != known.Widths.cend())
    return *it;
  const QFontMetrics metrics(Font());
  int widest = 0;
  for (const QString& line : GlyphText(text).split(QLatin1Char('\n'))) {
    if (line.isEmpty())
      continue;
    // Three characters with HSpace -2 give their advances minus 4. An empty line is skipped above,
    // as its size - 1 would count HSpace backwards.
    int width = metrics.horizontalAdvance(line) + HSpace * static_cast<int>(line.size() - 1);
    widest = std::max(widest, width);
  }
  constexpr qsizetype MaxKept = 4096;  // texts that change as they are dragged come and go
  if (known.Widths.size() >= MaxKept)
    known.Widths.clear();
  known.Widths.insert(text, widest);
  return widest;
}

int TGLBitmapFont::CharHeight() const
{
  TMetrics& known = CurrentMetrics();
  // -1 marks a height not measured yet.
  if (known.CharHeight < 0)
    known.CharHeight = QFontMetrics(Font()).height();
  return known.CharHeight;
}

int TGLBitmapFont::TextHeight(const QString& text) const
{
  // Line breaks plus one: an empty text is one line high, and a trailing break adds a line.
  return CharHeight() * static_cast<int>(text.count(QLatin1Char('\n')) + 1);
}
