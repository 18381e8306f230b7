// The game's executable: the whole program runs in GameMain.
#include "app/game_state.h"

int main() {
    return GameMain() < 0 ? 1 : 0;
}
