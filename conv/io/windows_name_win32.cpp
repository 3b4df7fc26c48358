// Windows' names of files and devices: the device names that DOS left in
// every folder, and the device space ("\\.\", "\\?\"), in which a volume's
// files have names too.

#include <windows.h>

#include <optional>
#include <string_view>

#include "conv/io/windows_name.h"

namespace zorve {

namespace {

using Kind = WindowsName::Kind;
constexpr std::size_t npos = std::wstring_view::npos;

// Equal but for the letter case, as Windows compares names.
bool same_Letters(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool starts_With(std::wstring_view text, std::wstring_view start) {
  return text.size() >= start.size() && same_Letters(text.substr(0, start.size()), start);
}

// "\\.\" or "\\?\", either slash: the device space, where DOS's device names
// are no more than names.
bool in_Device_Space(std::wstring_view text) {
  auto slash = [&](std::size_t at) { return text[at] == L'\\' || text[at] == L'/'; };
  return text.size() >= 4 && slash(0) && slash(1) && (text[2] == L'.' || text[2] == L'?') &&
         slash(3);
}

// The names that DOS gave its devices, which Windows keeps in every folder.
bool is_Device_Name(std::wstring_view base) {
  for (std::wstring_view name : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
    if (same_Letters(base, name)) return true;
  if (base.size() != 4 || !(starts_With(base, L"COM") || starts_With(base, L"LPT"))) return false;
  // COM1 to COM9, and COM¹ to COM³ (superscript digits); LPT likewise.
  wchar_t digit = base[3];
  return (digit >= L'1' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' ||
         digit == L'\u00b3';
}

// A device's name where the user means a file: in a folder ("C:\d\aux"),
// or with an extension or blanks ("nul.dxf", "com1 .txt"), all of which
// Windows 10 takes for the device, and Windows 11 still does for NUL in a
// folder. Only the bare name ("NUL", "con", "NUL:") stands for the device.
bool is_Reserved(std::wstring_view text) {
  std::size_t folder_End = text.find_last_of(L"\\/");
  bool drive = text.size() >= 2 && text[1] == L':';
  std::size_t start = folder_End != npos ? folder_End + 1 : drive ? 2 : 0;
  // The device is the name before an extension or a stream, without blanks.
  std::wstring_view base = text.substr(start);
  base = base.substr(0, base.find_first_of(L".:"));
  while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
  if (!is_Device_Name(base)) return false;
  std::wstring_view bare = text.ends_with(L':') ? text.substr(0, text.size() - 1) : text;
  // The base is all of the text only where nothing stands before or after it.
  return bare.size() != base.size();
}

std::wstring full_Path(const std::wstring& text) {
  DWORD size = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
  if (size == 0) return text;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(text.c_str(), size, full.data(), nullptr));
  return full;
}

// A share that holds pipes or mailslots, not files: "server\pipe\x".
bool is_Pipe_Share(std::wstring_view unc) {
  std::size_t server_End = unc.find(L'\\');
  if (server_End == npos) return false;
  std::wstring_view share = unc.substr(server_End + 1);
  share = share.substr(0, share.find(L'\\'));
  return same_Letters(share, L"PIPE") || same_Letters(share, L"MAILSLOT");
}

// Where the volume on a device of the system ("\Device\HarddiskVolume3") is
// mounted, as its files' other names have it ("\\?\C:\"), else the volume's
// own name ("\\?\Volume{...}\"); nothing when no volume is on that device.
std::optional<std::wstring> volume_Root(std::wstring_view device) {
  wchar_t volume[MAX_PATH];
  HANDLE search = FindFirstVolumeW(volume, MAX_PATH);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::wstring> root;
  do {
    std::wstring name = volume;  // "\\?\Volume{...}\"
    std::wstring dos_Name = name.substr(4, name.size() - 5);
    wchar_t target[MAX_PATH];
    if (QueryDosDeviceW(dos_Name.c_str(), target, MAX_PATH) == 0 || !same_Letters(target, device))
      continue;
    wchar_t folders[MAX_PATH];  // one after the other, each ended by a null
    DWORD size = 0;
    bool mounted = GetVolumePathNamesForVolumeNameW(name.c_str(), folders, MAX_PATH, &size) &&
                   folders[0] != L'\0';
    root = mounted ? L"\\\\?\\" + std::wstring(folders) : name;
  } while (!root && FindNextVolumeW(search, volume, MAX_PATH));
  FindVolumeClose(search);
  return root;
}

std::optional<std::wstring> file_In_Object_Space(std::wstring_view path);

// The file of a file system that a name in the device space stands for, in
// the long form ("\\?\C:\d\x.dxf" for "\\.\C:\d\x.dxf"); nothing for a
// device or a pipe. The name comes without its "\\.\" or "\\?\".
std::optional<std::wstring> file_Behind(std::wstring_view name) {
  std::size_t end = name.find(L'\\');
  // Nothing after the device's name: the device itself ("C:", "COM1").
  if (end == npos) return std::nullopt;
  std::wstring_view device = name.substr(0, end);
  bool drive = device.size() == 2 && device[1] == L':' && IsCharAlphaW(device[0]);
  bool unc = same_Letters(device, L"UNC") && !is_Pipe_Share(name.substr(end + 1));
  if (drive || unc || starts_With(device, L"Volume{")) return L"\\\\?\\" + std::wstring(name);
  if (same_Letters(device, L"GLOBALROOT")) return file_In_Object_Space(name.substr(end));
  // Pipes and mailslots hold no files, though a name follows theirs.
  if (same_Letters(device, L"pipe") || same_Letters(device, L"mailslot") || end + 1 == name.size())
    return std::nullopt;
  // Any other device's name with a path after it leads into a file system
  // ("\\?\HarddiskVolume3\d\x.dxf", Wine's "\\?\unix\tmp\x.dxf"): a file by
  // that name, looked at and replaced as any other, never written in place.
  return L"\\\\?\\" + std::wstring(name);
}

// The same for a path in the system's space of objects
// ("\Device\HarddiskVolume3\d\x.dxf", "\??\C:\d\x.dxf"), which
// "\\?\GLOBALROOT" leads into.
std::optional<std::wstring> file_In_Object_Space(std::wstring_view path) {
  for (std::wstring_view dos_Devices : {L"\\??\\", L"\\GLOBAL??\\", L"\\DosDevices\\"})
    if (starts_With(path, dos_Devices)) return file_Behind(path.substr(dos_Devices.size()));
  constexpr std::wstring_view network = L"\\Device\\Mup\\", devices = L"\\Device\\";
  if (starts_With(path, network))
    return file_Behind(L"UNC\\" + std::wstring(path.substr(network.size())));
  std::size_t end = path.find(L'\\', devices.size());
  if (!starts_With(path, devices) || end == npos) return std::nullopt;
  std::optional<std::wstring> root = volume_Root(path.substr(0, end));
  if (!root) return std::nullopt;
  return *root + std::wstring(path.substr(end + 1));
}

}  // namespace

WindowsName windows_Name(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  if (!in_Device_Space(text) && is_Reserved(text)) return {Kind::reserved, text};
  // The long form is taken as it stands: GetFullPathNameW would change it.
  std::wstring full = text.starts_with(L"\\\\?\\") ? text : full_Path(text);
  if (in_Device_Space(full)) {
    std::optional<std::wstring> file = file_Behind(std::wstring_view(full).substr(4));
    return file ? WindowsName{Kind::file, *file} : WindowsName{Kind::device, full};
  }
  bool unc = full.starts_with(L"\\\\");
  if (unc && is_Pipe_Share(std::wstring_view(full).substr(2))) return {Kind::device, full};
  // Shorter paths keep the form the user knows them by.
  if (full.size() < MAX_PATH) return {Kind::file, full};
  return {Kind::file, unc ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full};
}

}  // namespace zorve
