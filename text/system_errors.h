#pragma once

#include <string>

namespace hollowtype {

// The text of a system error (an errno value) in the user's language, like
// the program's own messages: written in Japanese, in English from the
// message catalog. An error without a text of its own gets the system's text
// with its number.
std::string SystemErrorText(int error);

}  // namespace hollowtype
