// Faults of real files on Windows, as an operator meets them: a drawing that
// a CAD program holds open, a write-protected output, a device, Japanese
// names and paths longer than the old limit of 260 characters. Nothing ever
// writes to the input.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "conv/conv_request.h"
#include "support/conversion.h"
#include "support/file_snapshot.h"

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::dxf;
using testing::entries;
using testing::FileSnapshot;
using testing::kDrawing;
using testing::kMoved;
using testing::read_File;
using testing::RecordedServices;
using testing::TempDir;
using testing::write_File;

std::string utf8(const fs::path& path) {
  std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

ConvResult convert(const fs::path& input, const fs::path& output, RecordedServices& recorded) {
  return conv_Start({utf8(input), utf8(output), "T", "2", "0", ""}, recorded.services());
}

// A CAD program keeps its drawing open and shares it with nobody.
TEST(FileFaults, AFileHeldOpenWithoutSharingIsInUse) {
  for (bool output_Held : {true, false}) {
    TempDir dir;
    write_File(dir / "in.dxf", kDrawing);
    write_File(dir / "out.dxf", "previous output");
    FileSnapshot input(dir / "in.dxf");
    FileSnapshot previous(dir / "out.dxf");
    fs::path held_Name = dir / (output_Held ? "out.dxf" : "in.dxf");
    HANDLE held = CreateFileW(held_Name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordedServices recorded;
    ConvResult result = convert(dir / "in.dxf", dir / "out.dxf", recorded);
    CloseHandle(held);

    EXPECT_EQ(result.outcome, ConvResult::Outcome::run_Failed) << output_Held;
    std::string headline =
        output_Held ? "出力ファイルを作成できません。" : "入力ファイルを開けません。";
    EXPECT_EQ(recorded.messages, std::vector<std::string>{headline + "\n" + utf8(held_Name) +
                                                          "\nほかのプログラムが使用中です"});
    EXPECT_TRUE(input.unchanged());
    EXPECT_TRUE(previous.unchanged());
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"in.dxf", "out.dxf"}));
  }
}

TEST(FileFaults, AWriteProtectedOutputStaysAsItWas) {
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  write_File(dir / "out.dxf", "previous output");
  FileSnapshot previous(dir / "out.dxf");
  ASSERT_TRUE(SetFileAttributesW((dir / "out.dxf").c_str(), FILE_ATTRIBUTE_READONLY));
  RecordedServices recorded;
  EXPECT_EQ(convert(dir / "in.dxf", dir / "out.dxf", recorded).outcome,
            ConvResult::Outcome::run_Failed);
  EXPECT_EQ(recorded.messages,
            std::vector<std::string>{"出力ファイルを作成できません。\n" + utf8(dir / "out.dxf") +
                                     "\nアクセスが拒否されました"});
  EXPECT_TRUE(previous.unchanged());
  EXPECT_NE(GetFileAttributesW((dir / "out.dxf").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  SetFileAttributesW((dir / "out.dxf").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An output name that Windows refuses is refused before the drawing is
// converted, not when the converted drawing takes its name.
TEST(FileFaults, AnOutputNameWindowsRefusesIsRefusedFirst) {
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  RecordedServices recorded;
  EXPECT_EQ(convert(dir / "in.dxf", dir / "out<1>.dxf", recorded).outcome,
            ConvResult::Outcome::run_Failed);
  ASSERT_EQ(recorded.messages.size(), 1u);
  EXPECT_TRUE(recorded.messages[0].starts_with("出力ファイルを作成できません。\n"))
      << recorded.messages[0];
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"in.dxf"});
}

bool under_Wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// ReplaceFileW gives the new output what the old one had.
TEST(FileFaults, AReplacedOutputKeepsItsAttributes) {
  if (under_Wine()) GTEST_SKIP() << "Wine's ReplaceFileW does not carry the attributes over";
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  write_File(dir / "out.dxf", "previous output");
  ASSERT_TRUE(SetFileAttributesW((dir / "out.dxf").c_str(), FILE_ATTRIBUTE_HIDDEN));
  RecordedServices recorded;
  EXPECT_EQ(convert(dir / "in.dxf", dir / "out.dxf", recorded).outcome,
            ConvResult::Outcome::converted);
  EXPECT_EQ(read_File(dir / "out.dxf"), kMoved);
  EXPECT_NE(GetFileAttributesW((dir / "out.dxf").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(FileFaults, NamesAWindowsUserGives) {
  struct Case {
    const char* name;
    fs::path folder;  // within the temporary folder
  } cases[] = {
      {"Japanese names", u8"図面"},
      {"a path longer than 260 characters",
       fs::path(std::string(100, 'a')) / std::string(100, 'b') / std::string(100, 'c')},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::path folder = dir / c.folder;
    // The test reaches the long path in its long form; the conversion is
    // given it as a user types it.
    fs::path reached = L"\\\\?\\" + folder.native();
    fs::create_directories(reached);
    write_File(reached / u8"入力.dxf", kDrawing);
    RecordedServices recorded;
    EXPECT_EQ(convert(folder / u8"入力.dxf", folder / u8"出力.dxf", recorded).outcome,
              ConvResult::Outcome::converted)
        << c.name;
    EXPECT_TRUE(recorded.messages.empty()) << c.name;
    EXPECT_EQ(read_File(reached / u8"出力.dxf"), kMoved) << c.name;
    EXPECT_EQ(entries(reached), (std::vector<std::string>{"入力.dxf", "出力.dxf"})) << c.name;
  }
}

// A pipe's name, in either form of the device space, is never opened only
// to look at it: that would connect to the pipe's server, which would then
// serve the look and not the drawing.
TEST(FileFaults, APipeReceivesTheDrawing) {
  int instance = 0;
  for (std::wstring space : {L"\\\\.\\", L"\\\\?\\"}) {
    TempDir dir;
    write_File(dir / "in.dxf", kDrawing);
    std::wstring name = space + L"pipe\\zorve-test-" + std::to_wstring(GetCurrentProcessId()) +
                        L"-" + std::to_wstring(++instance);
    HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 1 << 16, 1 << 16, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // The pipe listens before the conversion opens it: a client that came,
    // wrote and left before the server listened would leave nothing to read.
    OVERLAPPED io{};
    io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_FALSE(ConnectNamedPipe(pipe, &io));
    DWORD listening = GetLastError();
    ASSERT_TRUE(listening == ERROR_IO_PENDING || listening == ERROR_PIPE_CONNECTED);
    std::string received;
    std::thread server([&] {
      DWORD read = 0;
      if (listening == ERROR_IO_PENDING && !GetOverlappedResult(pipe, &io, &read, TRUE)) return;
      char chunk[4096];
      for (;;) {
        if (!ReadFile(pipe, chunk, sizeof chunk, nullptr, &io) &&
            GetLastError() != ERROR_IO_PENDING)
          return;
        if (!GetOverlappedResult(pipe, &io, &read, TRUE) || read == 0) return;
        received.append(chunk, read);
      }
    });
    RecordedServices recorded;
    ConvResult result = convert(dir / "in.dxf", name, recorded);
    // A server still waiting for its first client is let go.
    HANDLE client = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
    server.join();
    CloseHandle(io.hEvent);
    CloseHandle(pipe);

    EXPECT_EQ(result.outcome, ConvResult::Outcome::converted) << utf8(name);
    EXPECT_TRUE(recorded.messages.empty()) << utf8(name);
    EXPECT_EQ(received, kMoved) << utf8(name);
  }
}

}  // namespace
}  // namespace zorve
