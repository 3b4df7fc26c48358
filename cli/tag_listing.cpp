#include "cli/tag_listing.h"

#include "cli/console.h"
#include "cli/error_text.h"
#include "cli/streams_into_drawings.h"
#include "conv/conv_request.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"

namespace zorve::cli {

int list_Tags_Of(const std::string& input) {
  if (streams_Into_Drawings({input}, {})) return 1;
  TagList list = list_Tags(input);
  if (list.error) {
    write_Text(Stream::error,
               error_Text(run_Error_Message(list.error, shown_Name(input), {}), shown_Name(input)));
    return 2;
  }
  std::string lines;
  for (const TagCount& tag : list.tags) {
    lines += tag.tag;
    lines += '\t';
    lines += std::to_string(tag.count);
    lines += '\n';
  }
  if (write_Text(Stream::output, lines)) return 0;
  write_Text(Stream::error, error_Text(messages::cannot_Write_Standard_Output));
  return 2;
}

}  // namespace zorve::cli
