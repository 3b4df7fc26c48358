// zorve.exe and zorve-cli.exe carry the project's version in their version
// resource, where Explorer's Properties and installers read it, as four
// numbers and as text, and each its own manifest, which Windows reads when
// it starts the program.

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ui_win32/window_driver.h"

namespace zorve {
namespace {

using testing::wide;

// "0.1" as the resource's four numbers: 0, 1, 0, 0.
std::array<WORD, 4> version_Numbers(std::string_view version) {
  std::array<WORD, 4> numbers{};
  std::istringstream parts{std::string(version)};
  std::string part;
  for (WORD& number : numbers) {
    if (!std::getline(parts, part, '.')) break;
    number = static_cast<WORD>(std::stoi(part));
  }
  return numbers;
}

// The four numbers as the resource holds them, two in each half.
std::array<WORD, 4> numbers(DWORD most, DWORD least) {
  return {HIWORD(most), LOWORD(most), HIWORD(least), LOWORD(least)};
}

struct Program {
  const char* exe;
  const wchar_t* name;
  // What the manifest must say beside the program's name.
  std::vector<std::string_view> manifest_Parts;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.exe; }

// Windows 10 as the newest system the program knows, so that the system
// reports itself as it is; narrow calls in UTF-8.
constexpr std::string_view windows_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";
constexpr std::string_view utf8_Code_Page = ">UTF-8</activeCodePage>";

const Program programs[] = {
    {ZORVE_WINDOW_EXE,
     L"zorve",
     {windows_10, utf8_Code_Page, "Microsoft.Windows.Common-Controls", "PerMonitorV2"}},
    {ZORVE_CLI_EXE, L"zorve-cli", {windows_10, utf8_Code_Page}},
};

class ProgramResources : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramResources, CarriesTheProjectsVersionAndTheProgramsName) {
  const std::wstring path = wide(GetParam().exe);
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
  ASSERT_NE(size, 0u) << "no version resource in " << GetParam().exe;
  std::vector<unsigned char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::array<WORD, 4> expected = version_Numbers(ZORVE_VERSION);
  EXPECT_EQ(numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS), expected);
  EXPECT_EQ(numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS), expected);

  const std::wstring name = GetParam().name;
  const std::pair<const wchar_t*, std::wstring> texts[] = {
      {L"FileVersion", wide(ZORVE_VERSION)},
      {L"ProductVersion", wide(ZORVE_VERSION)},
      {L"InternalName", name},
      {L"OriginalFilename", name + L".exe"},
      {L"ProductName", L"ZORVE"},
  };
  for (const auto& [key, value] : texts) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + key;
    wchar_t* text = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length))
        << "no " << std::filesystem::path(key).string();
    EXPECT_EQ(std::wstring(text), value) << std::filesystem::path(key).string();
  }
}

TEST_P(ProgramResources, CarriesItsManifest) {
  HMODULE module = LoadLibraryExW(wide(GetParam().exe).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << GetParam().exe;
  HRSRC found = FindResource(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  std::string manifest;
  if (found != nullptr) {
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    manifest.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << GetParam().exe;

  const std::string identity =
      "name=\"ZORVE." + std::filesystem::path(GetParam().name).string() + "\"";
  EXPECT_NE(manifest.find(identity), std::string::npos) << manifest;
  for (std::string_view part : GetParam().manifest_Parts)
    EXPECT_NE(manifest.find(part), std::string::npos) << part << " not in\n" << manifest;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           std::string name = std::filesystem::path(info.param.name).string();
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace zorve
