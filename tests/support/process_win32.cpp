#include <gtest/gtest.h>
#include <windows.h>

#include "support/process.h"

namespace zorve::testing {

namespace {

// One argument as CommandLineToArgvW reads it back: in quotes, with each
// quote escaped and the backslashes before a quote doubled.
std::wstring quoted(const std::wstring& arg) {
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, L'\\');
  return text + L"\"";
}

HANDLE inheritable(const std::filesystem::path& path, DWORD disposition, bool append) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE file = CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return file;
}

HANDLE inheritable_Input(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int run_Process(const std::filesystem::path& program, const std::vector<std::string>& args,
                const ProcessStreams& streams) {
  std::wstring command = quoted(program.native());
  for (const std::string& arg : args)
    command += L" " + quoted(std::filesystem::path(std::u8string(arg.begin(), arg.end())).native());
  HANDLE output = inheritable(streams.output, streams.append_Output ? OPEN_ALWAYS : CREATE_ALWAYS,
                              streams.append_Output);
  HANDLE error = inheritable(streams.error, streams.append_Error ? OPEN_ALWAYS : CREATE_ALWAYS,
                             streams.append_Error);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  HANDLE input = streams.input.empty() ? nullptr : inheritable_Input(streams.input);
  startup.hStdInput = input != nullptr ? input : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  int status = -1;
  // Wine, busy starting many programs at once, now and then fails to start
  // one: that is no answer of the program's, so it is tried again.
  bool started = false;
  DWORD failure = 0;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &startup, &process) != 0;
    if (!started) failure = GetLastError();
  }
  if (!started) ADD_FAILURE() << "the program could not be started: error " << failure;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(output);
  CloseHandle(error);
  if (input != nullptr) CloseHandle(input);
  return status;
}

}  // namespace zorve::testing
