#!/usr/bin/env python3
"""Checks that the engine stand-in's public headers include no more than their Unreal Engine 5.4 namesakes.

Every stand-in public header that plug-in files reach (directly or through other stand-in headers) and that has a
namesake in UE 5.4 (the same include name under a module's Public, Classes or Internal folder) may include only
engine headers that the namesake's own include closure reaches too, so that a plug-in file relying on a transitive
include builds here only where it builds against the engine. Exceptions are the rows of the table under
"### Includes beyond the engine's" in Engine/README.md (columns: header, included header, why).

The engine is read from a git copy of UE 5.4 (UE_MIRROR or --mirror: its git dir). The closure is textual: every
#include of a header counts whatever the preprocessor conditions around it, and COMPILED_PLATFORM_HEADER names
the Linux header, so it is a superset of what a Linux build of the engine sees.

Usage: CheckStandInIncludes.py [--project DIR] [--mirror GITDIR] [--skip-code N]
(without --mirror or UE_MIRROR: .mirror/*UnrealEngine*/repo beside the project or its parent folder)
Prints one line per offending include and a summary; exits 1 on any, 2 (or --skip-code) when no engine copy.
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.M)
PLATFORM_INCLUDE = re.compile(
    r'^[ \t]*#[ \t]*include[ \t]+COMPILED_PLATFORM_HEADER(?:_WITH_PREFIX)?\(\s*(?:([\w/]+)\s*,\s*)?([\w.]+)\s*\)', re.M)
UE_SOURCE_ROOTS = ('Engine/Source/Runtime/', 'Engine/Source/Editor/', 'Engine/Source/Developer/',
                   'Engine/Source/ThirdParty/')
HEADER_DIRS = ('Public', 'Classes', 'Internal')


def includes_of(text):
    """Include names of a header's text: (angle, name) pairs, platform headers as the Linux build names them."""
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    out = [(kind == '<', name.strip()) for kind, name in INCLUDE.findall(text)]
    for prefix, name in PLATFORM_INCLUDE.findall(text):
        out.append((False, (prefix + '/' if prefix else '') + 'Linux/Linux' + name))
    return out


