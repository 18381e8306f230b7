#!/usr/bin/env bash
# Sets up a fresh machine, builds the game with its asset set and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build && exec ./qrnd
