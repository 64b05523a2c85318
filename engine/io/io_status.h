#pragma once

namespace engine {

// The result of a file operation. Nothing in engine/io throws; every load and save returns one.
enum class IoStatus {
    Ok,
    NotFound,    // no such file (or a folder on the way is missing)
    ReadFailed,  // the file exists but could not be read (a folder, no access, too large)
    ParseError,  // the text is not a valid config text
    CorruptOrWrongPassword,  // an encrypted file that does not open: damaged, foreign or wrong
                             // password
    WriteFailed,             // nothing was written; an older file at the path is left as it was
};

// A short lower-case name for logs ("ok", "not found", ...).
const char* to_string(IoStatus status);

}  // namespace engine
