// The report of game files that could not be loaded, and where the game data was
// found, written to stderr and qrnd.log (ReportLoadFailures).
#include "platform/common/load_report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/asset_file.h"
#include "platform/common/game_log.h"
#include "platform/platform.h"

namespace {

// One named failure; its path is already in player form and cut to LOAD_REPORT_PATH_SIZE - 1
// characters.
struct Failure {
    char path[LOAD_REPORT_PATH_SIZE];
    LoadFailure why;
};

// fileCount goes on counting past LOAD_REPORT_MAX_FILES, but only the first hashes are stored, so
// every reader bounds its index by both.
struct LoadReport {
    // Distinct files asked for, by a hash of their path.
    uint64_t fileHashes[LOAD_REPORT_MAX_FILES];
    // Runs parallel to fileHashes, so that a file stored there is counted as failed only once.
    bool fileFailed[LOAD_REPORT_MAX_FILES];
    int fileCount = 0;
    // This can exceed listedCount; the failures that are not listed appear only as "... and N
    // more".
    int failureCount = 0;
    Failure listed[LOAD_REPORT_MAX_LISTED];
    int listedCount = 0;
    // Set by the first non-empty request after a reset, so CheckSource runs once.
    bool sourceChecked = false;
    // When set, the report shrinks to a single summary line.
    bool noData = false;
    // Makes ReportLoadFailures write at most once between resets.
    bool written = false;
};

LoadReport report;

// A game path as the player reads it: '/' between folders.
void PlayerPath(const char* gamePath, char* out, size_t size) {
    size_t i = 0;
    // Stops at size - 1 so the NUL always fits; a longer path is cut.
    for (; gamePath[i] && i + 1 < size; ++i)
        out[i] = gamePath[i] == '\\' ? '/' : gamePath[i];
    out[i] = '\0';
}

// 64-bit FNV-1a with backslashes folded to '/', so "data\a.png" and "data/a.png" count as one
// file. Letter case is not folded.
uint64_t PathHash(const char* gamePath) {
    uint64_t h = 14695981039346656037ull;
    for (const char* p = gamePath; *p; ++p) {
        h ^= uint8_t(*p == '\\' ? '/' : *p);
        h *= 1099511628211ull;
    }
    return h;
}

// The index of the file in the table, -1 when it is not there.
int FindFile(uint64_t hash) {
    // fileCount can pass the table's size, so the second bound keeps the loop inside it.
    for (int i = 0; i < report.fileCount && i < LOAD_REPORT_MAX_FILES; ++i) {
        if (report.fileHashes[i] == hash)
            return i;
    }
    return -1;
}

// The top folder of a game path ("data" of "data\Image\a.png").
std::string TopFolder(const char* gamePath) {
    // Leading separators are skipped: "\data\x" gives "data", and a bare "a.png" gives "a.png".
    const char* p = gamePath;
    while (*p == '/' || *p == '\\')
        ++p;
    const char* start = p;
    while (*p && *p != '/' && *p != '\\')
        ++p;
    return std::string(start, size_t(p - start));
}

void CheckSource(const char* gamePath) {
    // Set before the early return, so a path with no usable top folder still ends the checking.
    report.sourceChecked = true;
    const std::string top = TopFolder(gamePath);
    // An empty name, "." or ".." names no data folder to look for.
    if (top.empty() || top == "." || top == "..")
        return;
    std::string archive, folder;
    bool archiveBroken = false;
    switch (AssetFilesLocate(top.c_str(), &archive, &folder, &archiveBroken)) {
        case AssetSource::ARCHIVE:
            GameLogNote("game data: the archive %s", archive.c_str());
            break;
        case AssetSource::FOLDER:
            if (archiveBroken) {
                GameLogNote("game data: the folder %s/ (the archive %s beside it cannot be read)",
                            folder.c_str(), archive.c_str());
            } else {
                GameLogNote("game data: the folder %s/", folder.c_str());
            }
            break;
        case AssetSource::NONE:
            report.noData = true;
            if (archiveBroken) {
                GameLogProblem(
                    "no game data: %s cannot be read as the game's archive and there is no "
                    "folder %s/",
                    archive.c_str(), folder.c_str());
            } else {
                GameLogProblem("no game data: looked for %s and the folder %s/", archive.c_str(),
                               folder.c_str());
            }
            break;
    }
}

}  // namespace

