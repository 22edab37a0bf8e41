#!/usr/bin/env bash
# Memory of the real program on a business of 10,000, 100,000 and 300,000
# products: its peak (VmHWM) and resident (VmRSS) memory once the administrator
# has signed in and the start page has settled, and again once the selling
# page has opened and settled, with a register open. The business has 30
# users, as in bench/sign_in_bench.cpp.
#
# The program runs on its own X display (Xvfb) under a temporary home, so the
# PIN is typed and the palette driven with xdotool as a user would. Each
# business is a copy of the pristine file that the benchmarks fill
# (bench/sized_companies.cpp, under /tmp/tavrin-bench-companies): run any
# benchmark of that size once first when the file is missing.
#
#   bench/sign_in_memory.sh [build-dir] [display]
#   SIZES="100000" bench/sign_in_memory.sh build :1951
set -euo pipefail

build=${1:-build}
display=${2:-:1951}
sizes=${SIZES:-10000 100000 300000}
program=$(find "$build" -name tavrin -type f -perm -u+x | head -n 1)
schema=$(sed -n 's/.*kVersion = \([0-9]*\);.*/\1/p' "$(dirname "$0")/../src/db/company_schema.h")
pristine_folder=/tmp/tavrin-bench-companies

[[ -x $program ]] || { echo "no tavrin program under $build" >&2; exit 1; }

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
    [[ -n $app ]] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1

status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# Until the resident memory has moved by less than a megabyte for three
# seconds (at most a minute): the page's background reads have landed.
settle() {
    local last=0 still=0 now
    for _ in $(seq 240); do
        sleep 0.25
        now=$(status_kb "$app" VmRSS)
        if (( now - last < 1024 && last - now < 1024 )); then
            still=$((still + 1))
            (( still >= 12 )) && return 0
        else
            still=0
        fi
        last=$now
    done
}

report() {
    printf '%-8s %-22s VmHWM %5d MB  VmRSS %5d MB\n' "$1" "$2" \
        $(( $(status_kb "$app" VmHWM) / 1024 )) $(( $(status_kb "$app" VmRSS) / 1024 ))
}

# 29 cashiers beside the administrator, their PINs digested as the program
# digests them (Argon2id, 2 passes over 19 MiB), so sign-in checks 30 digests.
add_cashiers() {
    python3 - "$1" <<'PY'
import ctypes, sqlite3, sys
sodium = ctypes.CDLL("libsodium.so.23")
assert sodium.sodium_init() >= 0
db = sqlite3.connect(sys.argv[1])
for i in range(1, 30):
    pin = str(100000 + i).encode()
    record = ctypes.create_string_buffer(128)
    assert sodium.crypto_pwhash_str_alg(record, pin, ctypes.c_ulonglong(len(pin)),
                                        ctypes.c_ulonglong(2), ctypes.c_size_t(19 << 20), 2) == 0
    db.execute("INSERT INTO users (name, username, pin, role) VALUES (?, ?, ?, 'cajero')",
               (f"Cajero {i}", f"cajero{i}", record.value.decode()))
db.commit()
PY
}

start_program() {
    "$program" >"$home/out.log" 2>&1 &
    app=$!
}

stop_program() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

for size in $sizes; do
    pristine=$pristine_folder/products-$size-schema-$schema-fill-1.db
    [[ -f $pristine ]] || { echo "missing $pristine" >&2; exit 1; }
    home=$(mktemp -d)
    export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home
    data=$home/data/Tavrin/TavrinRovizev

    # The first start makes the data folder and its business; it is then
    # replaced by the sized one.
    start_program
    for _ in $(seq 150); do [[ -f $data/ultimo-arranque.txt ]] && break; sleep 0.2; done
    settle
    stop_program
    rm -f "$data"/tavrin_rovizev.db-wal "$data"/tavrin_rovizev.db-shm
    cp "$pristine" "$data/tavrin_rovizev.db"
    add_cashiers "$data/tavrin_rovizev.db"
    # An open register, so the selling page shows the counter, not its gate.
    sqlite3 "$data/tavrin_rovizev.db" "INSERT INTO cash_registers (user_id, user_name, opened_at,
        opening_cash, status) VALUES (1, 'Administrador',
        strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime'), 500, 'open')"

    start_program
    if ! window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) ||
        [[ -z $window ]]; then
        echo "$size     no window within a minute (see $home/out.log)"
        stop_program
        continue
    fi
    settle
    report "$size" "sign-in screen"
    xdotool windowfocus --sync "$window"
    xdotool type --delay 60 5820
    xdotool key Return
    settle
    report "$size" "after sign-in"
    import -display "$display" -window root "$home/after-sign-in.png"

    xdotool key ctrl+k
    sleep 0.5
    xdotool type --delay 60 POS
    sleep 0.3
    xdotool key Return
    settle
    report "$size" "selling page open"
    import -display "$display" -window root "$home/selling-page.png"
    echo "         screenshots in $home"
    stop_program
done
