#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/program_error.h"

namespace hollowtype {

// Our stand-in for the Windows class registry: one small file per ProgID,
// "<ProgID>.class" in $XDG_DATA_HOME/hollowtype/automation/ and then in each
// of $XDG_DATA_DIRS/hollowtype/automation/, naming the class id (a GUID) and
// the well-known D-Bus name that a running instance of the class owns:
//
//   ProgID=AutoCAD.Application.24
//   ClassId={…}
//   BusName=org.hollowtype.Automation.AutoCAD.Application._24
struct ClassRegistration {
  std::string progId;
  std::string classId;
  std::string busName;
  std::filesystem::path file;  // where it was found ("" for one not read from a file)
};

// The ProgID has no registration, or its registration is unusable.
class ClassNotRegisteredError : public ProgramError {
 public:
  explicit ClassNotRegisteredError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// A registration could not be written or removed.
class RegistrationWriteError : public ProgramError {
 public:
  explicit RegistrationWriteError(const std::string& message) : ProgramError(ErrorKind::kIo, message) {}
};

// The folders searched, first match wins: the user's, then the system's.
std::vector<std::filesystem::path> RegistryFolders();

// Looks a ProgID up. Throws ClassNotRegisteredError naming the ProgID and the
// folders searched, or the file and what is wrong with it.
ClassRegistration FindClassRegistration(const std::string& progId);

// Whether `progId` may name a registration file: letters, digits, '.', '_'
// and '-', starting with a letter.
bool IsValidProgId(const std::string& progId);

// The registration this program makes for a ProgID: a class id derived from
// the ProgID (the same on every machine) and the bus name
// "org.hollowtype.Automation." followed by the ProgID's parts, each part that
// starts with a digit preceded by '_'.
ClassRegistration DefaultRegistration(const std::string& progId);

// The text of a registration file.
std::string RegistrationText(const ClassRegistration& registration);

// Writes or removes the user's registration file; returns its path.
std::filesystem::path WriteUserRegistration(const ClassRegistration& registration);
std::filesystem::path RemoveUserRegistration(const std::string& progId);

}  // namespace hollowtype
