/*
 * Finds and parses the relationships part that belongs to a source part and turns each internal
 * target into a full part name. Targets are resolved while parsing, so callers can hand them
 * straight to the package. The two lookups then search the resulting list in file order, by role
 * or by id.
 */
#include "host/xlsx/relationships.h"

#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {
namespace {

// The folder keeps its trailing slash: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and a
// part at the root, "a.xml", gives "_rels/a.xml.rels".
std::string RelationshipsPartOf(std::string_view sourcePart) {
  const std::size_t slash = sourcePart.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? sourcePart : sourcePart.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(name) + ".rels";
}

class RelationshipsHandler final : public XmlHandler {
 public:
  RelationshipsHandler(std::string_view source, std::vector<Relationship>& out) : source_(source), out_(out) {}
  void Start(const XmlElement& e) override {
    if (!e.Is(Ns::PackageRelationships, "Relationship")) return;
    if (e.Attribute("TargetMode") == "External") return;
    std::string target = ResolveTarget(source_, e.Attribute("Target"));
    // An empty result means the target is missing, has a scheme, leaves the package or names its
    // root; the relationship is dropped, and a later lookup returns null.
    if (target.empty()) return;
    std::string type = e.Attribute("Type");
    const std::size_t slash = type.rfind('/');
    if (slash != std::string::npos) type.erase(0, slash + 1);
    out_.push_back({e.Attribute("Id"), std::move(type), std::move(target)});
  }
  void End(std::string_view, Ns) override {}

 private:
  std::string_view source_;
  std::vector<Relationship>& out_;
};

}  // namespace

// Works on a stack of path steps, the source's folders first. From "xl/workbook.xml", the target
// "../docProps/app.xml" starts with "xl", pops it at ".." and ends as "docProps/app.xml".
std::string ResolveTarget(std::string_view sourcePart, std::string_view target) {
  if (target.empty() || target.find(':') != std::string_view::npos) return {};  // a URI with a scheme
  std::vector<std::string> steps;
  // A target with a leading slash counts from the package's root, so the source's folders are left
  // out.
  if (target.front() != '/') {
    std::size_t start = 0;
    const std::size_t folderEnd = sourcePart.rfind('/');
    while (folderEnd != std::string_view::npos && start < folderEnd) {
      const std::size_t slash = sourcePart.find('/', start);
      steps.emplace_back(sourcePart.substr(start, slash - start));
      start = slash + 1;
    }
  }
  std::size_t start = 0;
  // The bound includes the end of the target, so one with a trailing slash gets a last, empty
  // step, which is ignored. Backslashes separate steps too.
  while (start <= target.size()) {
    std::size_t end = target.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = target.size();
    const std::string_view step = target.substr(start, end - start);
    if (step == "..") {
      if (steps.empty()) return {};  // above the package's root
      steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.emplace_back(step);
    }
    start = end + 1;
  }
  std::string resolved;
  for (const std::string& step : steps) resolved += (resolved.empty() ? "" : "/") + step;
  return resolved;
}

std::vector<Relationship> ReadRelationships(const Package& package, std::string_view sourcePart) {
  std::vector<Relationship> relationships;
  const std::string part = sourcePart.empty() ? std::string("_rels/.rels") : RelationshipsPartOf(sourcePart);
  if (!package.Has(part)) return relationships;
  RelationshipsHandler handler(sourcePart, relationships);
  ParseXmlPart(package, part, handler);
  return relationships;
}

// The pointer refers into the caller's vector and is valid only while that vector lives unchanged.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, std::string_view type) {
  for (const Relationship& r : relationships)
    if (r.type == type) return &r;
  return nullptr;
}

const Relationship* FindRelationshipById(const std::vector<Relationship>& relationships, std::string_view id) {
  for (const Relationship& r : relationships)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace gridwright::host::xlsx
