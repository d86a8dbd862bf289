/*
 * Moves documents between code page 936 bytes and a pugixml tree, and lets callers edit that tree
 * through light element handles. Loading decodes the bytes to UTF-8, parses them, then checks root
 * count and nesting before the tree is kept; a failure empties the document. Saving walks the tree
 * into UTF-8 text and encodes that, with a second, checking walk only if the first result does not
 * survive the round trip. Handles hold a bare pugixml node pointer, so the document owns all
 * storage. Non-element nodes are skipped when stepping between children, and text is handled per
 * element as one joined string.
 */
#include "model/Xml.h"

#include "model/NumText.h"

#include <pugixml.hpp>

#include <QHash>

namespace {

// Rebuilds the pugixml handle from the stored pointer; neither owns the node, so this costs
// nothing and internal_object() gives the same pointer back.
pugi::xml_node Wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

bool IsElement(const pugi::xml_node& n) { return n.type() == pugi::node_element; }
bool IsCharData(const pugi::xml_node& n) {
  return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// The character data of an element, all its text parts joined.
QByteArray CharData(const pugi::xml_node& n) {
  QByteArray text;
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (IsCharData(c)) text += c.value();
  return text;
}

// Folds by byte value and not by locale, so the bytes of multi-byte UTF-8 characters pass through
// untouched.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// ASCII letters compared without regard to case, every other byte exactly.
bool SameName(const char* a, const QByteArray& b) {
  const char* p = b.constData();
  for (qsizetype i = 0; i < b.size(); ++i, ++a) {
    // The zero test stops a shorter name from being read past its end: "Wid" against "Width" fails
    // here, while "Width" against "Wid" fails at the final check.
    if (*a == 0 || FoldAscii(*a) != FoldAscii(p[i])) return false;
  }
  return *a == 0;
}

pugi::xml_attribute FindAttribute(const pugi::xml_node& n, const QString& name) {
  const QByteArray key = name.toUtf8();
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    if (SameName(a.name(), key)) return a;
  return {};
}

QString FromUtf8(const char* s) { return QString::fromUtf8(s); }

// --- writing ---------------------------------------------------------------------------

// Answers whether code page 936 holds the character; memoised per character.
class TCp936Coverage {
public:
  bool Holds(char32_t c) {
    if (c < 0x80) return true;
    auto it = Known.constFind(c);
    if (it != Known.constEnd()) return *it;
    const QString s = QString::fromUcs4(&c, 1);
    // Tests by round trip: a character that the code page cannot hold does not come back as
    // itself, whatever was put in its place.
    const bool ok = FromCP936(ToCP936(s)) == s;
    Known.insert(c, ok);
    return ok;
  }

private:
  QHash<char32_t, bool> Known;
};

// Builds the text as UTF-8 in Out. With a null Coverage every character passes as it is; with one,
// characters the code page lacks are replaced while writing. Out and Inline carry over between
// calls, so an instance serves one Write.
class TWriter {
public:
  explicit TWriter(TCp936Coverage* coverage) : Coverage(coverage) {}

  QByteArray Write(const pugi::xml_node& root) {
    Out.reserve(1 << 16);
    Out += "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
    if (!root) return Out;
    // Iterative walk: enter an element, then its first child element, else its next sibling,
    // else close parents until one has a next sibling.
    pugi::xml_node n = root;
    int depth = 0;
    while (true) {
      const pugi::xml_node child = FirstElement(n);
      // A leaf is complete after Open; any other element gets its end tag from Close once the walk
      // climbs back to it.
      Open(n, depth, !child);
      if (child) {
        n = child;
        ++depth;
        continue;
      }
      while (true) {
        // Testing for the root before looking for a sibling keeps the walk inside this element; a
        // root without child elements ends here.
        if (n == root) return Out;
        const pugi::xml_node next = NextElement(n);
        if (next) {
          n = next;
          break;
        }
        n = n.parent();
        // Depth drops before Close so that the end tag lines up with its start tag: children of
        // the root are written at depth 1 and the root's end tag at 0.
        --depth;
        Close(n, depth);
        if (n == root) return Out;
      }
    }
  }

private:
  static pugi::xml_node FirstElement(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (IsElement(c)) return c;
    return {};
  }
  static pugi::xml_node NextElement(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.next_sibling(); c; c = c.next_sibling())
      if (IsElement(c)) return c;
    return {};
  }

  void Indent(int depth) { Out.append(2 * depth, ' '); }

  void Open(const pugi::xml_node& n, int depth, bool leaf) {
    // Inline is set when the parent has just written text. Indenting here would add spaces to that
    // text, so <a>hi<b/> stays on one line. The flag covers the first child only.
    if (!Inline) Indent(depth);
    Inline = false;
    Out += '<';
    Name(n.name());
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      Out += ' ';
      Name(a.name());
      Out += "=\"";
      Escape(a.value(), true);
      Out += '"';
    }
    // Text parts standing between or after child elements are joined as well, so they all come out
    // ahead of the first child, in the same order as Text() answers them.
    const QByteArray text = CharData(n);
    if (leaf && text.isEmpty()) {
      Out += "/>\r\n";
      return;
    }
    Out += '>';
    Escape(text.constData(), false);
    if (leaf) {
      Out += "</";
      Name(n.name());
      Out += ">\r\n";
    } else if (text.isEmpty()) {
      Out += "\r\n";
    } else {
      Inline = true;  // the first child follows the text directly, so the text reads back as it was
    }
  }

