#include "conv/conv_request.h"

#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "conv/dxf/conv_pairs.h"
#include "conv/dxf/edit.h"
#include "conv/dxf/pair_cursor.h"
#include "conv/dxf/tag_display.h"
#include "conv/io/byte_sink.h"
#include "conv/io/byte_source.h"
#include "conv/io/file_access.h"
#include "conv/io/line_writer.h"
#include "conv/io/process_limits.h"
#include "conv/messages.h"
#include "conv/numeric_text.h"

namespace zorve {

namespace {

// A field's number, when the whole text is one that a double holds.
std::optional<double> number_In(std::string_view text) {
  if (!is_Finite_Number(text)) return std::nullopt;
  return read_Number(text);
}

// The fields read into the edit they ask for, or the first failing field
// test.
std::variant<Edit, FieldFailure> edit_Of(const ConvFields& fields) {
  using Field = ConvResult::Field;
  if (fields.Input.empty()) return FieldFailure{messages::no_Input_Name, Field::Input};
  if (fields.Oname.empty()) return FieldFailure{messages::no_Output_Name, Field::Oname};
  if (same_File(fields.Input, fields.Oname)) return FieldFailure{messages::same_File, Field::Oname};
  std::optional<double> x = number_In(fields.X);
  if (!x) return FieldFailure{messages::bad_Number, Field::X};
  std::optional<double> y = number_In(fields.Y);
  if (!y) return FieldFailure{messages::bad_Number, Field::Y};
  Edit edit{fields.Attname, *x, *y, std::nullopt};
  // A blank height keeps the heights as they are.
  if (!trim_Blanks(fields.StrH).empty()) {
    edit.height = number_In(fields.StrH);
    if (!edit.height) return FieldFailure{messages::bad_Number, Field::StrH};
  }
  return edit;
}

// The start button, off for a run and given back when the run is over,
// however it ends.
class StartButtonOff {
 public:
  explicit StartButtonOff(const ConvServices& services) : services_(services) {
    services_.enable_Start(false);
  }
  ~StartButtonOff() {
    if (off_) services_.enable_Start(true);
  }
  StartButtonOff(const StartButtonOff&) = delete;
  StartButtonOff& operator=(const StartButtonOff&) = delete;

  void give_Back() {
    off_ = false;
    services_.enable_Start(true);
  }

