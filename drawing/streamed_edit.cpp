#include "drawing/streamed_edit.h"

#include <algorithm>

#include "files/file_replacement.h"

namespace hollowtype {
namespace {

// New groups are handed on in pieces of about this size: large enough that
// a file takes few writes, small enough to be no weight in memory.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// Gathers new groups into pieces and hands each piece to the sink, in binary
// form for a binary drawing.
class GroupPieces final : public GroupOutput {
 public:
  GroupPieces(const Drawing& drawing, ByteSink& sink) : drawing_(drawing), sink_(sink) { text_.reserve(kPieceSize); }

  // A piece is handed on before it would outgrow its room, so that it is
  // never copied into a larger one.
  void Write(std::string_view groups) override {
    if (text_.size() + groups.size() > kPieceSize) Flush();
    text_ += groups;
  }

  void Flush() {
    if (text_.empty()) return;
    if (drawing_.IsBinary()) {
      groups_.clear();
      AppendGroups(text_, 0, 1, groups_);
      binary_.clear();
      for (const DxfGroup& group : groups_)
        AppendBinaryGroup(group.code, group.Value(), *drawing_.BinaryForm(), binary_);
      sink_.Write(binary_);
    } else {
      sink_.Write(text_);
    }
    text_.clear();
  }

 private:
  const Drawing& drawing_;
  ByteSink& sink_;
  std::string text_;
  // Kept between pieces so that their storage is reused.
  std::vector<DxfGroup> groups_;
  std::string binary_;
};

class StringOutput final : public GroupOutput {
 public:
  void Write(std::string_view groups) override { text_ += groups; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

void WriteSpliced(const Drawing& drawing, std::vector<StreamedSplice> splices, ByteSink& sink) {
  std::stable_sort(splices.begin(), splices.end(), [](const StreamedSplice& a, const StreamedSplice& b) {
    return SplicedBefore(a.replaced, b.replaced);
  });
  drawing.WriteLead(sink);
  GroupPieces pieces(drawing, sink);
  std::size_t next = 0;  // the first group neither written nor replaced yet
  for (const StreamedSplice& splice : splices) {
    drawing.WriteGroups({next, splice.replaced.begin}, sink);
    if (splice.write) {
      splice.write(pieces);
      pieces.Flush();
    }
    next = splice.replaced.end;
  }
  drawing.WriteGroups({next, drawing.Groups().size()}, sink);
  drawing.WriteTail(sink);
}

std::vector<GroupSplice> MadeSplices(std::vector<StreamedSplice> splices) {
  std::vector<GroupSplice> made;
  made.reserve(splices.size());
  for (StreamedSplice& splice : splices) {
    StringOutput text;
    if (splice.write) splice.write(text);
    made.push_back({splice.replaced, text.Take()});
  }
  return made;
}

}  // namespace hollowtype