  void Close(const pugi::xml_node& n, int depth) {
    Indent(depth);
    Out += "</";
    Name(n.name());
    Out += ">\r\n";
  }

  void CharRef(uint c) {
    Out += "&#";
    Out += QByteArray::number(c);
    Out += ';';
  }

  // The length of the UTF-8 sequence that starts at P, stopping at a broken one.
  static int SequenceLength(const char* p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // The lead byte tells how many continuation bytes to expect, for example 2 for 0xE4. The loop
    // below takes only bytes of the form 10xxxxxx, so the terminating zero ends it and a cut-off
    // sequence is never read past the end of the string.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    int n = 1;
    while (extra-- > 0 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
    return n;
  }

  // Answers whether the code page holds the character of the sequence (always, while the
  // writer does not check).
  bool Holds(const char* p, int n, uint* code) {
    const QList<uint> ucs = QString::fromUtf8(p, n).toUcs4();
    *code = ucs.isEmpty() ? 0xFFFD : ucs[0];
    return !Coverage || (ucs.size() == 1 && Coverage->Holds(char32_t(ucs[0])));
  }

  // An element or attribute name; a character that a name cannot hold is written as "_", so
  // that the text always reads back.
  void Name(const char* s) {
    // An empty name would give a tag that cannot be parsed, so it becomes "_".
    if (!*s) Out += '_';
    for (const char* p = s; *p;) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c < 0x80) {
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
        const bool inner = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // Digits, "-" and "." are allowed except in first place: "1a b" is written as "_a_".
        Out += (start || (inner && p != s)) ? char(c) : '_';
        ++p;
        continue;
      }
      const int n = SequenceLength(p);
      uint code = 0;
      if (Holds(p, n, &code))
        Out.append(p, n);
      else
        Out += '_';
      p += n;
    }
  }

  // Attribute values keep tabs and line breaks as character references, so that they read back
  // unchanged; texts keep them as they are.
  void Escape(const char* s, bool attribute) {
    for (const char* p = s; *p; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      // Within the switch, continue goes on to the next character, while break falls to the
      // general handling below. A quote in a text therefore goes out as it is, since only
      // attribute values are delimited by quotes.
      switch (c) {
        case '&': Out += "&amp;"; continue;
        case '<': Out += "&lt;"; continue;
        case '>': Out += "&gt;"; continue;
        case '"':
          if (attribute) {
            Out += "&quot;";
            continue;
          }
          break;
        case '\t':
        case '\n':
        case '\r':
          if (attribute) {
            CharRef(c);
            continue;
          }
          Out += char(c);
          continue;
        default: break;
      }
      if (c < 0x20) {
        CharRef(c);
      } else if (c >= 0x80 && Coverage) {
        // A character the code page lacks becomes a reference.
        const int n = SequenceLength(p);
        uint code = 0;
        if (Holds(p, n, &code))
          Out.append(p, n);
        else
          CharRef(code);
        // The loop adds the last step itself, so the whole sequence is passed and not one byte
        // more.
        p += n - 1;
      } else {
        Out += char(c);
      }
    }
  }

  TCp936Coverage* Coverage;
  QByteArray Out;
  bool Inline = false;
};

// Whitespace-only text is kept only when it is the sole content of its element: <a> </a> keeps its
// space, while the indentation and line breaks between elements vanish on reading.
// parse_wconv_attribute turns raw tabs and line breaks in attribute values into spaces, which is
// why Escape writes them as references. Comments, processing instructions and the declaration are
// not kept in the tree.
constexpr unsigned ParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                  pugi::parse_ws_pcdata_single;

}  // namespace

// --- TXmlNode ------------------------------------------------------------------------------

QString TXmlNode::Name() const { return Node ? FromUtf8(Wrap(Node).name()) : QString(); }