const char* LoadFailureText(LoadFailure why) {
    switch (why) {
        case LoadFailure::NONE:
            return "loaded";
        case LoadFailure::MISSING:
            return "missing";
        case LoadFailure::UNREADABLE:
            return "cannot be read";
        case LoadFailure::ARCHIVE_ENTRY:
            return "unreadable archive entry";
        case LoadFailure::NOT_PNG:
            return "not a PNG";
        case LoadFailure::DAMAGED_PNG:
            return "damaged PNG";
        case LoadFailure::BAD_OGG:
            return "bad Ogg stream";
        case LoadFailure::TOO_SMALL:
            return "picture smaller than its cells";
        case LoadFailure::NO_TEXTURE:
            return "the renderer cannot take the picture";
    }
    // Reached only for a value outside the enum.
    return "cannot be loaded";
}

// The tables are not cleared: the counts bound every read, and a slot's failed flag is reset when
// the slot is filled.
void LoadReportReset() {
    report.fileCount = 0;
    report.failureCount = 0;
    report.listedCount = 0;
    report.sourceChecked = false;
    report.noData = false;
    report.written = false;
}

void LoadReportRequested(const char* gamePath) {
    if (!gamePath || !*gamePath)
        return;
    if (!report.sourceChecked)
        CheckSource(gamePath);
    const uint64_t hash = PathHash(gamePath);
    // A repeated request for a stored path changes nothing. Once the table is full, requests still
    // raise the count but are not remembered.
    if (FindFile(hash) >= 0)
        return;
    if (report.fileCount < LOAD_REPORT_MAX_FILES) {
        report.fileHashes[report.fileCount] = hash;
        report.fileFailed[report.fileCount] = false;
    }
    report.fileCount++;
}

void LoadReportFailed(const char* gamePath, LoadFailure why) {
    if (!gamePath || why == LoadFailure::NONE)
        return;
    // A path not in the table (never asked for, or past its size) is counted on every failure; one
    // in the table is counted only the first time.
    const int index = FindFile(PathHash(gamePath));
    if (index >= 0) {
        if (report.fileFailed[index])
            return;
        report.fileFailed[index] = true;
    }
    report.failureCount++;
    // Past LOAD_REPORT_MAX_LISTED a failure is counted but not named.
    if (report.listedCount < LOAD_REPORT_MAX_LISTED) {
        Failure& f = report.listed[report.listedCount++];
        PlayerPath(gamePath, f.path, sizeof f.path);
        f.why = why;
    }
}

int LoadReportFileCount() {
    return report.fileCount;
}

int LoadReportFailureCount() {
    return report.failureCount;
}

// Returns the failure count. A second call returns it again without writing anything. With 300
// failures, 256 lines are written, then "... and 44 more", then the summary.
int ReportLoadFailures() {
    if (report.written)
        return report.failureCount;
    report.written = true;
    const int failed = report.failureCount, total = report.fileCount;
    if (failed == 0) {
        if (total > 0)
            GameLogNote("all %d game files loaded", total);
        return 0;
    }
    if (report.noData) {
        // Where it looked was said at start-up; a line per file would only repeat it.
        GameLogProblem("%d of %d game files could not be loaded: no game data was found", failed,
                       total);
        return failed;
    }
    for (int i = 0; i < report.listedCount; ++i)
        GameLogProblem("%s: %s", report.listed[i].path, LoadFailureText(report.listed[i].why));
    if (failed > report.listedCount)
        GameLogProblem("... and %d more", failed - report.listedCount);
    GameLogProblem("%d of %d game files could not be loaded", failed, total);
    return failed;
}
