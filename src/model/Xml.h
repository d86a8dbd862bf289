// The XML document model of stored documents: a thin layer over pugixml.
//
// Texts are QString here; a document is read from and written to code page 936 bytes.
// Attribute names and child element names are looked up without regard to the letter case of
// ASCII letters; element names of objects are compared exactly by the callers (Name()).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace pugi {
class xml_document;
struct xml_node_struct;
}

class TXmlDocument;

// A handle to one element of a TXmlDocument. Cheap to copy; a default-made handle is null and
// every operation on it does nothing and answers empty. A handle stays valid until its element
// is removed or its document is cleared, reloaded or destroyed.
class TXmlNode {
public:
  TXmlNode() = default;

  bool IsNull() const { return Node == nullptr; }
  explicit operator bool() const { return Node != nullptr; }
  bool operator==(const TXmlNode& other) const { return Node == other.Node; }

  QString Name() const;
  void SetName(const QString& name);

  // Attributes, in document order.
  int AttributeCount() const;
  QString AttributeName(int i) const;   // '' outside 0..AttributeCount()-1
  QString AttributeValue(int i) const;  // '' outside 0..AttributeCount()-1
  bool HasAttribute(const QString& name) const;
  // The value of the first attribute of that name, '' when there is none.
  QString AttributeByName(const QString& name) const;
  // Replaces the value of the first attribute of that name (keeping its place and spelling),
  // or appends a new attribute.
  void SetAttribute(const QString& name, const QString& value);
  // Appends an attribute unless one of that name exists already (then nothing changes).
  void AddAttribute(const QString& name, const QString& value);
  // Appends an attribute without looking for one of that name (reading finds the first).
  void AppendAttribute(const QString& name, const QString& value);
  // Removes the first attribute of that name; answers whether there was one.
  bool RemoveAttribute(const QString& name);

  // Child elements, in document order.
  int ChildCount() const;
  QList<TXmlNode> Children() const;
  TXmlNode FirstChild() const;
  TXmlNode NextSibling() const;
  TXmlNode Parent() const;  // null for the root element
  // The first child element of that name, null when there is none.
  TXmlNode FindChild(const QString& name) const;
  TXmlNode AddChild(const QString& name);
  void RemoveChild(TXmlNode child);
  // Removes every attribute, child element and text.
  void Clear();

  // The character data of the element ('' when it has none); SetText replaces it.
  QString Text() const;
  void SetText(const QString& text);

  // Levels below the root element: 0 for the root, 1 for its children, -1 for a null handle.
  int Depth() const;

private:
  friend class TXmlDocument;
  explicit TXmlNode(pugi::xml_node_struct* node) : Node(node) {}
  pugi::xml_node_struct* Node = nullptr;
};

enum class TXmlStatus {
  Ok,
  TooLarge,   // more than TXmlDocument::MaxInputBytes
  TooDeep,    // elements nested deeper than TXmlDocument::MaxDepth
  Malformed,  // not well-formed XML
  NoRoot,     // no root element
};

struct TXmlLoadResult {
  TXmlStatus Status = TXmlStatus::Ok;
  qint64 Offset = -1;  // byte offset of a parse error in the converted (UTF-8) text, -1 when unknown
  explicit operator bool() const { return Status == TXmlStatus::Ok; }
};

// A whole document: the declaration version "1.0" encoding "GB2312" and one root element.
class TXmlDocument {
public:
  static constexpr qint64 MaxInputBytes = qint64(256) * 1024 * 1024;
  static constexpr int MaxDepth = 256;

  TXmlDocument();
  ~TXmlDocument();
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Removes the root and everything below it.
  void Clear();
  // The root element, null when the document has none.
  TXmlNode Root() const;
  // Clears the document and gives it a new root element of that name.
  TXmlNode CreateRoot(const QString& name);

  // Replaces the content by the document read from code page 936 bytes. On failure the
  // document is left empty (no root) and the result tells why. Never throws.
  TXmlLoadResult LoadFromBytes(const QByteArray& bytes);

  // The document in the readable layout, as code page 936 bytes: the declaration, then every
  // element on its own line indented by two spaces per level, CR LF after every line; an element
  // without children and text is closed in its start tag, an element with text and no children
  // holds its text on the same line (with children, the first child follows the text on that
  // line). A character that code page 936 cannot hold is written as a
  // character reference in values and texts; in a name, each character that the code page or an
  // XML name cannot hold is written as "_".
  QByteArray SaveToBytes() const;

private:
  std::unique_ptr<pugi::xml_document> Doc;
};
