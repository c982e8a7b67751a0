#pragma once

#include <string>
#include <string_view>

#include "files/file_replacement.h"

namespace hollowtype {

// Bytes gathered in a string: a drawing's bytes, new groups before they go in.
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

}  // namespace hollowtype
