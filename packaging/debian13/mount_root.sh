#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by check.sh as the first process of a mount and process namespace of
# its own: lays the run's layer over the kept Debian 13 root, gives it its
# own /proc (this namespace's processes only), /sys, /dev and /tmp, and runs
# in_root.sh there with a bare environment.
#   mount_root.sh ROOT RUN
set -euo pipefail
root=$1 run=$2
merged=$run/merged
mount -t overlay overlay -o "lowerdir=$root,upperdir=$run/upper,workdir=$run/work" "$merged"
mount -t proc proc "$merged/proc"
mount -t sysfs sysfs "$merged/sys"
mount --rbind /dev "$merged/dev"
mount -t tmpfs tmpfs "$merged/dev/shm"
mount -t tmpfs tmpfs "$merged/tmp"
cp /etc/resolv.conf "$merged/etc/resolv.conf"
exec chroot "$merged" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CI="${CI:-}" /bin/bash /src/packaging/debian13/in_root.sh /src /deb