class Engine:
    """UE 5.4 headers of a git copy: include names, module folders, include closures."""

    def __init__(self, gitdir):
        self.gitdir = gitdir
        files = subprocess.run(['git', '--git-dir', gitdir, 'ls-tree', '-r', '--name-only', 'HEAD', '--',
                                'Engine/Source'], capture_output=True, text=True, check=True).stdout.splitlines()
        self.files = set(files)
        module_dirs = {os.path.dirname(f) for f in files
                       if f.endswith('.Build.cs') and f.startswith(UE_SOURCE_ROOTS)}
        self.by_name = {}       # include name -> UE paths
        self.module_of = {}     # UE path -> module folder
        for f in files:
            if not f.endswith(('.h', '.inl', '.hpp')):
                continue
            self.by_name.setdefault(f[len('Engine/Source/'):], []).append(f)
            parts = f.split('/')
            for i in range(len(parts) - 1, 2, -1):
                base = '/'.join(parts[:i])
                if base in module_dirs:
                    self.module_of[f] = base
                    sub = parts[i] if i < len(parts) else ''
                    if sub in HEADER_DIRS:
                        self.by_name.setdefault('/'.join(parts[i + 1:]), []).append(f)
                    break
        self.batch = subprocess.Popen(['git', '--git-dir', gitdir, 'cat-file', '--batch'],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.closures = {}
        self.edges = {}
        commit = subprocess.run(['git', '--git-dir', gitdir, 'rev-parse', 'HEAD'], capture_output=True, text=True,
                                check=True).stdout.strip()
        self.cache_path = os.path.join(os.environ.get('TMPDIR', '/tmp'), f'z9-ue-includes-{commit}.json')
        try:
            with open(self.cache_path, encoding='utf-8') as handle:
                self.include_lists = {k: [tuple(i) for i in v] for k, v in json.load(handle).items()}
        except (OSError, ValueError):
            self.include_lists = {}
        self.cache_dirty = False

    def includes(self, path):
        """Include names of one UE header (kept in a cache file per engine commit)."""
        if path not in self.include_lists:
            self.batch.stdin.write(f'HEAD:{path}\n'.encode())
            self.batch.stdin.flush()
            header = self.batch.stdout.readline().split()
            text = ''
            if len(header) >= 3 and header[1] != b'missing':
                size = int(header[2])
                text = self.batch.stdout.read(size + 1)[:size].decode('utf-8', 'replace')
            self.include_lists[path] = includes_of(text)
            self.cache_dirty = True
        return self.include_lists[path]

    def save_cache(self):
        if self.cache_dirty:
            temp = self.cache_path + f'.{os.getpid()}'
            with open(temp, 'w', encoding='utf-8') as handle:
                json.dump(self.include_lists, handle)
            os.replace(temp, self.cache_path)

    def resolve(self, name, includer=None, angle=False):
        """UE paths an include name can stand for: beside the includer first, then on the module include paths."""
        if name.endswith('.generated.h'):
            # the header tool's output includes these two (UhtHeaderCodeGenerator)
            return self.by_name.get('UObject/ObjectMacros.h', []) + self.by_name.get('UObject/ScriptMacros.h', [])
        if includer and not angle:
            near = os.path.normpath(os.path.join(os.path.dirname(includer), name))
            if near in self.files:
                return [near]
        found = self.by_name.get(name, [])
        if len(found) > 1 and includer in self.module_of:
            own = [f for f in found if self.module_of.get(f) == self.module_of[includer]]
            if own:
                return own
        return found

    def closure(self, path):
        """Every UE header that the header at path includes, directly or through others."""
        if path in self.closures:
            return self.closures[path]
        seen = set()
        pending = [path]
        while pending:
            current = pending.pop()
            if current not in self.edges:
                self.edges[current] = [target for angle, name in self.includes(current)
                                       for target in self.resolve(name, current, angle)]
            for target in self.edges[current]:
                if target not in seen:
                    seen.add(target)
                    pending.append(target)
        self.closures[path] = seen
        return seen


class StandIn:
    """The stand-in's public headers by include name, and the ones plug-in files reach."""

    def __init__(self, project):
        self.project = project
        self.by_name = {}
        source = os.path.join(project, 'Engine', 'Source')
        for root, dirs, files in os.walk(source):
            dirs.sort()
            rel_root = os.path.relpath(root, source).split(os.sep)
            if 'Public' not in rel_root or 'Programs' == rel_root[0]:
                continue
            public = rel_root.index('Public')
            for f in files:
                if f.endswith(('.h', '.inl')):
                    name = '/'.join(rel_root[public + 1:] + [f])
                    self.by_name.setdefault(name, os.path.join(root, f))

    def reached_from(self, roots):
        """Stand-in header include names reached from the files under roots."""
        reached = set()
        pending = []
        for root in roots:
            for dirpath, _, files in os.walk(root):
                for f in files:
                    if f.endswith(('.h', '.cpp', '.inl')):
                        pending.append(os.path.join(dirpath, f))
        seen_files = set()
        while pending:
            path = pending.pop()
            if path in seen_files:
                continue
            seen_files.add(path)
            with open(path, encoding='utf-8', errors='replace') as handle:
                text = handle.read()
            for _, name in includes_of(text):
                if name in self.by_name and name not in reached:
                    reached.add(name)
                    pending.append(self.by_name[name])
        return reached

    def includes_through_parts(self, name, engine):
        """A header's includes, and those of the stand-in-only headers it includes (parts of its own text)."""
        out = []
        pending = [name]
        seen = {name}
        while pending:
            for angle, inc in self.includes(pending.pop()):
                out.append((angle, inc))
                if inc in self.by_name and not engine.resolve(inc) and inc not in seen:
                    seen.add(inc)
                    pending.append(inc)
        return out

    def includes(self, name):
        with open(self.by_name[name], encoding='utf-8', errors='replace') as handle:
            return [(angle, inc) for angle, inc in includes_of(handle.read()) if not angle or inc in self.by_name]


def exceptions_from_readme(project):
    """(header, included header) pairs listed in Engine/README.md under "### Includes beyond the engine's"."""
    path = os.path.join(project, 'Engine', 'README.md')
    allowed = set()
    section = False
    with open(path, encoding='utf-8') as handle:
        for line in handle:
            if line.startswith('#'):
                section = line.strip() == "### Includes beyond the engine's"
                continue
            if section and line.startswith('|'):
                cells = [c.strip().strip('`') for c in line.strip().strip('|').split('|')]
                if len(cells) >= 2 and not set(cells[0]) <= set('-: ') and cells[0] != 'header':
                    allowed.add((cells[0], cells[1]))
    return allowed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--project', default=os.path.normpath(os.path.join(here, '..', '..')))
    parser.add_argument('--mirror', default=os.environ.get('UE_MIRROR', ''))
    parser.add_argument('--skip-code', type=int, default=2)
    args = parser.parse_args()

    gitdir = args.mirror
    if not gitdir:
        # a mirror of a public UE 5.4 copy kept beside the project (or beside its worktrees' folder)
        for base in (os.path.dirname(args.project), os.path.dirname(os.path.dirname(args.project))):
            found = sorted(glob.glob(os.path.join(base, '.mirror', '*UnrealEngine*', 'repo')))
            if found:
                gitdir = found[0]
                break
    if gitdir and os.path.isdir(os.path.join(gitdir, '.git')):
        gitdir = os.path.join(gitdir, '.git')
    if not gitdir or subprocess.run(['git', '--git-dir', gitdir, 'cat-file', '-e',
                                     'HEAD:Engine/Source/Runtime/Core/Public/CoreMinimal.h'],
                                    capture_output=True).returncode != 0:
        print('skip: no UE 5.4 engine copy (set UE_MIRROR to its git dir)')
        return args.skip_code

    engine = Engine(gitdir)
    standin = StandIn(args.project)
    allowed = exceptions_from_readme(args.project)
    reached = standin.reached_from([os.path.join(args.project, 'Plugins')])

    offences = []
    used_exceptions = set()
    checked = 0
    for name in sorted(reached):
        namesakes = engine.resolve(name)
        if not namesakes:
            continue
        checked += 1
        visible = set()
        for namesake in namesakes:
            visible |= engine.closure(namesake)
        for angle, inc in standin.includes_through_parts(name, engine):
            if angle and inc not in standin.by_name:
                continue  # the C++ library: not an engine header
            if inc.endswith('.generated.h'):
                continue  # the header tool's output for this header
            if any(target in visible for target in engine.resolve(inc)):
                continue
            if (name, inc) in allowed:
                used_exceptions.add((name, inc))
                continue
            where = 'has no UE 5.4 namesake' if not engine.resolve(inc) else 'is not included by UE 5.4\'s ' + name
            offences.append(f'{standin.by_name[name]}: includes "{inc}", which {where}')
    for name, inc in sorted(allowed - used_exceptions):
        offences.append(f'Engine/README.md: exception "{name}" -> "{inc}" is not needed (no such include beyond UE 5.4)')
    engine.save_cache()
    for line in offences:
        print(line.replace(args.project + os.sep, ''))
    print(f'{checked} stand-in headers reached from plug-in files checked against their UE 5.4 namesakes: '
          f'{len(offences)} offending includes, {len(used_exceptions)} listed exceptions')
    return 1 if offences else 0


if __name__ == '__main__':
    sys.exit(main())
