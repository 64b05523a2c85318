/*
 * Maps each status to a string literal, which callers may keep without copying or freeing.
 */
#include "engine/io/io_status.h"

namespace engine {

const char* to_string(IoStatus status) {
    switch (status) {
        case IoStatus::Ok:
            return "ok";
        case IoStatus::NotFound:
            return "not found";
        case IoStatus::ReadFailed:
            return "read failed";
        case IoStatus::ParseError:
            return "parse error";
        case IoStatus::CorruptOrWrongPassword:
            return "corrupt or wrong password";
        case IoStatus::WriteFailed:
            return "write failed";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn about
    // an unhandled status.
    return "unknown";
}

}  // namespace engine
