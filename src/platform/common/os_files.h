#pragma once
// The few file operations that differ between Linux and Windows: positional reads
// of an open file, the single-copy lock, the safe replacement of a small file and
// the making and entering of folders.
// os_files.cpp implements them for Linux, win/os_files.cpp for Windows.

#include <cstddef>
#include <cstdint>

// Opens a file for reading; a descriptor >= 0, or -1 when it cannot be opened.
int OsOpenRead(const char* path);

// The size of an open file in bytes, or -1.
int64_t OsFileSize(int fd);

// Reads up to count bytes at pos without moving a shared file position, so worker
// threads may read one file at once; the bytes read, 0 at the end, -1 on an error.
int64_t OsReadAt(int fd, void* out, size_t count, uint64_t pos);

void OsClose(int fd);

// Creates (if need be, never through a link) and locks the file at path for this
// process alone. A token >= 0 while the lock is held; -1 when another process holds
// it; -2 when the file cannot be made (a folder we cannot write to, a link in its way).
int OsLockFile(const char* path);

// Gives up a lock taken by OsLockFile.
void OsUnlockFile(int token);

// Writes size bytes to tempPath, forces them to disk and only then puts the file in
// place of path in one step; on any failure path keeps its old contents and the
// temporary file is removed. Returns whether path now holds the bytes. On Linux the
// temporary file is made afresh (whatever was under its name removed, never followed)
// for the user alone, and a failure leaves its reason in errno.
bool OsReplaceFile(const char* path, const char* tempPath, const void* bytes, size_t size);

// Makes the folder at path and any missing parents (new ones on Linux for the user
// alone). True when path is a folder afterwards.
bool OsMakeFolders(const char* path);

// Makes path the process's current folder; false when it cannot be entered.
bool OsEnterFolder(const char* path);

// The game's language for the system's user interface: "ja" for Japanese, "en" for
// any other. Linux reads the messages locale (LC_ALL, LC_MESSAGES, LANG); Windows
// asks for the user's interface language.
const char* OsSystemLanguage();
