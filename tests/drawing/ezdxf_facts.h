#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hollowtype::test {

// Makes fixture_r12.dxf and fixture_r2010.dxf in `folder` with ezdxf
// (make_fixture_drawings.py); false when that fails.
bool MakeFixtureDrawings(const std::filesystem::path& folder);

// What ezdxf sees change from `before` to `after` (ezdxf_compare.py): each
// fact's words by name ("loaded", "audit", "removed", "changed", "added",
// "added_layers", "added_box", "blocks", "layers", "finding").
using EzdxfFacts = std::map<std::string, std::vector<std::string>>;
EzdxfFacts CompareWithEzdxf(const std::filesystem::path& before, const std::filesystem::path& after);

// The facts a script printed, one a line: its name, then its words.
EzdxfFacts ParseFacts(const std::string& output);

// The facts as text, for failure messages.
std::string Describe(const EzdxfFacts& facts);

}  // namespace hollowtype::test
