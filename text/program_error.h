#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace hollowtype {

// What kind of failure an error is: each front end answers by the kind (the
// command line its exit status, say) and shows the message as it stands.
enum class ErrorKind {
  kUsage,        // the command line's words cannot be understood: an unknown
                 // option, a value missing, a text file that cannot be read
  kBadValue,     // a value the user gave must change: an option's value, a text
                 // not valid in the locale's character set, a value that would
                 // take more points than a run can work through
  kUnknownFace,  // a face the user named is not installed on this machine
  kBadInput,     // what a run reads cannot be used as it is: a box's text, a
                 // TEXT's values, a drawing, a font, a file of the user's
  kUnsupported,  // what this program does not do: more than it takes (an edit,
                 // a picture, coordinates), a command it does not carry out
  kIo,           // a file, a folder or the CAD program could not be used
  kInternal,     // a fault of the program, or an error that is not ours
                 // (memory exhausted, a library's)
};

// The base of the program's errors: its kind and the message for the user,
// in the user's language (what()).
class ProgramError : public std::runtime_error {
 public:
  ProgramError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ErrorKind Kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

// An error a front end caught that is not ours (std::bad_alloc, a library's
// std::exception): an internal error, in its own words.
inline ProgramError InternalError(const std::exception& caught) {
  return ProgramError(ErrorKind::kInternal, caught.what());
}

}  // namespace hollowtype
