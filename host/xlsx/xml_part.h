// One XML part of a package parsed front to back with libxml2's SAX2 push parser: the part
// is inflated and parsed in pieces, so memory does not grow with the part.
//
// The parser loads no DTD, expands no entity and reaches no network; a part that declares a
// document type (the vehicle of entity bombs) is refused, like any malformed part, as Corrupt
// with the part's name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/xlsx/package.h"

namespace gridwright::host::xlsx {

// The namespaces whose elements and attributes the readers look at; transitional and strict
// names of the same vocabulary are one.
enum class Ns : std::uint8_t { None, Other, Main, Relationships, PackageRelationships, Drawing };

struct XmlAttribute {
  std::string_view local;
  Ns ns = Ns::None;
  std::string_view value;  // as written: entity and character references are not decoded
};

class XmlElement {
 public:
  XmlElement(std::string_view local, Ns ns, const XmlAttribute* attributes, int count)
      : local_(local), ns_(ns), attributes_(attributes), count_(count) {}
  std::string_view local() const { return local_; }
  Ns ns() const { return ns_; }
  bool Is(Ns ns, std::string_view local) const { return ns_ == ns && local_ == local; }
  // The decoded value of an attribute without namespace (or of `ns`); `fallback` when absent.
  std::string Attribute(std::string_view local, std::string_view fallback = {}, Ns ns = Ns::None) const;
  bool Has(std::string_view local, Ns ns = Ns::None) const;
  // The value as written (for numbers and references, which hold no references to decode);
  // null when absent.
  const XmlAttribute* Find(std::string_view local, Ns ns = Ns::None) const;

 private:
  std::string_view local_;
  Ns ns_;
  const XmlAttribute* attributes_;
  int count_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(const XmlElement& element) = 0;
  virtual void End(std::string_view local, Ns ns) = 0;
  // Character data (text, CDATA, whitespace), UTF-8, in as many pieces as the parser likes.
  virtual void Text(std::string_view text) { (void)text; }
};

// Parses the part (which must exist). Exceptions of the handler pass through; a malformed
// part throws WorkbookReadError (Corrupt) naming it.
void ParseXmlPart(const Package& package, std::string_view partName, XmlHandler& handler);

// The same over bytes in memory (tests), reported under `partName`.
void ParseXmlBytes(std::string_view bytes, std::string_view partName, XmlHandler& handler);

// A reader's complaint about a part's content: Corrupt, "the part NAME ...".
[[noreturn]] void FailPart(std::string_view partName, const std::string& what);

// Decodes XML's predefined and character references of an attribute value.
std::string DecodeXmlText(std::string_view raw);

}  // namespace gridwright::host::xlsx
