#include "dxf/dxf_lines.h"

#include <algorithm>

namespace hollowtype {
namespace {

// Large enough that a file of lettering needs few chunks (or few writes),
// small enough that a short file does not hold much more memory than it needs.
constexpr std::size_t kChunkSize = std::size_t{1} << 16;

}  // namespace

void DxfLines::Append(std::string_view a, std::string_view b) {
  const std::size_t bytes = a.size() + b.size();
  if (chunks_.empty() || chunks_.back().size() + bytes > chunks_.back().capacity()) {
    if (out_ != nullptr && !chunks_.empty()) {
      Flush();
      chunks_.back().reserve(bytes);
    } else {
      chunks_.emplace_back().reserve(std::max(kChunkSize, bytes));
    }
  }
  chunks_.back().append(a).append(b);
  size_ += bytes;
}

void DxfLines::AppendPiece(std::string_view piece) { Append(piece, "\r\n"); }

void DxfLines::AppendLines(std::string_view lines) { Append(lines); }

void DxfLines::Flush() {
  if (out_ == nullptr || chunks_.empty()) return;
  out_->Write(chunks_.back());
  chunks_.back().clear();  // keeps its capacity for the next chunk
}

std::string DxfLines::Text() const {
  std::string text;
  for (const std::string& chunk : chunks_) text += chunk;
  return text;
}

}  // namespace hollowtype