 private:
  const ConvServices& services_;
  bool off_ = true;
};

// Where the input is read: a block ahead, on a thread of its own, where a
// second processor may take it; the copying of the system's bytes goes on
// there meanwhile. Else on the caller's thread, as a thread that takes turns
// with it on one processor only costs more.
ReadWindow::Reading reading(const ConvServices& services) {
  std::size_t processors = services.processors != 0 ? services.processors : usable_Processors();
  return processors >= 2 ? ReadWindow::Reading::ahead : ReadWindow::Reading::here;
}

// Opens both files, converts, and puts the output in place; both files are
// closed when this returns.
PairsResult run(const ConvFields& fields, const Edit& edit, const ConvServices& services) {
  PairsResult result;
  if (blank_Name(fields.Input)) {
    result.error = {RunError::Kind::blank_Input_Name, {}, 0};
    return result;
  }
  if (services.opening_Files) services.opening_Files();
  InputFile input(path_From_Utf8(fields.Input));
  if (input.error()) {
    result.error = {RunError::Kind::open_Input, input.error(), 0};
    return result;
  }
  if (blank_Name(fields.Oname)) {
    result.error = {RunError::Kind::blank_Output_Name, {}, 0};
    return result;
  }
  OutputFile output(path_From_Utf8(fields.Oname));
  if (output.error()) {
    result.error = {RunError::Kind::create_Output, output.error(), 0};
    return result;
  }

  StartButtonOff button(services);
  try {
    FileSource source(input.file(), input.size());
    FileSink sink(output.file());
    PairCursor cursor(source, reading(services));
    if (services.show_Progress)
      cursor.on_Read(
          [&](std::uint64_t bytes) { services.show_Progress(bytes, input.size().value_or(0)); });
    LineWriter writer(sink);
    result = conv_Pairs(cursor, writer, edit);
  } catch (const std::bad_alloc&) {
    result.error = {RunError::Kind::out_Of_Memory, {}, 0};
  } catch (const std::system_error& error) {
    result.error = {RunError::Kind::code_Page_Table, file_Error_Of(error.code().value()), 0};
  }
  if (!result.error) {
    if (FileError error = output.commit(services.landing)) {
      RunError::Kind kind = error.fault == FileFault::output_Taken ? RunError::Kind::output_Taken
                                                                   : RunError::Kind::write_Output;
      result.error = {kind, error, 0};
    }
  }
  button.give_Back();
  return result;
}

// What a run that moved no attribute says: a typo or another letter case is
// the usual cause, which the tag as typed beside the drawing's own tags
// shows.
std::string unmatched_Message(std::string_view typed, const std::vector<TagCount>& tags) {
  std::string message(messages::no_Attribute_Moved);
  message += "\n" + messages::filled(messages::typed_Tag, {{"tag", display_Typed_Tag(typed)}});
  message += "\n\n";
  message += tags.empty() ? messages::no_Tags : messages::drawing_Tags;
  for (const std::string& line : tag_Lines(tags)) message += "\n" + line;
  return message;
}

}  // namespace

ConvResult conv_Start(const ConvFields& fields, const ConvServices& services) {
  std::variant<Edit, FieldFailure> edit = edit_Of(fields);
  if (const FieldFailure* failed = std::get_if<FieldFailure>(&edit)) {
    services.show_Message(failed->message);
    return {ConvResult::Outcome::field_Rejected, 0, {}, failed->field};
  }
  PairsResult result = run(fields, std::get<Edit>(edit), services);
  if (result.error) {
    services.show_Message(
        run_Error_Message(result.error, shown_Name(fields.Input), shown_Name(fields.Oname)));
    return {ConvResult::Outcome::run_Failed, 0, result.error};
  }
  if (result.attributes_Moved == 0)
    services.show_Message(
        result.attributes_Matched > 0
            ? messages::filled(messages::nothing_To_Move,
                               {{"count", std::to_string(result.attributes_Matched)}})
            : unmatched_Message(fields.Attname, result.tags));
  return {ConvResult::Outcome::converted, result.attributes_Moved,   {},
          ConvResult::Field::none,        result.attributes_Matched, std::move(result.tags)};
}

std::optional<FieldFailure> failed_Field(const ConvFields& fields) {
  std::variant<Edit, FieldFailure> edit = edit_Of(fields);
  if (const FieldFailure* failed = std::get_if<FieldFailure>(&edit)) return *failed;
  return std::nullopt;
}

bool blank_Name(std::string_view name) {
  return !name.empty() && name.find_first_not_of(" \t") == std::string_view::npos;
}

std::vector<std::string> tag_Lines(const std::vector<TagCount>& tags) {
  constexpr std::size_t most_Shown = 10;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < tags.size() && i < most_Shown; ++i) {
    const TagCount& tag = tags[i];
    lines.push_back(messages::filled(
        messages::tag_Count,
        {{"tag", tag.tag.empty() ? messages::empty_Tag : std::string_view(tag.tag)},
         {"count", std::to_string(tag.count)}}));
  }
  if (tags.size() > most_Shown)
    lines.push_back(messages::filled(messages::more_Tags,
                                     {{"count", std::to_string(tags.size() - most_Shown)}}));
  return lines;
}

TagList list_Tags(std::string_view input_Name) {
  TagList list;
  if (blank_Name(input_Name)) {
    list.error = {RunError::Kind::blank_Input_Name, {}, 0};
    return list;
  }
  InputFile input(path_From_Utf8(input_Name));
  if (input.error()) {
    list.error = {RunError::Kind::open_Input, input.error(), 0};
    return list;
  }
  try {
    FileSource source(input.file(), input.size());
    PairCursor cursor(source, ReadWindow::Reading::here);
    PairsResult counted = count_Tags(cursor);
    list.tags = std::move(counted.tags);
    list.error = counted.error;
  } catch (const std::bad_alloc&) {
    list.error = {RunError::Kind::out_Of_Memory, {}, 0};
  } catch (const std::system_error& error) {
    list.error = {RunError::Kind::code_Page_Table, file_Error_Of(error.code().value()), 0};
  }
  return list;
}

}  // namespace zorve
