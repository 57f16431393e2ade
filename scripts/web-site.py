#!/usr/bin/python3
"""Writes the browser's site: the page, its code, the content in parts, the icons, the manifest
and the service worker, and nothing of the build.

    web-site.py --assets DIR --code DIR --icons DIR --templates DIR --cache DIR --out SITE

The content is the desktop's, made smaller for the network where that costs nothing a player
sees: pictures without transparency as JPEG (under their own names: SDL_image reads a picture
by its bytes), music at the bitrate it needs, the Chinese font cut to the characters the game's
texts use. It comes in parts, fetched in the order a player needs them: "title" and one
"title-LANG" before the first screen, then "menus", "sounds", "table", "chapters", "music" and the other
language's title part. Each part is one file of the files' bytes back to back; the page learns
where each file lies from the index written into it. Text-like files get a gzip copy beside them
(FILE.gz) for a server to send instead where the browser takes it.

Runs on Debian's python3 for its fontTools (python3-fonttools); uses ImageMagick's convert and
lame.
"""

import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# Quality of the JPEG copies: the skies' gradients show no steps at this setting.
JPEG_QUALITY = 88
# A JPEG copy is kept only where it saves at least this share of the picture's bytes.
JPEG_SAVING = 0.25
# The music is soft synthesised pads and bells with next to nothing above 11 kHz (under -49 dB
# of the whole there): 64 kbit/s, at the 24 kHz lame takes for it, keeps all of it.
MUSIC_KBPS = 64
# A gzip copy is kept where it saves at least this share (a part of pictures and sound with a
# font or levels in it still gains that).
GZIP_SAVING = 0.03

LANGUAGES = {'en': 'configs/lang-en.json', 'zh': 'configs/lang-ch.json'}
CJK_FONT = 'fonts/FZCuYuan-M03S.ttf'
# The pictures the page shows while it loads, the game's own loading screen (CLoading's, which
# the page's covers in the browser).
LOADING = {'en': 'theme/bg.png', 'zh': 'theme/bg_ch.png'}


def level_number(path):
    m = re.match(r'level/level_a_(\d+)\.json$', path)
    return int(m.group(1)) if m else None


def chapter_of_level(path):
    n = level_number(path)
    return None if n is None else (n - 1) // 100


# Each file goes to the first part whose rule takes it; what no rule names goes with the table,
# so that new content always ships.
RULES = [
    ('title-en', lambda p: p in ('start/logo_en.png', 'fonts/Borghs_Normal.ttf',
                                 'fonts/Borghs_Normal.LICENSE.txt')),
    ('title-zh', lambda p: p in ('start/logo_ch.png', CJK_FONT, 'fonts/FZCuYuan-M03S.LICENSE.txt')),
    # The title, its shop button and sound switches, the exit and rate prompts it may open,
    # the one effect it plays (its buttons' click) and the menu's music.
    ('title', lambda p: p.startswith('configs/') or p.startswith('start/') or
     p in ('ui/gui_pause.png', 'ui/focus_glow.png', 'ui/exit.csb', 'ui/rate.csb',
           'ui/score_window.png', 'ui/ms_music_on.png', 'ui/ms_music_off.png',
           'ui/ms_sound_on.png', 'ui/ms_sound_off.png', 'fonts/Fitzgerald_Regular.ttf',
           'fonts/Fitzgerald_Regular.LICENSE.txt', 'sound/background0.mp3',
           'sound/ButtonClick.mp3')),
    ('music', lambda p: p.startswith('sound/background')),
    # The other effects: the game asks for them at its start and takes each as it comes.
    ('sounds', lambda p: p.startswith('sound/')),
    ('chapters', lambda p: re.match(r'theme/bg[2-9]\.png$', p) is not None or
     (chapter_of_level(p) or 0) > 0),
    # The chapter screen, the level lists and the shop.
    ('menus', lambda p: (p.startswith('theme/') and re.match(r'theme/bg\d*(_ch)?\.png$', p) is None)
     or p in ('ui/left2.png', 'ui/right2.png', 'ui/chest.png', 'fonts/PhattPhreddy.ttf',
              'fonts/PhattPhreddy.LICENSE.txt') or p.startswith('ui/coins_')),
    ('table', lambda p: True),
]
FIRST = ['title', 'title-en', 'title-zh']
ORDER = ['title', 'title-en', 'title-zh', 'menus', 'sounds', 'table', 'chapters', 'music']


