// The SDL2 backend is written in this folder.
