#include "automation/automation_registry.h"

#include <QUuid>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "files/file_replacement.h"
#include "files/user_paths.h"
#include "text/messages.h"
#include "text/system_errors.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// The namespace of the name-based class ids of our registrations.
constexpr char kClassIdNamespace[] = "{3f0e6b1c-5a2d-4c8e-9b7a-1d2e3f405162}";
constexpr char kBusNamePrefix[] = "org.hollowtype.Automation";
constexpr char kRegistryFolder[] = "hollowtype/automation";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The user's own registrations, under the program's XDG data folder; empty
// when the user has no home folder.
fs::path UserRegistryFolder() {
  const fs::path data = UserFoldersFromEnvironment().data;
  return data.empty() ? fs::path() : data / "automation";
}

// The user's registry folder, for a registration to be written or removed.
fs::path WritableRegistryFolder() {
  const fs::path folder = UserRegistryFolder();
  if (folder.empty())
    throw RegistrationWriteError(Tr("ホームフォルダが分からないため、登録ファイルの場所がありません"));
  return folder;
}

fs::path RegistrationFile(const fs::path& folder, const std::string& progId) { return folder / (progId + ".class"); }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsValidBusName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name.front() == '.' || name.back() == '.') return false;
  int elements = 1;
  bool elementStart = true;
  for (char c : name) {
    if (c == '.') {
      if (elementStart) return false;
      ++elements;
      elementStart = true;
      continue;
    }
    if (!(IsLetter(c) || IsDigit(c) || c == '_' || c == '-') || (elementStart && IsDigit(c))) return false;
    elementStart = false;
  }
  return elements >= 2;
}

bool IsValidClassId(const std::string& id) { return !QUuid::fromString(QString::fromStdString(id)).isNull(); }

// Reads "Key=Value" lines; blank lines and lines starting with '#' or '['
// are passed over.
std::map<std::string, std::string> ReadKeys(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw ClassNotRegisteredError(Format(Tr("登録ファイル「{1}」を読めません"), {file.string()}));
  std::map<std::string, std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == '[') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

ClassRegistration ReadRegistration(const fs::path& file, const std::string& progId) {
  std::map<std::string, std::string> keys = ReadKeys(file);
  ClassRegistration registration{progId, keys["ClassId"], keys["BusName"], file};
  const auto bad = [&](const std::string& what) {
    throw ClassNotRegisteredError(Format(Tr("登録ファイル「{1}」の {2} が正しくありません"), {file.string(), what}));
  };
  if (keys.count("ProgID") && keys["ProgID"] != progId) bad("ProgID");
  if (!IsValidClassId(registration.classId)) bad("ClassId");
  if (!IsValidBusName(registration.busName)) bad("BusName");
  return registration;
}

void CheckProgId(const std::string& progId) {
  if (!IsValidProgId(progId)) {
    throw ClassNotRegisteredError(Format(Tr("ProgID「{1}」は ProgID として正しくありません"), {progId}));
  }
}

}  // namespace

std::vector<fs::path> RegistryFolders() {
  std::vector<fs::path> folders;
  if (const fs::path user = UserRegistryFolder(); !user.empty()) folders.push_back(user);
  std::string dataDirs = Environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share/:/usr/share/";
  std::istringstream parts(dataDirs);
  std::string part;
  while (std::getline(parts, part, ':')) {
    if (!part.empty() && fs::path(part).is_absolute()) folders.push_back(fs::path(part) / kRegistryFolder);
  }
  return folders;
}

bool IsValidProgId(const std::string& progId) {
  if (progId.empty() || progId.size() > 200 || !IsLetter(progId.front())) return false;
  for (char c : progId) {
    if (!(IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '-')) return false;
  }
  return progId.find("..") == std::string::npos;
}

ClassRegistration FindClassRegistration(const std::string& progId) {
  CheckProgId(progId);
  std::string searched;
  for (const fs::path& folder : RegistryFolders()) {
    const fs::path file = RegistrationFile(folder, progId);
    std::error_code error;
    if (fs::is_regular_file(file, error)) return ReadRegistration(file, progId);
    searched += (searched.empty() ? "" : ", ") + folder.string();
  }
  throw ClassNotRegisteredError(Format(Tr("ProgID「{1}」は登録されていません ({2} を探しました)"), {progId, searched}));
}

ClassRegistration DefaultRegistration(const std::string& progId) {
  CheckProgId(progId);
  const QUuid id =
      QUuid::createUuidV5(QUuid::fromString(QLatin1String(kClassIdNamespace)), QString::fromStdString(progId));
  std::string busName = kBusNamePrefix;
  std::istringstream parts(progId);
  std::string part;
  while (std::getline(parts, part, '.')) {
    for (char& c : part) {
      if (c == '-') c = '_';
    }
    busName += "." + (IsDigit(part.front()) ? "_" + part : part);
  }
  return {progId, id.toString(QUuid::WithBraces).toUpper().toStdString(), busName, {}};
}

std::string RegistrationText(const ClassRegistration& registration) {
  return "# The automation class of a drawing host (hollowtype-cadhost): which D-Bus\n"
         "# name a running instance of this ProgID owns.\n"
         "ProgID=" +
         registration.progId + "\nClassId=" + registration.classId + "\nBusName=" + registration.busName + "\n";
}

fs::path WriteUserRegistration(const ClassRegistration& registration) {
  CheckProgId(registration.progId);
  const fs::path folder = WritableRegistryFolder();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error)
    throw RegistrationWriteError(
        Format(Tr("フォルダ「{1}」を作れません: {2}"), {folder.string(), SystemErrorText(error.value())}));
  const fs::path file = RegistrationFile(folder, registration.progId);
  try {
    ReplaceFileContents(file, RegistrationText(registration), TrMark("登録ファイル"));
  } catch (const FileWriteError& failure) {
    throw RegistrationWriteError(failure.what());
  }
  return file;
}

fs::path RemoveUserRegistration(const std::string& progId) {
  CheckProgId(progId);
  const fs::path file = RegistrationFile(WritableRegistryFolder(), progId);
  std::error_code error;
  fs::remove(file, error);
  if (error) {
    throw RegistrationWriteError(
        Format(Tr("登録ファイル「{1}」を削除できません: {2}"), {file.string(), SystemErrorText(error.value())}));
  }
  return file;
}

}  // namespace hollowtype
