#!/usr/bin/env python3
"""Two Release builds side by side on the ledger benchmarks, on the same machine in the same run.

    bench/compare_builds.py --baseline ../base/build/release [--new build/release]
                            [--records 10000,100000] [--pairs 3] [--check] [--no-time] [--report-only]

Timing: each pair runs the ledger report (bench_ledger_report) and the same ledger through the
print functions, with the foot "Page n of N" (totals 1) and "Page n" (totals 0), once with each
build's own programs, the two builds taking turns first. A shared machine's load moves a single
run by a quarter or more: the figures are medians. For each build: wall time, cores used (the
run's processor time over its wall time) and peak memory; then the new build's median time over
the baseline's.

--check: the PDF files of both builds' libraries, printed by the new build's benchmark (the same
host and page writer) at each size with both feet, must be the same bytes once their creation
and modification dates are set aside; qpdf --check must find nothing in the new ones.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile


def run_bench(build, name, records, totals, library=None, keep=None):
    """One run of a benchmark of bench_ledger_report: its wall time, processor time, peak memory."""
    args = [os.path.join(build, "bench_ledger_report"), f"--ledger_records={records}", "--ledger_pairs=1",
            f"--benchmark_filter=^{name}/{records}/{totals}/", "--benchmark_format=json"]
    if library:
        args.append(f"--ledger_library={library}")
    env = dict(os.environ)
    if keep:
        env["KLPRINT_BENCH_GARDE"] = keep
    out = subprocess.run(args, env=env, capture_output=True, text=True, check=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    if len(runs) != 1 or runs[0].get("error_occurred"):
        sys.exit(f"{' '.join(args)}: {runs[0].get('error_message') if runs else 'no run'}")
    b = runs[0]
    return b["real_time"], b["cpu_seconds"], b["peak_memory_MB"]


def time_builds(opts, sizes):
    builds = {"baseline": opts.baseline, "new": opts.new}
    for records in sizes:
        for totals in (1, 0):
            kinds = (("BM_EtatGrandLivrePDF", "report"), ("BM_FonctionsGrandLivrePDF", "print functions"))
            for name, label in kinds[:1] if opts.report_only else kinds:
                got = {k: [] for k in builds}
                for pair in range(opts.pairs):
                    order = list(builds) if pair % 2 == 0 else list(reversed(builds))
                    for k in order:
                        got[k].append(run_bench(builds[k], name, records, totals))
                foot = "Page n of N" if totals else "Page n"
                line = [f"{label}, {records} records, \"{foot}\":"]
                med = {}
                for k in builds:
                    wall = statistics.median(r[0] for r in got[k])
                    cores = statistics.median(r[1] / r[0] for r in got[k])
                    peak = statistics.median(r[2] for r in got[k])
                    med[k] = wall
                    line.append(f"{k} {wall:.2f} s, {cores:.2f} cores, {peak:.0f} MB;")
                pairs = " ".join(f"{n[0] / b[0]:.2f}" for n, b in zip(got["new"], got["baseline"]))
                line.append(f"new / baseline {med['new'] / med['baseline']:.2f} (pairs: {pairs})")
                print(" ".join(line), flush=True)


DATES = re.compile(rb"/(CreationDate|ModDate) *\(D:[^)]*\)")


def pdf_bytes(path):
    with open(path, "rb") as f:
        return DATES.sub(rb"/\1 ()", f.read())


def check_pdfs(opts, sizes):
    failed = False
    library = os.path.join(os.path.abspath(opts.baseline), "libklprint.so")
    with tempfile.TemporaryDirectory(prefix="klprint-compare-") as tmp:
        for records in sizes:
            for totals in (1, 0):
                for name, kind in (("BM_EtatGrandLivrePDF", "report"), ("BM_FonctionsGrandLivrePDF", "functions")):
                    run_bench(opts.new, name, records, totals, library=library, keep=os.path.join(tmp, "baseline"))
                    run_bench(opts.new, name, records, totals, keep=os.path.join(tmp, "new"))
                    file = f"{kind}-{records}-{totals}.pdf"
                    new, base = os.path.join(tmp, "new-" + file), os.path.join(tmp, "baseline-" + file)
                    same = pdf_bytes(new) == pdf_bytes(base)
                    qpdf = subprocess.run(["qpdf", "--check", new], capture_output=True, text=True)
                    clean = qpdf.returncode == 0 and "No syntax or stream encoding errors" in qpdf.stdout
                    print(f"{kind}, {records} records, totals {totals}: "
                          f"{'same bytes' if same else 'DIFFERENT'} as the baseline's (dates aside), "
                          f"qpdf --check {'clean' if clean else 'NOT CLEAN'}", flush=True)
                    failed |= not same or not clean
    return not failed


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--baseline", required=True, help="the baseline's Release build folder")
    p.add_argument("--new", default="build/release", help="the new Release build folder")
    p.add_argument("--records", default="10000,100000")
    p.add_argument("--pairs", type=int, default=3)
    p.add_argument("--check", action="store_true", help="compare the PDF files of both builds")
    p.add_argument("--no-time", action="store_true", help="only the comparison of the files")
    p.add_argument("--report-only", action="store_true", help="time the report alone, not the print functions")
    opts = p.parse_args()
    sizes = [int(s) for s in opts.records.split(",")]
    ok = True
    if opts.check:
        ok = check_pdfs(opts, sizes)
    if not opts.no_time:
        time_builds(opts, sizes)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
