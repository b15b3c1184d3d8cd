#!/usr/bin/env bash
# Times buildimg building the images of a full "2MFlash" build tree against an srec_cat
# command line that assembles the same 2 MiB full image, checks that both full images are
# identical and prints the time ratio. Usage: buildimg_bench.sh BUILDIMG [RUNS]
# buildimg also writes the 960 KiB base image in the same run; srec_cat makes only the full one.
set -euo pipefail

buildimg=$(realpath "${1:?usage: buildimg_bench.sh BUILDIMG [RUNS]}")
runs=${2:-10}
for tool in srec_cat hyperfine cmp; do
  command -v "$tool" >/dev/null || { echo "buildimg_bench: $tool is missing" >&2; exit 1; }
done

tree=$(mktemp -d "${TMPDIR:-/tmp}/buildimg-bench-XXXXXX")
trap 'rm -rf "$tree"' EXIT

# Flash pages 0 to 31 of the 2MFlash layout, in flash order.
pages=(page0/page0.hex loaddata/loaddata.hex g723/g723.hex ilbc/ilbc.hex main/page4.hex
       main/page5.hex g729/g729.hex main/page7.hex main/page8.hex autotest/autotest.hex
       settings/settings.hex userring/userring.hex page12/page12.hex autoprov/autoprov.hex
       page14/page14.hex)
for _ in $(seq 15 29); do pages+=(settings/settings.hex); done
pages+=(userring/userring.hex page7/page7.hex)

# Every page file holds a whole page of random bytes in 16-byte records with CR LF line ends,
# as the 8051 tool chain writes them.
for file in $(printf '%s\n' "${pages[@]}" | sort -u); do
  mkdir -p "$tree/$(dirname "$file")"
  head -c 65536 /dev/urandom > "$tree/page.bin"
  srec_cat "$tree/page.bin" -binary -o "$tree/$file" -intel -address-length=2 \
    -output_block_size=16 -line-termination=crlf
done
rm "$tree/page.bin"
mkdir -p "$tree/inc"
printf '/*########*/\r\n#define SOFT_VER_HIGH 1\r\n#define SOFT_VER_LOW 67\r\n' > "$tree/inc/version.h"
image=re350r_sip_cn_167_all.bin

srec_args=()
for i in "${!pages[@]}"; do
  srec_args+=("${pages[$i]}" -intel -fill 0xFF 0 0x10000 -offset $((i * 65536)))
done
srec_command="srec_cat ${srec_args[*]} -o srec.bin -binary"

cd "$tree"
hyperfine --style basic --warmup 2 --runs "$runs" --export-csv times.csv \
  --command-name buildimg "'$buildimg' re350r" \
  --command-name srec_cat "$srec_command"

cmp "$image" srec.bin || { echo "buildimg_bench: the two full images differ" >&2; exit 1; }
[ "$(stat -c %s srec.bin)" -eq $((32 * 65536)) ] || { echo "buildimg_bench: wrong size" >&2; exit 1; }

awk -F, 'NR > 1 { mean[$1] = $2 }
  END {
    printf "buildimg %.1f ms, srec_cat %.1f ms: buildimg takes %.2f times the time of srec_cat\n",
      mean["buildimg"] * 1000, mean["srec_cat"] * 1000, mean["buildimg"] / mean["srec_cat"]
  }' times.csv
