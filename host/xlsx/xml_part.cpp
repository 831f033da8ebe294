/*
 * Drives libxml2 as a push parser and translates its C callbacks into calls on an `XmlHandler`.
 * Bytes come in pieces from a source function, whether a package part or a buffer in memory, and
 * elements are reported as soon as they are complete, without building a document tree. Failures
 * inside callbacks are parked in the session, the parser is stopped, and the parse loop raises
 * them once libxml2 has returned. Names and values passed to a handler are views that hold only
 * for the duration of that call.
 */
#include "host/xlsx/xml_part.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "host/workbook.h"

namespace gridwright::host::xlsx {
namespace {

// The transitional and the strict namespace of a vocabulary map to the same class, so handlers
// need not know which of the two a package uses.
Ns Classify(const xmlChar* uri) {
  if (uri == nullptr) return Ns::None;
  const auto* text = reinterpret_cast<const char*>(uri);
  static constexpr std::pair<const char*, Ns> kKnown[] = {
      {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", Ns::Main},
      {"http://purl.oclc.org/ooxml/spreadsheetml/main", Ns::Main},
      {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", Ns::Relationships},
      {"http://purl.oclc.org/ooxml/officeDocument/relationships", Ns::Relationships},
      {"http://schemas.openxmlformats.org/package/2006/relationships", Ns::PackageRelationships},
      {"http://schemas.openxmlformats.org/drawingml/2006/main", Ns::Drawing},
      {"http://purl.oclc.org/ooxml/drawingml/main", Ns::Drawing},
  };
  for (const auto& [name, ns] : kKnown)
    if (std::strcmp(text, name) == 0) return ns;
  return Ns::Other;
}

// The state of one parse, reached from libxml2's callbacks through the context's user data.
struct Session {
  Session(XmlHandler& h, std::string_view p) : handler(h), part(p) {}
  XmlHandler& handler;
  std::string part;
  xmlParserCtxtPtr context = nullptr;
  std::exception_ptr thrown;
  std::string refusal;  // set when the part is refused for its document type
  std::vector<XmlAttribute> attributes;
  // The last namespace names seen and their classes: libxml2 hands out one pointer per name.
  const xmlChar* lastUri[2] = {nullptr, nullptr};
  Ns lastNs[2] = {Ns::None, Ns::None};

  // Compares pointers, not text, and keeps the two latest names, which suits elements and
  // attributes alternating between two namespaces. A miss moves the newer entry to second place
  // and classifies the name in full.
  Ns Lookup(const xmlChar* uri) {
    if (uri == nullptr) return Ns::None;
    for (int i = 0; i < 2; ++i)
      if (lastUri[i] == uri) return lastNs[i];
    lastUri[1] = lastUri[0];
    lastNs[1] = lastNs[0];
    lastUri[0] = uri;
    lastNs[0] = Classify(uri);
    return lastNs[0];
  }

  void Stop() { xmlStopParser(context); }
};

Session& Of(void* context) {
  return *static_cast<Session*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// Exceptions must not travel through libxml2's C frames, so they are caught here and kept for
// `Parse` to rethrow. Once one is stored, or the part is refused, further events are dropped and
// the handler sees nothing more.
template <typename F>
void Guarded(void* context, F&& body) {
  Session& session = Of(context);
  if (session.thrown || !session.refusal.empty()) return;
  try {
    body(session);
  } catch (...) {
    session.thrown = std::current_exception();
    session.Stop();
  }
}

void OnStart(void* context, const xmlChar* local, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
             int attributeCount, int, const xmlChar** attributes) {
  Guarded(context, [&](Session& s) {
    s.attributes.clear();
    for (int i = 0; i < attributeCount; ++i) {
      const xmlChar** a = attributes + 5 * i;  // local, prefix, URI, value, value end
      // The value is not null-terminated; its length is the distance between the fourth and fifth
      // pointer. An attribute without a prefix has a null URI and is classed as `Ns::None`.
      s.attributes.push_back({reinterpret_cast<const char*>(a[0]), s.Lookup(a[2]),
                              std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]))});
    }
    s.handler.Start(XmlElement(reinterpret_cast<const char*>(local), s.Lookup(uri), s.attributes.data(),
                               static_cast<int>(s.attributes.size())));
  });
}

void OnEnd(void* context, const xmlChar* local, const xmlChar*, const xmlChar* uri) {
  Guarded(context, [&](Session& s) { s.handler.End(reinterpret_cast<const char*>(local), s.Lookup(uri)); });
}

void OnText(void* context, const xmlChar* text, int length) {
  Guarded(context, [&](Session& s) {
    s.handler.Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
  });
}

// Packages never carry a document type: one that does is refused before any of its
// declarations can be used.
void OnInternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  // Works without `Guarded`, since no handler is called. The first refusal stays; `Parse` reports
  // it after the parser has stopped.
  Session& s = Of(context);
  if (s.refusal.empty()) s.refusal = "declares a document type (DTDs and entities are not accepted)";
  s.Stop();
}

void OnEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  OnInternalSubset(context, nullptr, nullptr, nullptr);
}

// Knows just XML's five built-in entities. Another name yields null, which libxml2 treats as an
// undeclared entity.
xmlEntityPtr OnGetEntity(void*, const xmlChar* name) { return xmlGetPredefinedEntity(name); }

void Quiet(void*, const char*, ...) {}
void QuietStructured(void*, xmlErrorPtr) {}

