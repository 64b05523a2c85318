#pragma once

#include <string>

namespace engine {

// The folder where the game keeps settings, saves and progress:
//   $HITSTAND_USER_DATA when set (tests point it at a temporary folder),
//   else $XDG_DATA_HOME/hitstand (when absolute),
//   else $HOME/.local/share/hitstand (the home folder from the user database when HOME is unset).
// The folder is not created here: call ensure_dir() before writing into it.
std::string user_data_dir();

}  // namespace engine
