#pragma once
// The player's files beside Save.dat (Save.dat, Settings.ini, qrnd.log): whether their
// folder is safe to write in, their safe replacement with the reason a write failed,
// and a new file opened without following a link planted under its name.

#include <cstddef>
#include <cstdio>

// Room for the reason a player's file was not written: one short sentence.
constexpr size_t PLAYER_FILE_WHY_SIZE = 192;

// Whether the game may write its player's files in folder (null or empty: the current
// folder). On Linux a folder other users could change is refused, since they could put
// a link or a file of their own there under a name the game writes: one owned by
// another user, or one its group (unless it is the owner's own group) or everyone may
// write without the sticky bit. False, with the reason in why, when refused. Always
// true on Windows and in the browser.
bool PlayerFolderSafe(const char* folder, char* why, size_t whySize);

// The folder part of path ("" for a bare name: the current folder), into out.
void FolderOfPath(const char* path, char* out, size_t outSize);

// Writes bytes as the file at path through OsReplaceFile, refused in a folder that is
// not safe. False, with the reason in why (the folder's, or the system's error), when
// path does not hold the bytes afterwards; the old file is then as it was.
bool WritePlayerFile(const char* path, const char* tempPath, const void* bytes, size_t size,
                     char* why, size_t whySize);

// Renames the file at path (or a link there, never what it points at) to previous,
// replacing an older one; a folder under the name, or nothing, is left alone.
void KeepAsPrevious(const char* path, const char* previous);

// Opens a new, empty file at path for writing (an old one is emptied), for the player
// alone, without following a link put there under its name: such a link is refused.
// nullptr when it cannot be opened.
FILE* OpenPlayerFileForWriting(const char* path);
