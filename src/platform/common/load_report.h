#pragma once
// Which game files could not be loaded, and why: the loaders note every file asked
// for and every load that ended without its picture or sound; once loading is over
// the game asks for the report (ReportLoadFailures), which names each such file on
// stderr and in qrnd.log with a summary. The first file asked for also settles where
// the game data is, and says so when there is none. Main thread only; fixed tables,
// so noting a failure allocates nothing.

#include <cstdint>

// Why a file could not be loaded.
enum class LoadFailure : uint8_t {
    NONE,
    MISSING,        // no such file (in the folder or in the archive)
    UNREADABLE,     // the file is there but cannot be read
    ARCHIVE_ENTRY,  // listed in the archive, its data cannot be read
    NOT_PNG,        // a picture whose bytes are not a PNG at all
    DAMAGED_PNG,    // a PNG that does not decode
    BAD_OGG,        // a sound that is not one clean Ogg Vorbis stream
    TOO_SMALL,      // a picture smaller than the cells it is cut into
    NO_TEXTURE,     // the picture decoded but the renderer could not take it
};

// A few words for the player ("missing", "not a PNG", ...).
const char* LoadFailureText(LoadFailure why);

// Most distinct files told apart, and most failures named one by one.
constexpr int LOAD_REPORT_MAX_FILES = 4096;
constexpr int LOAD_REPORT_MAX_LISTED = 256;
// Longest path kept for a failure (longer ones are cut).
constexpr int LOAD_REPORT_PATH_SIZE = 160;

// Forgets every file and failure and where the data is (the layer's start).
void LoadReportReset();
// A game path was asked for ("data\Image\a.png"). The first one also looks for the
// game data under its top folder and notes the source in the log, or says on stderr
// and in the log where it looked when it found none.
void LoadReportRequested(const char* gamePath);
// A load of gamePath ended without its picture or sound. Each file counts once.
void LoadReportFailed(const char* gamePath, LoadFailure why);

// Counts of the files asked for and of those that failed, so far.
int LoadReportFileCount();
int LoadReportFailureCount();
