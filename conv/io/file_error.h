#pragma once

#include <string>

namespace zorve {

// Why a file call failed, in the terms the user is told: each system's own
// codes map to these where a user can cause them.
enum class FileFault {
  none,
  missing_File,
  missing_Folder,
  access_Denied,
  in_Use,  // another program holds the file open and shares it no further
  disk_Full,
  is_Folder,
  name_Too_Long,
  bad_Name,  // characters a file name may not hold
  device_Error,
  other_Names,  // an output with other names (hard links) that replacing would part
  not_Open,     // a descriptor named as the output that the process does not hold
  cut_Short,    // the input ended before the size it had when it was opened
  device_Name,  // a device's name (NUL, COM1) given for a file, in a folder or with an extension
  no_Console,   // the console (CON) named in a process that has none
  no_Standard_Input,   // the standard input named in a process (on Windows) that has none
  no_Standard_Output,  // the standard output named in a process (on Windows) that has none
  too_Many_Files,      // the process or the system holds as many files open as it may
  broken_Pipe,         // the program reading the pipe has closed it
  interrupted,         // a signal is ending the process: no file is made or put in place
  output_Taken,        // the output would land on a file that another output of the batch wrote
  other,
};

struct FileError {
  FileFault fault = FileFault::none;
  int system_Code = 0;  // errno or GetLastError(), whose text the system gives for `other`

  explicit operator bool() const { return fault != FileFault::none; }
};

// One of the system's error codes (errno, GetLastError()) in the terms the
// user is told.
FileError file_Error_Of(int system_Code);

// The system's own text for one of its error codes (errno, GetLastError()),
// in the user's language where the system has it; empty where it has none.
// Safe from any thread.
std::string system_Error_Text(int code);

}  // namespace zorve
