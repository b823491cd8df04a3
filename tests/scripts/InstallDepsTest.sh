#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/install-deps.sh against a stand-in package manager (dpkg-query,
# apt-get, id and sudo on PATH), so that nothing is installed: it waits
# while another program holds the package lists' lock, gives up at once on
# any other failure, installs only what is missing, and asks apt-get to wait
# for dpkg's lock too; and fetches the web page's C sources with --test and
# --web only, also when nothing is missing.
# usage: InstallDepsTest.sh SOURCE_DIR
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/scripts"
# The script beside a stand-in fetcher of the web sources that records its
# runs.
script=$work/scripts/install-deps.sh
cp "$1/scripts/install-deps.sh" "$1/scripts/apt-lists.sh" "$work/scripts/"
printf '#!/usr/bin/env bash\necho fetched >>"$WORK/fetched"\n' >"$work/scripts/fetch-web-sources.sh"

# dpkg-query: the packages listed in $work/installed are installed.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
grep -qx -- "${!#}" "$WORK/installed" 2>/dev/null && printf 'install ok installed'
exit 0
STUB
# apt-get: records its arguments; update fails as long as $WORK/update
# holds lines, each line the message of one failure.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$WORK/calls"
if [[ " $* " == *" update "* && -s $WORK/update ]]; then
    head -1 "$WORK/update" >&2
    sed -i 1d "$WORK/update"
    exit 100
fi
exit 0
STUB
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
export WORK=$work PATH=$work/bin:$PATH

run() {  # run [arguments...]: the script's status, its output in $work/out
    rm -f "$work/calls" "$work/fetched"
    local status=0
    bash "$script" "$@" >"$work/out" 2>&1 || status=$?
    echo "$status"
}
lock="E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"

# Everything missing, the lists locked twice: waits, then installs.
printf '%s\n%s\n' "$lock" "$lock" >"$work/update"
[[ $(run) == 0 ]] || { cat "$work/out"; fail "a locked package list was not waited for"; }
grep -q "Waiting for another program" "$work/out" || fail "the wait is not announced"
[[ $(grep -c ' update' "$work/calls") == 3 ]] || fail "update was not tried three times: $(cat "$work/calls")"
install=$(grep ' install ' "$work/calls") || fail "nothing was installed"
[[ $install == *"DPkg::Lock::Timeout="* ]] || fail "install does not wait for dpkg's lock: $install"
[[ $install == *" g++ "* && $install != *libgtest-dev* ]] || fail "without --test: $install"
[[ ! -e $work/fetched ]] || fail "the web sources were fetched without --test or --web"

# Any other failure of update ends the run at once, with apt's message.
echo "E: The repository is not signed." >"$work/update"
[[ $(run) != 0 ]] || fail "a failed update was taken for success"
grep -q "not signed" "$work/out" || fail "apt's message is lost: $(cat "$work/out")"
! grep -q ' install ' "$work/calls" || fail "packages were installed after a failed update"

# --test adds the test tools; what is installed is not asked for again.
echo g++ >"$work/installed"
[[ $(run --test) == 0 ]] || fail "--test failed: $(cat "$work/out")"
install=$(grep ' install ' "$work/calls")
[[ $install == *libgtest-dev* && $install != *" g++ "* ]] || fail "with --test: $install"

# Nothing missing: the package manager is not touched.
tr ' ' '\n' <<<"${install#*--no-install-recommends }" >>"$work/installed"
[[ $(run --test) == 0 && ! -e $work/calls ]] || fail "apt-get ran with nothing missing: $(cat "$work/calls")"
# The web sources are fetched after the packages, with nothing missing too.
for option in --test --web; do
    [[ $(run $option) == 0 && $(cat "$work/fetched" 2>/dev/null) == fetched ]] \
        || fail "$option did not fetch the web sources once: $(cat "$work/out")"
done

[[ $(run --bogus) == 2 ]] || fail "an unknown option was accepted"
echo "install-deps.sh waits for the lock and installs what is missing"
