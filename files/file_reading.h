#pragma once

#include <string>

namespace hollowtype {

// Reads everything left in the open file `fd` into `bytes`, with room made
// at once for a regular file's size, reading again after a signal interrupts.
// False with errno set when a read fails; the descriptor stays open.
bool ReadAll(int fd, std::string& bytes);

}  // namespace hollowtype
