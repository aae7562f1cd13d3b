#!/usr/bin/env bash
# Installs, only when missing, the Debian packages the build and the tests need.
# The jar packages after locales are the real-jar runner's (tests/realjar):
# ten jars under test, and joda-convert and jsr305, whose annotations
# joda-time's and jsoup's classes carry, for their class paths.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in cmake g++ make libwxgtk3.2-dev libgtest-dev openjdk-17-jdk-headless \
           ecj jasmin-sable clang libclang-rt-14-dev zip unzip locales \
           libasm-java libcommons-collections4-java libcommons-text-java libjsoup-java \
           libjoda-time-java libxz-java libcommons-codec-java libcommons-compress-java \
           libjackson2-core-java libcommons-math3-java libjoda-convert-java libjsr305-java; do
  have_pkg "$pkg" || need+=("$pkg")
done

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
