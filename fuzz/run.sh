#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang 14, ASan and UBSan) and runs each for SECONDS.
#
#   fuzz/run.sh SECONDS [TARGET...]     all targets when none is named
#
# FUZZ_PARALLEL=N runs N targets at a time (default 1); FUZZ_RSS_MB and FUZZ_TIMEOUT bound one input's
# memory and time. Each target runs in fork mode, so a crash, leak, memory blow-up or hang is recorded
# and the run goes on to other findings. The seeds of fuzz/corpus/TARGET are read, never written: new
# inputs go to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/TARGET, logs to build-fuzz/logs.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(property_list macho ps_output launchctl_list trashinfo proc_readers)
if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh SECONDS [TARGET...]  (targets: ${all_targets[*]})" >&2
    exit 2
fi
seconds=$1
shift
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
    if [[ ! " ${all_targets[*]} " =~ " $target " ]]; then
        echo "unknown target: $target" >&2
        exit 2
    fi
done

# clang 14 and its runtime libraries, which carry libFuzzer.
packages=()
command -v clang++-14 >/dev/null || packages+=(clang-14)
compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    packages+=(libclang-rt-14-dev)
if [[ ${#packages[@]} -gt 0 ]]; then
    run_as_root=()
    [[ $(id -u) -eq 0 ]] || run_as_root=(sudo)
    "${run_as_root[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTOVREL_FUZZ=ON -DTOVREL_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/logs

run_target() {
    local target=$1
    local work=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
    mkdir -p "$work" "$findings"
    local options=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1
        -max_total_time="$seconds" -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -timeout="${FUZZ_TIMEOUT:-10}"
        -artifact_prefix="$findings/")
    [[ -f fuzz/$target.dict ]] && options+=(-dict="fuzz/$target.dict")
    build-fuzz/fuzz/"$target" "${options[@]}" "$work" "fuzz/corpus/$target" \
        >"build-fuzz/logs/$target.log" 2>&1 || true
}

summarise() {
    local target=$1 status
    # Fork mode reports "#EXECS: cov: C ft: F corp: N exec/s: R oom/timeout/crash: O/T/C time: S ...".
    status=$(grep -E '^#[0-9]+: cov:' "build-fuzz/logs/$target.log" | tail -n 1 || true)
    if [[ -z $status ]]; then
        echo "$target: no progress line (see build-fuzz/logs/$target.log)"
        return
    fi
    local executions coverage features corpus failures
    executions=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$status")
    coverage=$(sed -E 's/.* cov: ([0-9]+) .*/\1/' <<<"$status")
    features=$(sed -E 's/.* ft: ([0-9]+) .*/\1/' <<<"$status")
    corpus=$(sed -E 's/.* corp: ([0-9]+) .*/\1/' <<<"$status")
    failures=$(sed -E 's|.* oom/timeout/crash: ([0-9/]+) .*|\1|' <<<"$status")
    printf '%-15s executions %-10s cov %-6s ft %-7s corpus %-6s oom/timeout/crash %s, findings: %s\n' \
        "$target" "$executions" "$coverage" "$features" "$corpus" "$failures" \
        "$(ls "build-fuzz/findings/$target" | wc -l)"
}

parallel=${FUZZ_PARALLEL:-1}
for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do
        wait -n
    done
    echo "fuzzing $target for ${seconds}s"
    run_target "$target" &
done
wait
for target in "${targets[@]}"; do
    summarise "$target"
done
