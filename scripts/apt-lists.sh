# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by install-deps.sh and fetch-web-sources.sh: apt-get as root (or
# through sudo), waiting for another program that is using the package
# manager instead of failing.

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
lock_wait=600  # seconds
# apt-get install waits for dpkg's lock by itself when told how long to.
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait")

# apt-get update does not wait for the lock of the package lists: it is
# tried again, once a second, while another program holds that lock.
update_package_lists() {
    local waited=0 log
    until log=$("${apt_get[@]}" update -qq 2>&1); do
        if [[ $log != *"Could not get lock"* ]] || ((waited >= lock_wait)); then
            echo "$log" >&2
            return 1
        fi
        ((waited > 0)) || echo "Waiting for another program to finish with the package lists..."
        sleep 1
        waited=$((waited + 1))
    done
    [[ -z $log ]] || echo "$log"
}
