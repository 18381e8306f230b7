#pragma once
// The battle picture groups, each a routine that writes its files under the data folder.

#include <functional>
#include <string>
#include <vector>

#include "words.h"

using PictureJob = std::function<bool(const std::string& dataDir)>;

// Every group of battle pictures besides maps, players and enemies.
std::vector<PictureJob> BattlePictureJobs();

// Groups, by file.
bool WriteShotPictures(const std::string& out);       // shots, cases, muzzle flashes
bool WriteAttackPictures(const std::string& out);     // enemy attacks
bool WriteExplosionPictures(const std::string& out);  // explosion, scorch, hit spark, lock-on
bool WriteItemPictures(const std::string& out);       // supplies and class icons, blood
bool WriteOverlayPictures(const std::string& out);    // fade black, low-health darkening
bool WriteFlashPictures(const std::string& out);      // damage flashes, skill overlays
bool WriteMissionPictures(const std::string& out);    // mission start, complete, time up
bool WriteCrosshairPictures(const std::string& out);  // crosshairs, sights, ammo gauge bits
bool WriteDigitPictures(const std::string& out);      // every digit strip, time bonus popups
bool WriteHudPictures(const std::string& out);        // gauges, guns, marks, skill bars
bool WriteCutinPictures(const std::string& out);      // skill cut-ins' bands
// The groups with words, once per language (others under the language's folder).
bool WriteHudWordPictures(const std::string& out, const Words& w);    // panel, combo plate
bool WriteCutinWordPictures(const std::string& out, const Words& w);  // skill cut-ins' words
