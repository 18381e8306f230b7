# Sourced by the browser build's scripts: what Debian's emscripten needs around it.
# Its JavaScript tools load Debian's node-acorn from /usr/share/nodejs; its system
# libraries (C library, C++ runtime, WebGL) come built with the package.
command -v emcc >/dev/null ||
    { echo "emscripten is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
[ -d /usr/share/nodejs/acorn ] ||
    { echo "node-acorn is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
