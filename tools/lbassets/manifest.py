"""The build manifest: which recipe key produced each output, and the output's content hash.

An output is rebuilt when its job's key changed, the file is missing, or its bytes no longer
match what was written (edited or damaged by hand). The manifest also keeps the SVG text that
picture generators wrote, so unchanged generators need not run again.
"""
import json
import os
from pathlib import Path

from .fingerprint import sha256_file

MANIFEST_NAME = ".manifest.json"


class Manifest:
    def __init__(self, out_dir, entries, generated):
        self.out_dir = Path(out_dir)
        self.entries = entries  # output path (relative) -> {"key": ..., "sha256": ...}
        self.generated = generated  # generator path -> {"key": ..., "files": {name: text}}

    @classmethod
    def load(cls, out_dir):
        path = Path(out_dir) / MANIFEST_NAME
        if not path.exists():
            return cls(out_dir, {}, {})
        try:
            data = json.loads(path.read_text())
            return cls(out_dir, dict(data["outputs"]), dict(data["generated"]))
        except (ValueError, KeyError, TypeError):
            # A damaged manifest only costs a full rebuild, never a wrong skip.
            print(f"warning: {path} is unreadable, rebuilding everything")
            return cls(out_dir, {}, {})

    def is_fresh(self, job):
        for rel in job.outputs:
            entry = self.entries.get(rel)
            path = self.out_dir / rel
            if entry is None or entry["key"] != job.key or not path.is_file():
                return False
            if sha256_file(path) != entry["sha256"]:
                return False
        return True

    def record(self, job):
        for rel in job.outputs:
            self.entries[rel] = {"key": job.key, "sha256": sha256_file(self.out_dir / rel)}

    def remove_stale(self, wanted):
        """Deletes outputs that an earlier build wrote but no recipe produces any more."""
        removed = []
        for rel in sorted(set(self.entries) - set(wanted)):
            path = self.out_dir / rel
            if path.is_file():
                path.unlink()
                removed.append(rel)
            del self.entries[rel]
            _prune_empty_dirs(path.parent, self.out_dir)
        return removed

    def save(self):
        path = self.out_dir / MANIFEST_NAME
        tmp = path.with_suffix(".tmp")
        tmp.write_text(json.dumps({"outputs": self.entries, "generated": self.generated}, indent=1, sort_keys=True) + "\n")
        os.replace(tmp, path)


def _prune_empty_dirs(directory, root):
    while directory != root and directory.is_dir() and not any(directory.iterdir()):
        directory.rmdir()
        directory = directory.parent
