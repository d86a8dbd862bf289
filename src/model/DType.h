// Style values of the model and their stored texts in documents, the table of default key
// values, and the error that stops the reading of a document.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

class TPage;
class TShapeObj;

// A colour as documents store it: $00BBGGRR, written as the signed decimal of its 32-bit value.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;

// Line styles (one byte; other values may come from documents and are kept).
enum TPenStyle : std::uint8_t { psSolid = 0, psDash = 1, psDot = 2 };
// Fill styles (one byte).
enum TBrushStyle : std::uint8_t { bsFilled = 0, bsNone = 1, bsHatched = 5, bsGrid = 7 };

// Thrown by the readers when a key that must hold a whole number does not (ReadInteger,
// ReadIntDef, ReadRef, the parts of a reference list). The document loader catches it: the load
// stops at that object, the objects made so far stay in the page, and the caller is told.
class EDocumentError : public std::runtime_error {
public:
  EDocumentError(const QString& Key, const QString& Value);
  QString Key;    // the attribute or child element name
  QString Value;  // the text that is not a whole number
};

// Converter between booleans and styles and their stored texts; owned by the page.
class TDType {
public:
  explicit TDType(TPage* Owner) : Page(Owner) {}

  TPage* Page;
  QString LastDefault;  // the text of the last default looked up

  // "是" / "否".
  static QString BoolToText(bool B);
  // "false" or "否" is false, any other non-empty text true, an empty text Default.
  static bool TextToBool(const QString& S, bool Default);
  // "psSolid" / "psDash" / "psDot"; any other style "实线".
  static QString PenStyleToText(TPenStyle Style);
  // "虚线" or "psDot" dot, "psDash" dash, anything else solid.
  static TPenStyle TextToPenStyle(const QString& S);
  // "无填充" / "斜线" / "网格"; any other style "充满".
  static QString BrushStyleToText(TBrushStyle Style);
  // "网格" grid, "斜线" hatched, "无填充" none, anything else filled.
  static TBrushStyle TextToBrushStyle(const QString& S);

  // The default text of a key (exact names; Obj decides only "BrushColor"); '' for a key
  // without one. Kept in LastDefault.
  QString GetDefault(const QString& Name, const TShapeObj* Obj);
};
