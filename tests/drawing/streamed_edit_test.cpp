#include "drawing/streamed_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_replacement.h"

namespace hollowtype {
namespace {

class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

// A drawing with a byte-order mark before its first group and bytes after
// its end-of-file group, both kept by every edit.
const std::string kDrawing =
    "\xEF\xBB\xBF  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\nA\r\n  0\r\nLINE\r\n  8\r\nB\r\n"
    "  0\r\nENDSEC\r\n  0\r\nEOF\r\ntrailing bytes";

StreamedSplice Splice(std::size_t begin, std::size_t end, std::string text) {
  if (text.empty()) return {{begin, end}, nullptr};
  return {{begin, end}, [text](GroupOutput& out) { out.Write(text); }};
}

struct SpliceCase {
  const char* name;
  std::vector<StreamedSplice> splices;
};

// Written as they are made, the splices give the bytes Drawing::Apply gives:
// in the order of their places, an insertion before a replacement at the
// same place, insertions at one place in the order given.
TEST(WriteSpliced, GivesTheBytesOfTheEditMadeInMemory) {
  const std::string line = "  0\r\nLINE\r\n  8\r\nNEW\r\n";
  const std::string circle = "  0\r\nCIRCLE\r\n  8\r\nNEW\r\n";
  const std::vector<SpliceCase> cases = {
      {"none", {}},
      {"insertion first", {Splice(0, 0, "999\r\nfirst\r\n")}},
      {"removal", {Splice(2, 4, "")}},
      {"replacement", {Splice(4, 6, circle)}},
      {"at the end of ENTITIES", {Splice(6, 6, line)}},
      {"before the end of file", {Splice(7, 7, "999\r\nlast\r\n")}},
      {"out of order", {Splice(6, 6, line), Splice(2, 4, ""), Splice(4, 6, circle)}},
      {"one place", {Splice(2, 4, circle), Splice(2, 2, line), Splice(2, 2, circle)}},
  };
  for (const SpliceCase& c : cases) {
    const Drawing drawing = Drawing::Read(kDrawing);
    StringSink written;
    WriteSpliced(drawing, c.splices, written);
    Drawing edited = drawing;
    edited.Apply(MadeSplices(c.splices));
    EXPECT_EQ(written.bytes_, edited.Bytes()) << c.name;
  }
}

}  // namespace
}  // namespace hollowtype
