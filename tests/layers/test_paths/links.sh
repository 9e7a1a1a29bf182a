#!/usr/bin/env bash
# links.sh: made to test check_test_paths.cmake, never run. Each line
# marked "fault" aims a link, a swap or a comparison at a file of the
# system, and must be named; every other line must not be.
# It stops before its first line: run as root, it would do what it shows.
exit 1
ln -s /etc/passwd "$dir/QBX.SAV"  # fault
mv "$dir/QBX.SAV" /etc/hosts  # fault
cmp /etc/passwd "$dir/copy"  # fault
cp "$HOME/.ssh/id_ed25519" "$dir/QBX.SAV"  # fault
echo 0 > /proc/sys/fs/protected_symlinks  # fault
sha256sum /etc/shadow  # fault
# Fine: the empty stream, a program, the test's own folders.
command -v strace >/dev/null
ln -s "$dir/decoy" "$dir/QBX.SAV"
/usr/bin/env true
