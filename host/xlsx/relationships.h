// The relationships of a part (its _rels/NAME.rels part): which part plays which role.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/xlsx/package.h"

namespace gridwright::host::xlsx {

struct Relationship {
  std::string id;
  std::string type;    // the last segment of the type URI ("officeDocument", "worksheet"), the same in strict packages
  std::string target;  // the resolved part name ("xl/worksheets/sheet1.xml")
};

// The relationships of `sourcePart` ("" for the package's own, _rels/.rels). Targets outside
// the package (external ones, and those climbing above its root) are left out. A source
// without a relationships part has none.
std::vector<Relationship> ReadRelationships(const Package& package, std::string_view sourcePart);

// A target resolved against the folder of the source part, "" when it leaves the package.
std::string ResolveTarget(std::string_view sourcePart, std::string_view target);

// The first relationship of `type`, null when there is none.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, std::string_view type);
const Relationship* FindRelationshipById(const std::vector<Relationship>& relationships, std::string_view id);

}  // namespace gridwright::host::xlsx
