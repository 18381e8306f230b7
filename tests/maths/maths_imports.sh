#!/usr/bin/env bash
# The game's executables call no function of the C maths library but those exact under
# IEEE arithmetic (the same bits everywhere): sine, cosine and the rest go through
# src/maths/maths.h. A call of std::sin (or sin, sinf, sincos, pow, ...) anywhere in the
# game, however it is spelled or wherever a template brings it in, shows here as an
# import from the maths library.
#
# Usage: maths_imports.sh EXECUTABLE...
set -uo pipefail

# Exact everywhere: square root, rounding to integers, absolute value, scaling, splitting.
ALLOWED='^(sqrt|floor|ceil|trunc|round|lround|llround|rint|lrint|llrint|nearbyint|fabs|copysign|ldexp|scalbn|scalbln|frexp|modf|fmin|fmax)[fl]?$'

status=0
for exe in "$@"; do
    [ -f "$exe" ] || { echo "maths_imports: FAIL: $exe is missing"; exit 1; }
    libm=$(ldd "$exe" | awk '/libm\.so/ { print $3 }')
    [ -n "$libm" ] || libm=$(gcc -print-file-name=libm.so.6)
    [ -f "$libm" ] || { echo "maths_imports: FAIL: cannot find the maths library"; exit 1; }
    found=$(comm -12 \
        <(nm -D --undefined-only "$exe" | awk '{ sub(/@.*/, "", $2); print $2 }' | sort -u) \
        <(nm -D --defined-only "$libm" | awk '$2 ~ /^[TWiI]$/ { sub(/@.*/, "", $3); print $3 }' | sort -u) |
        grep -Ev "$ALLOWED")
    if [ -n "$found" ]; then
        echo "maths_imports: FAIL: $(basename "$exe") calls the C library's" $found
        echo "  (use the functions of src/maths/maths.h instead)"
        status=1
    else
        echo "maths_imports: $(basename "$exe"): no maths function but the exact ones"
    fi
done
exit $status