xmlSAXHandler MakeSaxHandler() {
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  // Without this mark libxml2 would ignore the namespace-aware start and end callbacks set below.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = OnStart;
  sax.endElementNs = OnEnd;
  sax.characters = OnText;
  sax.cdataBlock = OnText;
  // White space between tags and CDATA sections reach the handler as ordinary text, so a string
  // made of blanks is not lost.
  sax.ignorableWhitespace = OnText;
  sax.internalSubset = OnInternalSubset;
  sax.externalSubset = OnInternalSubset;
  sax.entityDecl = OnEntityDeclaration;
  sax.getEntity = OnGetEntity;
  sax.warning = Quiet;
  sax.error = Quiet;
  sax.fatalError = Quiet;
  sax.serror = QuietStructured;
  return sax;
}

struct ContextDeleter {
  void operator()(xmlParserCtxtPtr context) const {
    // Freeing a parser context does not free a document attached to it, so that has to go first.
    if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
  }
};

// Feeds the parser piece by piece from `next` (which returns 0 at the end).
template <typename Source>
void Parse(std::string_view partName, XmlHandler& handler, Source&& next) {
  static xmlSAXHandler sax = MakeSaxHandler();
  Session session(handler, partName);
  std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr));
  if (!context) FailPart(partName, "cannot be parsed (out of memory)");
  session.context = context.get();
  // Must be set before the first chunk, because callbacks find their session through it. The
  // context itself is what they receive, as no user data is given above.
  context->_private = &session;
  // No entity expansion, no DTD loading, no network; libxml2's own size limits stay on.
  xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  std::vector<std::uint8_t> buffer(1 << 16);
  bool ended = false;
  while (!ended) {
    const std::size_t count = next(buffer.data(), buffer.size());
    // A read of 0 bytes still goes to the parser as the final, terminating chunk; that is when an
    // unfinished document is noticed.
    ended = count == 0;
    const int failed = xmlParseChunk(context.get(), reinterpret_cast<const char*>(buffer.data()),
                                     static_cast<int>(count), ended ? 1 : 0);
    // The order matters: stopping the parser also makes the chunk fail, so the stored cause has to
    // be raised before the general check reports malformed XML.
    if (session.thrown) std::rethrow_exception(session.thrown);
    if (!session.refusal.empty()) FailPart(partName, session.refusal);
    if (failed != 0 || context->wellFormed == 0) {
      const xmlError* error = xmlCtxtGetLastError(context.get());
      std::string reason = error != nullptr && error->message != nullptr ? error->message : "malformed XML";
      while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
      FailPart(partName, "is not well-formed XML (" + reason + (error != nullptr ? ", line " + std::to_string(error->line) : "") + ")");
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes one to four bytes by size of the code point: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// `what` continues the sentence after the part's name, so callers pass a phrase that starts with a
// verb.
[[noreturn]] void FailPart(std::string_view partName, const std::string& what) {
  throw WorkbookReadError(ReadErrorKind::Corrupt,
                          "the workbook package is damaged: the part " + std::string(partName) + " " + what);
}

// Resolves references in one pass, so "&amp;lt;" gives "&lt;" and is not decoded again. What
// cannot be resolved, such as "&foo;" or an ampersand without a semicolon, stays as written.
std::string DecodeXmlText(std::string_view raw) {
  if (raw.find('&') == std::string_view::npos) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out.push_back(raw[i]);
      continue;
    }
    const std::size_t semicolon = raw.find(';', i);
    if (semicolon == std::string_view::npos) {
      out.push_back(raw[i]);
      continue;
    }
    const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
    std::uint32_t cp = 0;
    bool known = true;
    if (name == "amp") cp = '&';
    else if (name == "lt") cp = '<';
    else if (name == "gt") cp = '>';
    else if (name == "quot") cp = '"';
    else if (name == "apos") cp = '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      for (std::size_t k = hex ? 2 : 1; k < name.size() && known; ++k) {
        const int digit = hex ? HexDigit(name[k]) : (name[k] >= '0' && name[k] <= '9' ? name[k] - '0' : -1);
        // Checking `cp` before it is multiplied keeps it within 32 bits however many digits
        // follow. A bad digit ends the loop through `known`.
        known = digit >= 0 && cp < 0x110000;
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      }
      // Also rejects "&#x;", which has no digits and leaves 0.
      known = known && cp > 0 && cp < 0x110000;
    } else {
      known = false;
    }
    if (!known) {
      out.push_back(raw[i]);
      continue;
    }
    AppendUtf8(out, cp);
    i = semicolon;
  }
  return out;
}

// Returns a decoded copy, whereas `Find` hands out the value as the parser gave it, possibly with
// references still in it. The fallback applies to a missing attribute, not to an empty one.
std::string XmlElement::Attribute(std::string_view local, std::string_view fallback, Ns ns) const {
  for (int i = 0; i < count_; ++i)
    if (attributes_[i].ns == ns && attributes_[i].local == local) return DecodeXmlText(attributes_[i].value);
  return std::string(fallback);
}

bool XmlElement::Has(std::string_view local, Ns ns) const { return Find(local, ns) != nullptr; }

const XmlAttribute* XmlElement::Find(std::string_view local, Ns ns) const {
  for (int i = 0; i < count_; ++i)
    if (attributes_[i].ns == ns && attributes_[i].local == local) return &attributes_[i];
  return nullptr;
}

void ParseXmlPart(const Package& package, std::string_view partName, XmlHandler& handler) {
  const std::unique_ptr<PartInput> input = package.Open(partName);
  Parse(partName, handler, [&](std::uint8_t* buffer, std::size_t capacity) { return input->Read(buffer, capacity); });
}

void ParseXmlBytes(std::string_view bytes, std::string_view partName, XmlHandler& handler) {
  std::size_t at = 0;
  Parse(partName, handler, [&](std::uint8_t* buffer, std::size_t capacity) {
    // Once the bytes are used up this is 0, which tells `Parse` that the input has ended.
    const std::size_t count = std::min(capacity, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, count);
    at += count;
    return count;
  });
}

}  // namespace gridwright::host::xlsx
