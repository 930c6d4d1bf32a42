"""Running the external encoders and renderers, failing loudly with their output."""
import subprocess


class ToolError(RuntimeError):
    pass


def run(args, what, ok_codes=(0,), **kwargs):
    """Runs a command; on failure raises ToolError naming `what` (usually the asset path)."""
    try:
        proc = subprocess.run([str(a) for a in args], capture_output=True, **kwargs)
    except FileNotFoundError as e:
        raise ToolError(f"{what}: tool not found: {args[0]} ({e})") from None
    if proc.returncode not in ok_codes:
        err = proc.stderr.decode(errors="replace").strip()
        raise ToolError(f"{what}: {' '.join(map(str, args))} failed ({proc.returncode}): {err}")
    return proc


def output(args, what):
    return run(args, what).stdout.decode()
