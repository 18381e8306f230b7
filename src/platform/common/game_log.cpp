// qrnd.log, the game's own log beside Save.dat, and the problem lines it shares
// with stderr.
#include "platform/common/game_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/common/os_paths.h"
#include "platform/common/player_files.h"

namespace {

#ifdef _WIN32
constexpr const char* LINE_END = "\r\n";
#else
constexpr const char* LINE_END = "\n";
#endif
constexpr const char* PROBLEM_PREFIX = "qrnd: ";
constexpr const char* FULL_NOTE = "(qrnd.log is full: later lines are left out)";

// Lines written before the log first opens (Save.dat and Settings.ini are read before
// it), kept to be written at its start.
constexpr int EARLY_LINES = 6;

struct GameLog {
    std::mutex mutex;
    FILE* file = nullptr;
    size_t written = 0;
    bool full = false;
    bool opened = false;  // opened once: later lines without a file go nowhere
    char early[EARLY_LINES][GAME_LOG_MAX_LINE + 1];
    int earlyCount = 0;
};

GameLog gameLog;

// Room kept for the closing note, so the file never passes the cap.
size_t NoteRoom() {
    return std::strlen(FULL_NOTE) + std::strlen(LINE_END);
}

// One line into the file, or the note once the cap is reached. Call with the mutex.
void WriteLineLocked(const char* line) {
    if (!gameLog.opened && gameLog.earlyCount < EARLY_LINES) {
        std::snprintf(gameLog.early[gameLog.earlyCount++], GAME_LOG_MAX_LINE + 1, "%s", line);
        return;
    }
    if (!gameLog.file || gameLog.full)
        return;
    // The file's own position: a child process that shares the file (the renderer
    // probe at start-up) may have added a line of its own.
    const long position = std::ftell(gameLog.file);
    if (position >= 0)
        gameLog.written = size_t(position);
    const size_t length = std::strlen(line) + std::strlen(LINE_END);
    if (gameLog.written + length + NoteRoom() > GAME_LOG_MAX_BYTES) {
        gameLog.full = true;
        line = FULL_NOTE;
    }
    std::fputs(line, gameLog.file);
    std::fputs(LINE_END, gameLog.file);
    // Flushed line by line: the log is whole even when the game is ended hard.
    std::fflush(gameLog.file);
    gameLog.written += std::strlen(line) + std::strlen(LINE_END);
}

void FormatLine(char* line, size_t size, const char* prefix, const char* format, va_list args) {
    const size_t prefixLength = std::strlen(prefix);
    std::memcpy(line, prefix, prefixLength + 1);
    std::vsnprintf(line + prefixLength, size - prefixLength, format, args);
    // A line stays one line.
    for (char* p = line; *p; ++p) {
        if (*p == '\n' || *p == '\r')
            *p = ' ';
    }
}

}  // namespace

bool GameLogOpen(const char* folder) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += GAME_LOG_NAME;
    char why[PLAYER_FILE_WHY_SIZE] = "";
    const bool safe = PlayerFolderSafe(folder, why, sizeof why);
    std::unique_lock<std::mutex> lock(gameLog.mutex);
    if (gameLog.file)
        std::fclose(gameLog.file);
    gameLog.file = nullptr;
    gameLog.written = 0;
    gameLog.full = false;
    gameLog.opened = true;
    if (safe) {
        // The run before keeps its log (a crash's last words) as qrnd.log.1. Renaming
        // moves a link put under either name, never what it points at; the new file
        // is not opened through a link either.
        KeepAsPrevious(path.c_str(), (path + ".1").c_str());
        gameLog.file = OpenPlayerFileForWriting(path.c_str());
    }
    for (int i = 0; i < gameLog.earlyCount; ++i)
        WriteLineLocked(gameLog.early[i]);
    gameLog.earlyCount = 0;
    const bool ok = gameLog.file != nullptr;
    lock.unlock();
    if (!safe)
        GameLogProblem("%s is not written: %s", GAME_LOG_NAME, why);
    return ok;
}

void GameLogClose() {
    std::lock_guard<std::mutex> lock(gameLog.mutex);
    if (gameLog.file)
        std::fclose(gameLog.file);
    gameLog.file = nullptr;
}

void GameLogNote(const char* format, ...) {
    char line[GAME_LOG_MAX_LINE + 1];
    va_list args;
    va_start(args, format);
    FormatLine(line, sizeof line, "", format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(gameLog.mutex);
    WriteLineLocked(line);
}

void GameLogProblem(const char* format, ...) {
    char line[GAME_LOG_MAX_LINE + 1];
    va_list args;
    va_start(args, format);
    FormatLine(line, sizeof line, PROBLEM_PREFIX, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(gameLog.mutex);
    std::fputs(line, stderr);
    std::fputs("\n", stderr);
    WriteLineLocked(line);
}
