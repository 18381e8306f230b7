#pragma once
// What the start of an installed copy found and did with the player's files, for qrnd.log.

// Writes the lines PlatformUseInstalledCopy kept (none for a portable copy) into the
// log just opened; its problems go to stderr as well.
void InstalledCopyLogNotes();
