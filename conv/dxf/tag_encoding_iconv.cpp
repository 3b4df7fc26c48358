#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "conv/dxf/tag_encoding.h"

namespace zorve {

namespace {

// The iconv name of a Windows code page.
std::string iconv_Name(int code_page) { return "CP" + std::to_string(code_page); }

// The descriptors made so far, each from one encoding to another, closed
// when the program ends.
struct Descriptors {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, iconv_t> made;

  ~Descriptors() {
    for (const auto& entry : made) iconv_close(entry.second);
  }
};

// Opens iconv's conversion from one encoding to another. Every code page a
// drawing may name is one that glibc converts: a failure means it could not
// load the conversion, which glibc tells as EINVAL whatever the cause, and
// then keeps failing for the rest of the process. A process that may open
// no more files is the usual cause, and the one to name.
iconv_t open_Conversion(const std::string& from, const std::string& to) {
  iconv_t made = iconv_open(to.c_str(), from.c_str());
  if (made != reinterpret_cast<iconv_t>(-1)) return made;
  int cause = errno;
  int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe < 0)
    cause = errno;
  else
    ::close(probe);
  throw std::system_error(cause, std::generic_category(), "iconv_open");
}

// Calls `use` with the descriptor from one encoding to another in its
// initial state; one caller at a time. Each descriptor stays open once
// made: glibc unloads a code page's module soon after its last descriptor
// is closed, and a tag taken through the five code pages of \M+ escapes
// would load them again, a millisecond each, for every character.
template <class Use>
std::optional<std::string> with_Descriptor(const std::string& from, const std::string& to,
                                           Use use) {
  static Descriptors descriptors;
  std::lock_guard lock(descriptors.mutex);
  auto found = descriptors.made.find({from, to});
  if (found == descriptors.made.end())
    found = descriptors.made.emplace(std::pair{from, to}, open_Conversion(from, to)).first;
  iconv_t cd = found->second;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return use(cd);
}

// The text converted from one encoding to another, or nothing when a
// character has no place in the second.
std::optional<std::string> convert(std::string_view text, const std::string& from,
                                   const std::string& to) {
  return with_Descriptor(from, to, [&](iconv_t cd) -> std::optional<std::string> {
    // No code page takes more than two bytes for a character UTF-8 spells in
    // one, nor UTF-8 more than three for a byte of a code page.
    std::string out(text.size() * 3 + 4, '\0');
    char* in_ptr = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    std::size_t converted = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    if (converted != static_cast<std::size_t>(-1))
      converted = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);  // end any shift state
    if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
  });
}

}  // namespace

std::optional<std::string> encode_Code_Page(std::string_view utf8, int code_page) {
  std::string name = iconv_Name(code_page);
  std::optional<std::string> encoded = convert(utf8, "UTF-8", name);
  // iconv maps some characters to the bytes of a look-alike ("¥" to the
  // backslash in cp932) that reads back as another character; such a
  // character has no place in the code page, as Windows sees it too.
  if (!encoded || convert(*encoded, name, "UTF-8") != utf8) return std::nullopt;
  return encoded;
}

std::optional<std::string> decode_Code_Page(std::string_view bytes, int code_page) {
  return with_Descriptor(
      iconv_Name(code_page), "UTF-8", [&](iconv_t cd) -> std::optional<std::string> {
        std::string text;
        char* in_ptr = const_cast<char*>(bytes.data());
        std::size_t in_left = bytes.size();
        // One character at a time, each flushed before the next is read: glibc
        // would join a letter and the tone mark after it into one character,
        // which Windows does not. A lead byte alone is incomplete; its trail
        // byte follows.
        for (std::size_t take = 1; in_left > 0;) {
          char out[16];
          char* out_ptr = out;
          std::size_t out_left = sizeof out;
          char* from = in_ptr;
          std::size_t from_left = take;
          if (iconv(cd, &from, &from_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
            if (errno != EINVAL || take == in_left) return std::nullopt;
            ++take;
            continue;
          }
          iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
          text.append(out, static_cast<std::size_t>(out_ptr - out));
          in_ptr = from;
          in_left -= take;
          take = 1;
        }
        return text;
      });
}

}  // namespace zorve