void TXmlNode::SetName(const QString& name) {
  if (Node) Wrap(Node).set_name(name.toUtf8().constData());
}

int TXmlNode::AttributeCount() const {
  if (!Node) return 0;
  int count = 0;
  // Attributes are a linked list, so counting and access by index both walk it from the start.
  for (pugi::xml_attribute a = Wrap(Node).first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

static pugi::xml_attribute AttributeAt(pugi::xml_node_struct* node, int i) {
  // A negative index must be refused here, because the loop below would not run and would answer
  // the first attribute.
  if (!node || i < 0) return {};
  pugi::xml_attribute a = Wrap(node).first_attribute();
  while (a && i-- > 0) a = a.next_attribute();
  return a;
}

QString TXmlNode::AttributeName(int i) const {
  const pugi::xml_attribute a = AttributeAt(Node, i);
  return a ? FromUtf8(a.name()) : QString();
}

QString TXmlNode::AttributeValue(int i) const {
  const pugi::xml_attribute a = AttributeAt(Node, i);
  return a ? FromUtf8(a.value()) : QString();
}

bool TXmlNode::HasAttribute(const QString& name) const {
  return Node && FindAttribute(Wrap(Node), name);
}

QString TXmlNode::AttributeByName(const QString& name) const {
  if (!Node) return {};
  const pugi::xml_attribute a = FindAttribute(Wrap(Node), name);
  return a ? FromUtf8(a.value()) : QString();
}

void TXmlNode::SetAttribute(const QString& name, const QString& value) {
  if (!Node) return;
  pugi::xml_node n = Wrap(Node);
  pugi::xml_attribute a = FindAttribute(n, name);
  // A new attribute takes the spelling of the caller; an existing one is found without regard to
  // case and keeps its own.
  if (!a) a = n.append_attribute(name.toUtf8().constData());
  a.set_value(value.toUtf8().constData());
}

void TXmlNode::AddAttribute(const QString& name, const QString& value) {
  if (!Node) return;
  pugi::xml_node n = Wrap(Node);
  if (FindAttribute(n, name)) return;
  n.append_attribute(name.toUtf8().constData()).set_value(value.toUtf8().constData());
}

void TXmlNode::AppendAttribute(const QString& name, const QString& value) {
  if (Node) Wrap(Node).append_attribute(name.toUtf8().constData()).set_value(value.toUtf8().constData());
}

bool TXmlNode::RemoveAttribute(const QString& name) {
  if (!Node) return false;
  pugi::xml_node n = Wrap(Node);
  const pugi::xml_attribute a = FindAttribute(n, name);
  return a && n.remove_attribute(a);
}

int TXmlNode::ChildCount() const {
  int count = 0;
  for (TXmlNode c = FirstChild(); c; c = c.NextSibling()) ++count;
  return count;
}

QList<TXmlNode> TXmlNode::Children() const {
  QList<TXmlNode> list;
  // The list is a snapshot of handles: children added later are missing from it, and the handle of
  // a removed child is no longer valid.
  for (TXmlNode c = FirstChild(); c; c = c.NextSibling()) list.append(c);
  return list;
}

TXmlNode TXmlNode::FirstChild() const {
  if (!Node) return {};
  for (pugi::xml_node c = Wrap(Node).first_child(); c; c = c.next_sibling())
    if (IsElement(c)) return TXmlNode(c.internal_object());
  return {};
}

TXmlNode TXmlNode::NextSibling() const {
  if (!Node) return {};
  for (pugi::xml_node c = Wrap(Node).next_sibling(); c; c = c.next_sibling())
    if (IsElement(c)) return TXmlNode(c.internal_object());
  return {};
}

TXmlNode TXmlNode::Parent() const {
  if (!Node) return {};
  const pugi::xml_node p = Wrap(Node).parent();
  // The parent of the root is the document node, which is not an element, so the root answers
  // null.
  return IsElement(p) ? TXmlNode(p.internal_object()) : TXmlNode();
}

TXmlNode TXmlNode::FindChild(const QString& name) const {
  if (!Node) return {};
  const QByteArray key = name.toUtf8();
  for (pugi::xml_node c = Wrap(Node).first_child(); c; c = c.next_sibling())
    if (IsElement(c) && SameName(c.name(), key)) return TXmlNode(c.internal_object());
  return {};
}

TXmlNode TXmlNode::AddChild(const QString& name) {
  if (!Node) return {};
  return TXmlNode(Wrap(Node).append_child(name.toUtf8().constData()).internal_object());
}

void TXmlNode::RemoveChild(TXmlNode child) {
  // Only a direct child is removed; a deeper descendant or an element from elsewhere leaves the
  // tree unchanged.
  if (!Node || !child || Wrap(child.Node).parent() != Wrap(Node)) return;
  Wrap(Node).remove_child(Wrap(child.Node));
}

void TXmlNode::Clear() {
  if (!Node) return;
  // The element itself stays in place with its name, so this handle remains valid.
  Wrap(Node).remove_attributes();
  Wrap(Node).remove_children();
}

QString TXmlNode::Text() const {
  return Node ? QString::fromUtf8(CharData(Wrap(Node))) : QString();
}

void TXmlNode::SetText(const QString& text) {
  if (!Node) return;
  pugi::xml_node n = Wrap(Node);
  for (pugi::xml_node c = n.first_child(); c;) {
    // The next sibling is fetched first, because removing a node destroys its links.
    const pugi::xml_node next = c.next_sibling();
    if (IsCharData(c)) n.remove_child(c);
    c = next;
  }
  // The new text goes ahead of the child elements, where the writer also puts it. An empty text
  // leaves no node, so a childless element is saved closed in its start tag.
  if (!text.isEmpty()) n.prepend_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
}

int TXmlNode::Depth() const {
  if (!Node) return -1;
  int depth = 0;
  for (pugi::xml_node p = Wrap(Node).parent(); IsElement(p); p = p.parent()) ++depth;
  return depth;
}

// --- TXmlDocument --------------------------------------------------------------------------

TXmlDocument::TXmlDocument() : Doc(std::make_unique<pugi::xml_document>()) {}
TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::Clear() { Doc->reset(); }

TXmlNode TXmlDocument::Root() const {
  const pugi::xml_node root = Doc->document_element();
  return root ? TXmlNode(root.internal_object()) : TXmlNode();
}

TXmlNode TXmlDocument::CreateRoot(const QString& name) {
  // Emptying first keeps the rule that a document has at most one root.
  Doc->reset();
  return TXmlNode(Doc->append_child(name.toUtf8().constData()).internal_object());
}

TXmlLoadResult TXmlDocument::LoadFromBytes(const QByteArray& bytes) {
  Doc->reset();
  TXmlLoadResult result;
  if (bytes.size() > MaxInputBytes) {
    result.Status = TXmlStatus::TooLarge;
    return result;
  }
  const QByteArray utf8 = FromCP936(bytes).toUtf8();
  const pugi::xml_parse_result parsed =
      Doc->load_buffer(utf8.constData(), size_t(utf8.size()), ParseOptions, pugi::encoding_utf8);
  if (!parsed) {
    result.Status = parsed.status == pugi::status_no_document_element ? TXmlStatus::NoRoot : TXmlStatus::Malformed;
    result.Offset = parsed.offset;
    Doc->reset();
    return result;
  }

  // One root element, nesting bounded.
  int roots = 0;
  for (pugi::xml_node c = Doc->first_child(); c; c = c.next_sibling())
    if (IsElement(c)) ++roots;
  // The parser accepts several top-level elements, so a second one is refused here; Offset stays
  // -1 because there is no parse position to report.
  if (roots != 1) result.Status = roots == 0 ? TXmlStatus::NoRoot : TXmlStatus::Malformed;

  const pugi::xml_node root = Doc->document_element();
  pugi::xml_node n = root;
  int depth = 0;
  // The walk uses sibling and parent links instead of recursion, so deeply nested input cannot
  // exhaust the stack.
  while (n && result.Status == TXmlStatus::Ok) {
    if (pugi::xml_node c = n.first_child()) {
      n = c;
      // The root counts as depth 0, so an element at depth 256 passes and one at 257 fails. Text
      // at 257 is allowed, being the content of a permitted element.
      if (++depth > MaxDepth && IsElement(c)) result.Status = TXmlStatus::TooDeep;
      continue;
    }
    // Climbs until a node has a next sibling, or to the root, where the walk is complete.
    while (n != root && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n == root) break;
    n = n.next_sibling();
  }
  if (result.Status != TXmlStatus::Ok) Doc->reset();
  return result;
}

QByteArray TXmlDocument::SaveToBytes() const {
  const pugi::xml_node root = Doc->document_element();
  const QString text = QString::fromUtf8(TWriter(nullptr).Write(root));
  QByteArray bytes = ToCP936(text);
  // Usually every character fits and one pass is enough; the slower check per character runs only
  // when the encoded bytes do not decode to the same text.
  if (FromCP936(bytes) == text) return bytes;
  TCp936Coverage coverage;
  return ToCP936(QString::fromUtf8(TWriter(&coverage).Write(root)));
}
