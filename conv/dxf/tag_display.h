#pragma once

#include <string>
#include <string_view>

namespace zorve {

// A tag value as the drawing holds it, in UTF-8 for a message box or a
// terminal, spelled so that typed as the tag it matches the value and the
// values that read as the same units (tag_escapes.h), and no other: each
// character of the code page (`code_Page` as DrawingEncoding gives it,
// utf8_Code_Page for a UTF-8 drawing) and each escape as the character it
// stands for; a control character as DXF writes it ("^I"); a character that
// shows as nothing or as a look-alike of a space (is_Unseen) as its escape
// ("\U+200B"); a byte that is no character as "^{81}". A caret or a backslash
// that would begin one of these with the text after it shows as "^ " or
// "\U+005C".
std::string display_Tag(std::string_view value, int code_Page);

// A tag as typed, spelled as display_Tag spells the drawing's: a blank or a
// character that shows as nothing, typed by a slip, shows there as here.
std::string display_Typed_Tag(std::string_view typed);

}  // namespace zorve
