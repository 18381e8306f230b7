#pragma once
// The recording backend's system language: Japanese, whatever the machine running the
// tests speaks, unless a test asks for the machine's own (the locale's environment).

void RecFollowSystemLanguage(bool follow);
