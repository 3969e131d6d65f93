#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run as the first process of a mount and process namespace of its own
# (`unshare --mount --pid --fork --kill-child --propagation private`): lays
# the run's layer (RUN/upper, over RUN/work) over a kept Debian root, gives
# it its own /proc (this namespace's processes only), /sys, /dev and /tmp,
# and runs the COMMAND there with a bare environment. When the namespace's
# first process ends, all it started ends and its mounts go with it.
#   mount_root.sh ROOT RUN COMMAND...
set -euo pipefail
root=$1 run=$2
shift 2
merged=$run/merged
mkdir -p "$merged"
mount -t overlay overlay -o "lowerdir=$root,upperdir=$run/upper,workdir=$run/work" "$merged"
mount -t proc proc "$merged/proc"
mount -t sysfs sysfs "$merged/sys"
mount --rbind /dev "$merged/dev"
mount -t tmpfs tmpfs "$merged/dev/shm"
mount -t tmpfs tmpfs "$merged/tmp"
cp /etc/resolv.conf "$merged/etc/resolv.conf"
exec chroot "$merged" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CI="${CI:-}" "$@"
