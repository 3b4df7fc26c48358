#include "conv/dxf/drawing_encoding.h"

#include <charconv>

#include "conv/dxf/markers.h"

namespace zorve {

namespace {

// The code pages drawings are written in, apart from UTF-8.
bool is_Known_Code_Page(int page) {
  return page == 874 || page == 932 || page == 936 || page == 949 || page == 950 ||
         (page >= 1250 && page <= 1258);
}

// The number at the end of a $DWGCODEPAGE value: 932 for "ANSI_932" and "dos932".
int code_Page_Number(std::string_view value) {
  std::size_t digits = value.find_last_not_of("0123456789") + 1;  // npos + 1 is 0
  int page = 0;
  std::from_chars(value.data() + digits, value.data() + value.size(), page);
  return page;
}

}  // namespace

bool DrawingEncoding::observe(const GroupPair& pair) {
  if (first_) {
    first_ = false;
    if (pair.code.starts_with(markers::utf8_Byte_Order_Mark)) {
      utf8_ = true;
      return false;
    }
  }
  Awaiting awaited = awaiting_;
  awaiting_ = Awaiting::nothing;
  if (awaited == Awaiting::version && markers::is(pair.code, markers::acad_Version_Value)) {
    // "AC1021" and later; the versions all have the same length.
    if (pair.value.size() == 6 && pair.value.starts_with("AC") && pair.value >= "AC1021") {
      utf8_ = true;
      return false;
    }
  } else if (awaited == Awaiting::code_Page && markers::is(pair.code, markers::code_Page_Value)) {
    int page = code_Page_Number(pair.value);
    if (is_Known_Code_Page(page)) code_Page_ = page;
  } else if (awaited == Awaiting::section_Name && markers::is(pair.code, markers::tag)) {
    if (!markers::is(pair.value, markers::header_Section)) return false;
  } else if (markers::is(pair.code, markers::header_Variable)) {
    if (markers::is(pair.value, markers::acad_Version)) awaiting_ = Awaiting::version;
    if (markers::is(pair.value, markers::code_Page)) awaiting_ = Awaiting::code_Page;
  } else if (markers::is(pair.code, markers::entity_Start)) {
    if (markers::is(pair.value, markers::end_Section)) return false;
    if (markers::is(pair.value, markers::section)) awaiting_ = Awaiting::section_Name;
  }
  return true;
}

int DrawingEncoding::code_Page() const { return utf8_ ? utf8_Code_Page : code_Page_; }

}  // namespace zorve
