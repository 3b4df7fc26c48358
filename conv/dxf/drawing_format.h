#pragma once

#include "conv/run_error.h"

namespace zorve {

class PairCursor;

// Why the input at the cursor, which stands at its start, is no ASCII DXF
// drawing: a binary DXF file or a DWG file, which reading them as lines
// would corrupt (RunError::Kind::binary_Input, dwg_Input), or a file whose
// first line, after a UTF-8 byte order mark, is no group code
// (not_Dxf_Input): a program, a picture, a UTF-16 text. None when it may be
// ASCII DXF, an empty input included. Reads the first line, no further
// than a byte that no group code has, and moves past nothing.
RunError::Kind drawing_Format_Error(PairCursor& in);

}  // namespace zorve
