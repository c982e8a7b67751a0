#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hollowtype::test {

// Makes fixture_r12.dxf and fixture_r2010.dxf in `folder` with ezdxf
// (make_fixture_drawings.py); false when that fails.
bool MakeFixtureDrawings(const std::filesystem::path& folder);

// What ezdxf sees change from `before` to `after` (ezdxf_compare.py): each
// fact's words by name ("loaded", "audit", "removed", "changed", "added",
// "added_layers", "added_box", "blocks", "layers", "finding"; with `frame`
// {x, y, degrees} also "added_frame", the new points' box in the frame of
// that point turned by that angle).
using EzdxfFacts = std::map<std::string, std::vector<std::string>>;
EzdxfFacts CompareWithEzdxf(const std::filesystem::path& before, const std::filesystem::path& after,
                            const std::optional<std::array<double, 3>>& frame = std::nullopt);

// The facts a script printed, one a line: its name, then its words.
EzdxfFacts ParseFacts(const std::string& output);

// The facts as text, for failure messages.
std::string Describe(const EzdxfFacts& facts);

}  // namespace hollowtype::test
