#pragma once

#include <csignal>
#include <filesystem>

namespace hollowtype {

// Temporary files that must not outlive the process when it is ended by a
// signal (Ctrl+C, kill, the file size limit, a closed terminal).
//
// For every signal that ends a process from outside or at a limit (SIGHUP,
// SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ) whose
// action is still the default, a handler is installed that removes the registered
// temporary files and then ends the process by the same signal, as if the
// handler had not been there. A signal the program handles or ignores itself
// is left alone. SIGKILL cannot be caught: only a file without a name (see
// FileReplacement) is safe from it.

// Installs the handler for the signals still at their default action. Cheap;
// called whenever a temporary file is made.
void InstallTemporaryFileCleanup();

// A temporary file's name, removed by the handler while registered. A limited
// number of names can be registered at once; beyond it a name simply goes
// unregistered. Registering and releasing are not async-signal-safe, removing
// in the handler is.
class RegisteredTemporaryFile {
 public:
  RegisteredTemporaryFile() = default;
  ~RegisteredTemporaryFile();
  RegisteredTemporaryFile(const RegisteredTemporaryFile&) = delete;
  RegisteredTemporaryFile& operator=(const RegisteredTemporaryFile&) = delete;

  // Registers `path` in place of the name registered before.
  void Arm(const std::filesystem::path& path);
  // Forgets the name (the file was renamed or removed).
  void Release();

 private:
  int slot_ = -1;
};

// Holds back the cleanup signals for its lifetime, so that a step that must
// not be cut in two (putting a file in place, overwriting one) finishes; a
// signal that arrives meanwhile takes effect afterwards.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace hollowtype
