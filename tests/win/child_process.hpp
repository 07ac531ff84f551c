// Programs a test starts: their output read back from pipes, or kept running beside the test.
#pragma once

#include <windows.h>

#include <string>

namespace qvx {
namespace testing {

struct Outcome {
  DWORD exit_code = 0;
  std::string out;
  std::string err;
};

inline std::string Drain(HANDLE pipe) {
  std::string text;
  char buf[4096];
  DWORD n;
  while (ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n > 0) text.append(buf, n);
  return text;
}

// Runs a command line and reads back what it prints.
inline Outcome RunProgram(std::wstring command) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE out_read, out_write, err_read, err_write;
  CreatePipe(&out_read, &out_write, &sa, 0);
  CreatePipe(&err_read, &err_write, &sa, 0);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = out_write;
  si.hStdError = err_write;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  Outcome o;
  const BOOL started =
      CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(out_write);
  CloseHandle(err_write);
  if (!started) {
    o.exit_code = static_cast<DWORD>(-1);
  } else {
    o.out = Drain(out_read);
    o.err = Drain(err_read);
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &o.exit_code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(out_read);
  CloseHandle(err_read);
  return o;
}

// A program started to be seen running; stopped when the test lets go of it.
class RunningProgram {
 public:
  explicit RunningProgram(std::wstring command) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    started_ = CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &pi_) != FALSE;
  }
  ~RunningProgram() {
    if (!started_) return;
    TerminateProcess(pi_.hProcess, 0);
    WaitForSingleObject(pi_.hProcess, 5000);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  bool started() const { return started_; }

 private:
  bool started_ = false;
  PROCESS_INFORMATION pi_{};
};

}  // namespace testing
}  // namespace qvx
