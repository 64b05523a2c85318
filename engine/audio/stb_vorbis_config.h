#pragma once

// How the game builds the Vorbis decoder; included before <stb_vorbis.h> wherever it is.
// The decoder is fed checked pages as they are read (it opens no files and reads no memory of
// its own), and keeps smaller tables, since every playing stem holds one: this halves its
// memory and costs no measurable speed on the game's files.
#define STB_VORBIS_NO_PULLDATA_API
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_FAST_HUFFMAN_LENGTH 8
#define STB_VORBIS_DIVIDES_IN_CODEBOOK