def note(text):
    print('web-site: ' + text, file=sys.stderr)


def digest(*chunks):
    h = hashlib.sha256()
    for c in chunks:
        h.update(c if isinstance(c, bytes) else c.encode())
    return h.hexdigest()[:16]


class Cache:
    """Converted files kept by what they were made from, so a rebuild converts only what
    changed."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)

    def get(self, kind, source, make):
        key = os.path.join(self.folder, kind + '-' + digest(kind, source))
        if not os.path.exists(key):
            made = make()
            with open(key + '.part', 'wb') as f:
                f.write(made)
            os.replace(key + '.part', key)
        with open(key, 'rb') as f:
            return f.read()


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, **kwargs)
    if result.returncode != 0:
        raise RuntimeError('%s failed: %s' % (command[0], result.stderr.decode(errors='replace')))
    return result.stdout


def is_opaque(png):
    return run(['convert', 'png:-', '-format', '%[opaque]', 'info:'], input=png).strip() == b'true'


def as_jpeg(png):
    return run(['convert', 'png:-', '-strip', '-sampling-factor', '4:2:0', '-quality',
                str(JPEG_QUALITY), 'jpeg:-'], input=png)


def smaller_picture(png, cache):
    def make():
        data = png
        if not is_opaque(data):
            return b''
        jpeg = as_jpeg(data)
        return jpeg if len(jpeg) <= len(data) * (1 - JPEG_SAVING) else b''
    jpeg = cache.get('jpeg%d' % JPEG_QUALITY, png, make)
    return jpeg or png


def music_at_its_bitrate(mp3, cache, scratch):
    def make():
        data = mp3
        source, wav, out = (os.path.join(scratch, n) for n in ('in.mp3', 'in.wav', 'out.mp3'))
        with open(source, 'wb') as f:
            f.write(data)
        # Decoded first: lame drops the first encoding's delay and padding, so a looping track
        # keeps its length.
        run(['lame', '--quiet', '--decode', source, wav])
        run(['lame', '--quiet', '-b', str(MUSIC_KBPS), wav, out])
        with open(out, 'rb') as f:
            made = f.read()
        for n in (source, wav, out):
            os.remove(n)
        return made if len(made) < len(data) else data
    return cache.get('mp3-%d' % MUSIC_KBPS, mp3, make)


def texts_characters(assets):
    chars = set(chr(c) for c in range(0x20, 0x7f))
    # The typographic marks a translated line may use beside those it does.
    chars.update('，。！？：；、“”‘’（）《》…—·％')
    for path in LANGUAGES.values():
        with open(os.path.join(assets, path), encoding='utf-8') as f:
            for value in json.load(f).values():
                if isinstance(value, str):
                    chars.update(value)
    chars.discard('\n')
    return ''.join(sorted(chars))


def cut_font(ttf, characters, cache):
    def make():
        from fontTools import subset
        from fontTools.ttLib import TTFont
        import io
        # The desktop's file is a collection whose first font the game draws with.
        font = TTFont(io.BytesIO(ttf), fontNumber=0)
        options = subset.Options()
        options.name_IDs = ['*']
        options.name_languages = ['*']
        options.notdef_outline = True
        cutter = subset.Subsetter(options=options)
        cutter.populate(text=characters)
        cutter.subset(font)
        out = io.BytesIO()
        font.save(out)
        return out.getvalue()
    return cache.get('font', ttf + characters.encode('utf-8'), make)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    # Text, code, levels and fonts shrink under gzip; pictures and sound do not.
    packed = gzip.compress(data, 9, mtime=0)
    gz = path + '.gz'
    if len(packed) <= len(data) * (1 - GZIP_SAVING):
        with open(gz, 'wb') as f:
            f.write(packed)
        return len(packed)
    if os.path.exists(gz):
        os.remove(gz)
    return len(data)


def content_files(assets):
    found = []
    for folder, _, names in os.walk(assets):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, '/'))
    return sorted(found, key=lambda p: (level_number(p) or 0, p))


def main():
    ap = argparse.ArgumentParser()
    for name in ('assets', 'code', 'icons', 'templates', 'cache', 'out'):
        ap.add_argument('--' + name, required=True)
    args = ap.parse_args()
    cache = Cache(args.cache)
    scratch = os.path.join(args.cache, 'scratch')
    os.makedirs(scratch, exist_ok=True)

    # A new folder each time, moved in at the end: a server never sees half a site.
    out = args.out
    staging = out + '.new'
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)

    characters = texts_characters(args.assets)
    loading = {lang: None for lang in LOADING}
    parts = {name: [] for name in ORDER}
    unplaced = []
    for path in content_files(args.assets):
        with open(os.path.join(args.assets, path), 'rb') as f:
            data = f.read()
        if path.endswith('.png'):
            data = smaller_picture(data, cache)
        elif path.startswith('sound/background') and path.endswith('.mp3'):
            data = music_at_its_bitrate(data, cache, scratch)
        elif path == CJK_FONT:
            data = cut_font(data, characters, cache)
        for lang, picture in LOADING.items():
            if path == picture:
                loading[lang] = data
        if path in LOADING.values():
            continue  # the page fetches it first and shows it itself
        for name, takes in RULES:
            if takes(path):
                if name == 'table' and not (path.startswith(('cards/', 'effect/', 'ui/',
                                                             'level/', 'fonts/combo-num', 'icon/', 'guide/',
                                                             'theme/bg1.png'))):
                    unplaced.append(path)
                parts[name].append((path, data))
                break
    for path in unplaced:
        note('%s has no part of its own; it comes with the table' % path)

    index = {}
    sent = {}
    for name in ORDER:
        blob = bytearray()
        files = []
        for path, data in parts[name]:
            files.append([path, len(blob), len(blob) + len(data)])
            blob += data
        url = 'content/%s.data' % name
        sent[url] = write(os.path.join(staging, url), bytes(blob))
        index[name] = {'url': url, 'size': len(blob), 'files': files}
    for lang, data in loading.items():
        if data is None:
            raise SystemExit('web-site: no %s in %s' % (LOADING[lang], args.assets))
        url = 'loading-%s.jpg' % lang
        sent[url] = write(os.path.join(staging, url), data)
        index['loading-' + lang] = {'url': url, 'size': len(data)}

    for name in ('gloamdeck.js', 'gloamdeck.wasm'):
        with open(os.path.join(args.code, name), 'rb') as f:
            data = f.read()
        sent[name] = write(os.path.join(staging, name), data)
        index[name] = {'url': name, 'size': len(data)}
    for name in sorted(os.listdir(args.icons)):
        with open(os.path.join(args.icons, name), 'rb') as f:
            sent['icons/' + name] = write(os.path.join(staging, 'icons', name), f.read())
    with open(os.path.join(args.templates, 'manifest.webmanifest'), 'rb') as f:
        sent['manifest.webmanifest'] = write(os.path.join(staging, 'manifest.webmanifest'),
                                             f.read())

    with open(os.path.join(args.templates, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    marker = '/*SITE*/{}'
    if marker not in page:
        raise SystemExit('web-site: the page has no %s for the content index' % marker)
    page = page.replace(marker, json.dumps(index, separators=(',', ':')))
    sent['index.html'] = write(os.path.join(staging, 'index.html'), page.encode('utf-8'))

    # The build's version is everything the worker caches; a new one replaces the cache whole.
    listed = sorted(sent)
    h = hashlib.sha256()
    for name in listed:
        with open(os.path.join(staging, name), 'rb') as f:
            h.update(name.encode() + b'\0' + f.read())
    version = h.hexdigest()[:16]
    with open(os.path.join(args.templates, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    for marker, value in (("'/*VERSION*/'", json.dumps(version)),
                          ('/*FILES*/[]', json.dumps(['./'] + listed))):
        if marker not in worker:
            raise SystemExit('web-site: the service worker has no %s' % marker)
        worker = worker.replace(marker, value)
    write(os.path.join(staging, 'sw.js'), worker.encode('utf-8'))

    shutil.rmtree(out, ignore_errors=True)
    os.replace(staging, out)
    first = {lang: sum(sent[n] for n in ('index.html', 'gloamdeck.js', 'gloamdeck.wasm',
                                          'loading-%s.jpg' % lang, 'content/title.data',
                                          'content/title-%s.data' % lang))
             for lang in LOADING}
    note('site %s (version %s): first screen %s, all %.2f MB as sent' % (
        out, version, ', '.join('%s %.2f MB' % (l, b / 1e6) for l, b in first.items()),
        sum(sent.values()) / 1e6))


if __name__ == '__main__':
    main()
