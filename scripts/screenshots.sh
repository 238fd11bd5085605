#!/usr/bin/env bash
# Pictures of the main window's surfaces, to show that a change leaves the window's look as it
# was, pixel for pixel.
#
#   scripts/screenshots.sh take OUT_DIR BUILD_OR_STAGE
#       Makes a fresh SQLite demo installation from the staged programs (BUILD_OR_STAGE is a
#       build folder or its stage/ folder) and runs the shell on it under Xvfb, logged in as the
#       demo account manager, once per picture (the unattended screenshot of scripts/demo.sh,
#       ATRIUM_SCREENSHOT and ATRIUM_SCREENSHOT_PAGE). Each picture holds the whole main window:
#       header, left panel, centre tabs and status line. Into OUT_DIR go centre-NN.png, one for
#       every page NN of the centre tabs (the business tree on the left), and tree-business.png,
#       tree-management.png and tree-collaboration.png, the home page with each page of the left
#       panel (the collaboration page holds the reminder panel).
#   scripts/screenshots.sh compare DIR_A DIR_B
#       Compares the pictures of the two folders pixel by pixel, prints the differing pixels of
#       each picture and fails when any picture differs or is missing on one side.
set -euo pipefail

usage() {
    echo "usage: $0 take OUT_DIR BUILD_OR_STAGE | compare DIR_A DIR_B" >&2
    exit 2
}

# set_navigation_page INI VALUE: the page of the left panel the shell restores ("A", "B", "C").
set_navigation_page() {
    python3 - "$1" "$2" <<'PY'
import re, sys
path, value = sys.argv[1], sys.argv[2].encode()
text = open(path, 'rb').read() if __import__('os').path.exists(path) else b''
section = re.search(rb'(?im)^\[mainosi\][^\n]*\n', text)
if not section:
    text += (b'' if text.endswith(b'\n') or not text else b'\r\n') + b'[mainosi]\r\nnum_x=' + value + b'\r\n'
else:
    end = re.search(rb'(?m)^\[', text[section.end():])
    body_end = section.end() + (end.start() if end else len(text) - section.end())
    body = text[section.end():body_end]
    if re.search(rb'(?im)^num_x=', body):
        body = re.sub(rb'(?im)^num_x=[^\r\n]*', b'num_x=' + value, body)
    else:
        body = b'num_x=' + value + b'\r\n' + body
    text = text[:section.end()] + body + text[body_end:]
open(path, 'wb').write(text)
PY
}

take() {
    local out stage
    out=$(realpath -m "$1")
    stage=$(realpath "$2")
    [ -x "$stage/atrium" ] || stage=$stage/stage
    if [ ! -x "$stage/atrium" ] || [ ! -x "$stage/atrium-admin" ]; then
        echo "no staged atrium and atrium-admin in $2" >&2
        exit 1
    fi
    work=$(mktemp -d /tmp/atrium-screenshots.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    if ! "$stage/atrium-admin" demo "$work/demo" >"$work/demo.log" 2>&1; then
        cat "$work/demo.log" >&2
        exit 1
    fi
    mkdir -p "$out"
    rm -f "$out"/*.png
    # shot NAME CENTRE_PAGE NAVIGATION_PAGE
    shot() {
        set_navigation_page "$work/demo/systeminfo.ini" "$3"
        if ! ATRIUM_LOGIN_USER=manager ATRIUM_LOGIN_PASSWORD=atrium \
            ATRIUM_MESSAGE_LOG="$work/messages.log" \
            ATRIUM_INSTANCE_NAME="atrium-screenshots-$(basename "$work")" \
            ATRIUM_SCREENSHOT="$out/$1.png" ATRIUM_SCREENSHOT_PAGE="$2" \
            xvfb-run -a -s "-screen 0 1280x800x24" "$work/demo/atrium" >"$work/run.log" 2>&1 ||
            [ ! -f "$out/$1.png" ]; then
            echo "no picture $1:" >&2
            cat "$work/run.log" >&2
            exit 1
        fi
    }
    # The 54 pages of the centre tabs: home, console, flow pages and the pages after them.
    for page in $(seq 0 53); do shot "$(printf 'centre-%02d' "$page")" "$page" A; done
    shot tree-business 0 A
    shot tree-management 0 B
    shot tree-collaboration 0 C
    echo "$(find "$out" -name '*.png' | wc -l) pictures in $out"
}

compare() {
    python3 - "$1" "$2" <<'PY'
import os, struct, sys, zlib

def pixels(path):
    """Width, height and rows of (byte-per-sample) pixels of an 8-bit, non-interlaced PNG."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ': not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and interlace == 0, path + ': unsupported PNG'
            channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows

def differing(path_a, path_b):
    if open(path_a, 'rb').read() == open(path_b, 'rb').read():
        return 0, ''
    wa, ha, ca, rows_a = pixels(path_a)
    wb, hb, cb, rows_b = pixels(path_b)
    if (wa, ha) != (wb, hb):
        return max(wa * ha, wb * hb), ' (sizes %dx%d and %dx%d)' % (wa, ha, wb, hb)
    if ca != cb:
        return wa * ha, ' (%d and %d channels)' % (ca, cb)
    count = 0
    for row_a, row_b in zip(rows_a, rows_b):
        if row_a != row_b:
            count += sum(row_a[x:x + ca] != row_b[x:x + ca] for x in range(0, wa * ca, ca))
    return count, ''

dir_a, dir_b = sys.argv[1], sys.argv[2]
names = sorted({n for d in (dir_a, dir_b) for n in os.listdir(d) if n.endswith('.png')})
failed = not names
if not names:
    print('no pictures in %s or %s' % (dir_a, dir_b))
for name in names:
    a, b = os.path.join(dir_a, name), os.path.join(dir_b, name)
    if not (os.path.isfile(a) and os.path.isfile(b)):
        print('%-18s missing in %s' % (name, dir_b if os.path.isfile(a) else dir_a))
        failed = True
        continue
    count, note = differing(a, b)
    print('%-18s %d differing pixels%s' % (name, count, note))
    failed = failed or count > 0
print('pictures differ' if failed else 'all %d pictures equal' % len(names))
sys.exit(1 if failed else 0)
PY
}

case "${1:-}" in
    take) [ $# -eq 3 ] || usage; take "$2" "$3" ;;
    compare) [ $# -eq 3 ] || usage; compare "$2" "$3" ;;
    *) usage ;;
esac
