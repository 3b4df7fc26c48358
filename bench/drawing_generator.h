#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zorve::bench {

// Writes a drawing as AutoCAD 2000 writes one, of about `bytes` bytes: a
// header, a title block with two attribute definitions, and an entity
// section of LINE, CIRCLE and INSERT entities, each INSERT with two ATTRIBs
// of which one has the tag "DWGNO": one in about 130 lines. Lines end with
// `eol`.
void write_Drawing(const std::filesystem::path& path, std::uint64_t bytes, std::string_view eol);

// Writes a drawing of one attribute, of the tag "DWGNO", whose tag comes
// after about `bytes_Before_Tag` bytes of extended data, each a line of 50
// characters, then 64 KB of other entities: the conversion holds all of the
// attribute until the tag decides.
void write_Held_Attribute(const std::filesystem::path& path, std::uint64_t bytes_Before_Tag,
                          std::string_view eol);

}  // namespace zorve::bench
