#pragma once

// What zorve-cli asks of the system's console, behind one interface:
// console_posix.cpp and console_win32.cpp implement it. Texts are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace zorve::cli {

enum class Stream { output, error };

// The program's arguments after its name, in UTF-8, whatever form the
// system hands them over in (Windows: UTF-16).
std::vector<std::string> arguments(int argc, char** argv);

// The files a file operand of a list names, in UTF-8. On Windows, whose
// shells hand "d\*.dxf" over as typed, the files (no folders) that the '*'
// and '?' of its last component match as Windows matches names, in the
// order of their names, each after the operand's folder as typed; the
// operand as typed where nothing matches (Windows names hold no '*' or
// '?'). Elsewhere the shell has expanded it: the operand as typed.
std::vector<std::string> files_Named_By(const std::string& operand);

// Whether the stream is a terminal, on which a progress bar can be drawn.
bool is_Terminal(Stream stream);

// Writes the text whole: on a Windows console as its characters, elsewhere
// as its bytes. False when it could not be written.
bool write_Text(Stream stream, std::string_view text);

}  // namespace zorve::cli
