#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kernav98 on the sample log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
sample="build/bin/LogFiles/Sample1.dat"
if [ -f "$sample" ]; then
  exec build/bin/Kernav98 "$sample"
else
  exec build/bin/Kernav98
fi
