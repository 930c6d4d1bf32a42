"""Jobs and the parallel runner that executes the ones whose outputs are out of date."""
import os
import shutil
import tempfile
import time
import traceback
from dataclasses import dataclass
from pathlib import Path

from .procs import ToolError


@dataclass(frozen=True)
class Job:
    """One recipe: `func(*args, stage)` writes every path of `outputs` below the directory `stage`.

    `key` must change whenever anything that shapes the outputs changes (sources, settings,
    the implementing code, tool versions). `func` must be a module-level function so that
    worker processes can receive it.
    """
    outputs: tuple
    key: str
    func: object
    args: tuple = ()
    weight: float = 1.0  # rough relative cost; heavy jobs start first so the pool ends together

    @property
    def name(self):
        return self.outputs[0]


def _execute(job):
    """Worker entry: -> (job, stage folder or None, error or None, seconds)."""
    started = time.monotonic()
    stage = Path(tempfile.mkdtemp(prefix="lbassets-"))
    error = None
    try:
        job.func(*job.args, stage)
        missing = [rel for rel in job.outputs if not (stage / rel).is_file()]
        if missing:
            error = f"{job.name}: recipe did not write {', '.join(missing)}"
    except ToolError as e:
        error = str(e)
    except Exception:
        error = f"{job.name}: {traceback.format_exc()}"
    if error:
        shutil.rmtree(stage, ignore_errors=True)
        return job, None, error, time.monotonic() - started
    return job, str(stage), None, time.monotonic() - started


def _install(job, stage, out_dir):
    for rel in job.outputs:
        target = out_dir / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        # Same file system is not guaranteed between /tmp and the output folder.
        tmp = target.with_name(target.name + ".part")
        shutil.copyfile(Path(stage) / rel, tmp)
        os.replace(tmp, target)
    shutil.rmtree(stage, ignore_errors=True)


def check_unique_outputs(jobs):
    owner = {}
    for job in jobs:
        for rel in job.outputs:
            if rel in owner:
                raise ValueError(f"two recipes write {rel}")
            owner[rel] = job


def run_jobs(jobs, manifest, pool, log=print, remove_stale=True):
    """Runs every stale job; returns the list of error messages (empty on success).

    Finished jobs are recorded even when others fail, so a fix only rebuilds what failed.
    The caller saves the manifest.
    """
    out_dir = manifest.out_dir
    check_unique_outputs(jobs)
    stale = [job for job in jobs if not manifest.is_fresh(job)]
    wanted = [rel for job in jobs for rel in job.outputs]
    for rel in (manifest.remove_stale(wanted) if remove_stale else []):
        log(f"removed {rel}")
    errors = []
    log(f"{len(jobs)} recipes, {len(stale)} to build")
    stale.sort(key=lambda job: -job.weight)
    for job, stage, error, seconds in pool.imap_unordered(_execute, stale):
        if error:
            errors.append(error)
            log(f"FAILED {error}")
            continue
        _install(job, stage, out_dir)
        manifest.record(job)
        extra = f" +{len(job.outputs) - 1} more" if len(job.outputs) > 1 else ""
        log(f"built {job.name}{extra} ({seconds:.1f} s)")
    return errors
