#!/bin/sh
# Velmyr per Mac: the advanced checks, run by macOS with administrator rights
# once the customer has typed the password.
#
# Read-only: nothing here writes a file or changes a setting. Every tool is
# called by its full path, and every line a tool prints is indented by two
# blanks, so no tool can ever print a line that looks like a section marker.
# The short processor load is bounded in time and stopped on every way out.

PATH=/usr/bin:/bin:/usr/sbin:/sbin
export PATH
umask 077

# The load runs only while this short-lived process lives (at most 20 s, even
# if this script is killed).
load_token=''

stop_load() {
    if [ -n "$load_token" ]; then
        kill "$load_token" 2>/dev/null
        load_token=''
    fi
}

trap stop_load EXIT
trap 'exit 0' HUP INT TERM

section() {
    printf '==VELMYR %s==\n' "$1"
}

# Indents every line; carriage returns, vertical tabs, form feeds and the
# Unicode line separators (NEL, LS, PS) start an indented line too.
indented() {
    LC_ALL=C /usr/bin/awk '{ gsub(/\r|\v|\f|\302\205|\342\200\250|\342\200\251/, "\n  "); print "  " $0 }'
}

arch=$(/usr/bin/uname -m 2>/dev/null)
case "$arch" in
    arm64) samplers='cpu_power,thermal' ;;
    *) samplers='smc,cpu_power,thermal' ;;
esac

thermal_sample() {
    /usr/bin/powermetrics --samplers "$samplers" -i 1000 -n "$1" 2>&1 | indented
}

start_load() {
    cpus=$(/usr/sbin/sysctl -n hw.logicalcpu 2>/dev/null)
    case "$cpus" in
        '' | *[!0-9]*) cpus=4 ;;
    esac
    if [ "$cpus" -lt 1 ]; then cpus=1; fi
    if [ "$cpus" -gt 64 ]; then cpus=64; fi
    /bin/sleep 20 &
    load_token=$!
    worker=0
    while [ "$worker" -lt "$cpus" ]; do
        (while kill -0 "$load_token" 2>/dev/null; do :; done) &
        worker=$((worker + 1))
    done
}

section arch
/usr/bin/uname -m 2>&1 | indented

section termica_riposo
thermal_sample 1

section termica_carico
start_load
thermal_sample 2
stop_load

section firmwarepasswd
/usr/sbin/firmwarepasswd -check 2>&1 | indented

section enrollment
/usr/bin/profiles show -type enrollment 2>&1 | indented

if [ -x /usr/bin/log ]; then
    section registro_riparazioni
    /usr/bin/log show --last 7d --style syslog \
        --predicate 'subsystem CONTAINS[c] "corerepair" OR process CONTAINS[c] "corerepair"' 2>/dev/null |
        LC_ALL=C /usr/bin/awk '
            /^[0-9][0-9][0-9][0-9]-/ {
                lines++
                text = tolower($0)
                if (text ~ /genuine|authentic/) nonAuthentic++
                if (text ~ /pending|incomplete/) pending++
                if (text ~ /unknown part|unknown component/) unknown++
            }
            END {
                printf "righe: %d\nnon_autentico: %d\nriparazione_in_sospeso: %d\npezzo_sconosciuto: %d\n",
                    lines, nonAuthentic, pending, unknown
            }' | indented
fi

section fine
exit 0
