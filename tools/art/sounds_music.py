"""Music and the ambient loop. Every loop is mixed in wrap mode: notes and reverb that ring past
the loop's end are heard over its start, so the file loops without a seam or a click."""
import math

import output
import synth as S

# ---------------------------------------------------------------- instruments (cached per note)

_memo = {}


def _cached(key, make):
    v = _memo.get(key)
    if v is None:
        v = make()
        _memo[key] = v
    return v


def pad(note, dur):
    def make():
        f = S.midi_hz(note)
        n = int((dur + 1.2) * S.SR)
        env = S.adsr(n, 0.6, 0.6, 0.75, 1.2, hold=dur)
        a = S.tone(f, n / S.SR, "soft", env, detune_cents=-7, vibrato=0.002, vib_rate=0.7)
        b = S.tone(f, n / S.SR, "soft", env, detune_cents=7, phase=0.3, vibrato=0.002, vib_rate=0.9)
        return [(x + y) * 0.5 for x, y in zip(a, b)]
    return _cached(("pad", note, dur), make)


def harp(note):
    def make():
        f = S.midi_hz(note)
        n = int(1.6 * S.SR)
        env = S.perc(n, 0.003, 1.5)
        bright = S.perc(n, 0.001, 0.25)
        return S.tone(f, 1.6, "soft", env, bright=bright, dark_timbre="sine")
    return _cached(("harp", note), make)


def bell(note, length=2.5):
    def make():
        return S.partials(S.midi_hz(note), length, [1.0, 2.0, 3.01, 4.17, 5.43],
                          [length, length * 0.6, length * 0.35, length * 0.2, length * 0.12],
                          [1.0, 0.45, 0.25, 0.12, 0.08])
    return _cached(("bell", note, length), make)


def bass(note, dur, timbre="tri"):
    def make():
        f = S.midi_hz(note)
        n = int((dur + 0.3) * S.SR)
        env = S.adsr(n, 0.01, 0.15, 0.8, 0.3, hold=dur)
        a = S.tone(f, n / S.SR, timbre, env)
        sub = S.tone(f / 2, n / S.SR, "sine", env)
        return [x * 0.7 + y * 0.4 for x, y in zip(a, sub)]
    return _cached(("bass", note, dur, timbre), make)


def pluck_bass(note, dur):
    def make():
        f = S.midi_hz(note)
        n = int((dur + 0.08) * S.SR)
        env = S.adsr(n, 0.004, 0.12, 0.55, 0.08, hold=dur)
        bright = S.perc(n, 0.001, 0.18)
        a = S.tone(f, n / S.SR, "saw", env, bright=bright, dark_timbre="tri")
        sub = S.tone(f / 2, n / S.SR, "sine", env)
        return [x * 0.6 + y * 0.45 for x, y in zip(a, sub)]
    return _cached(("pluck_bass", note, dur), make)


def lead(note, dur):
    def make():
        f = S.midi_hz(note)
        n = int((dur + 0.15) * S.SR)
        env = S.adsr(n, 0.012, 0.1, 0.7, 0.15, hold=dur)
        bright = S.adsr(n, 0.02, 0.25, 0.45, 0.15, hold=dur)
        return S.tone(f, n / S.SR, "reed", env, bright=bright, dark_timbre="sine", vibrato=0.004, vib_rate=5.5)
    return _cached(("lead", note, dur), make)


def brass(note, dur):
    def make():
        f = S.midi_hz(note)
        n = int((dur + 0.25) * S.SR)
        env = S.adsr(n, 0.03, 0.2, 0.75, 0.25, hold=dur)
        bright = S.adsr(n, 0.05, 0.3, 0.55, 0.25, hold=dur)
        a = S.tone(f, n / S.SR, "saw", env, bright=bright, dark_timbre="soft", vibrato=0.003, vib_rate=5.0)
        b = S.tone(f, n / S.SR, "saw", env, bright=bright, dark_timbre="soft", detune_cents=9, phase=0.4)
        return [(x + y) * 0.5 for x, y in zip(a, b)]
    return _cached(("brass", note, dur), make)


def arp_pluck(note):
    def make():
        f = S.midi_hz(note)
        n = int(0.35 * S.SR)
        return S.tone(f, 0.35, "tri", S.perc(n, 0.002, 0.3))
    return _cached(("arp", note), make)


def kick():
    def make():
        n = int(0.32 * S.SR)
        body = S.tone(110, 0.32, "sine", S.perc(n, 0.001, 0.3), glide_to=42)
        click = S.lowpass(S.noise(int(0.01 * S.SR), S.rng(1)), 3000)
        S.add(body, click, 0, 0.3)
        return body
    return _cached(("kick",), make)


def snare():
    def make():
        n = int(0.22 * S.SR)
        nz = S.highpass(S.bandpass(S.noise(n, S.rng(2)), 2200, 0.8), 600)
        nz = S.mul(nz, S.perc(n, 0.001, 0.18))
        body = S.tone(190, 0.22, "sine", S.perc(n, 0.001, 0.09), glide_to=160)
        return [a * 1.6 + b * 0.5 for a, b in zip(nz, body)]
    return _cached(("snare",), make)


def hat(open_=False):
    def make():
        d = 0.3 if open_ else 0.05
        n = int(d * S.SR)
        nz = S.highpass(S.noise(n, S.rng(3 if open_ else 4)), 7000)
        return S.mul(nz, S.perc(n, 0.001, d))
    return _cached(("hat", open_), make)


def timpani(note):
    def make():
        f = S.midi_hz(note)
        n = int(1.2 * S.SR)
        body = S.tone(f * 1.06, 1.2, "sine", S.perc(n, 0.003, 1.0), glide_to=f)
        over = S.tone(f * 1.5, 1.2, "sine", S.perc(n, 0.003, 0.4))
        nz = S.mul(S.lowpass(S.noise(n, S.rng(5)), 600), S.perc(n, 0.001, 0.12))
        return [a + b * 0.3 + c * 0.6 for a, b, c in zip(body, over, nz)]
    return _cached(("timp", note), make)


# ---------------------------------------------------------------- songs

class Song:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.bpb = beats_per_bar
        self.length = self.beat * beats_per_bar * bars
        self.tracks = {}

    def track(self, name):
        t = self.tracks.get(name)
        if t is None:
            t = S.buffer(self.length)
            self.tracks[name] = t
        return t

    def at(self, bar, beat=0.0):
        return (bar * self.bpb + beat) * self.beat

    def put(self, name, sound, bar, beat=0.0, gain=1.0):
        S.add(self.track(name), sound, self.at(bar, beat), gain, wrap=True)

    def mix(self, gains, reverb=None, target=0.7):
        n = len(next(iter(self.tracks.values())))
        dry = [0.0] * n
        wet_send = [0.0] * n
        for name, t in self.tracks.items():
            g, send = gains.get(name, (1.0, 0.0))
            for i, v in enumerate(t):
                dry[i] += v * g
                wet_send[i] += v * g * send
        if reverb:
            wet = S.reverb(wet_send, wet=1.0, room=reverb, loop=True)
            dry = [a + b for a, b in zip(dry, wet)]
        return S.normalize(dry, target)


def title_music():
    """A calm loop in D dorian: soft pad, a harp arpeggio, a sparse bell tune. 96 bpm, 8 bars,
    20 seconds."""
    song = Song(96, 8)
    chords = [
        (50, [57, 60, 64, 65]),   # D minor with the ninth
        (43, [59, 62, 67, 69]),   # G major: the bright sixth of the mode
        (45, [55, 60, 64, 67]),   # A minor seventh
        (41, [57, 60, 64, 67]),   # F major seventh
        (50, [57, 62, 65, 69]),   # D minor
        (43, [59, 62, 67, 71]),   # G major
        (48, [55, 60, 64, 67]),   # C major
        (45, [57, 62, 64, 69]),   # A suspended, leaning back to D
    ]
    bar_len = song.beat * 4
    for bar, (root, voicing) in enumerate(chords):
        for note in voicing:
            song.put("pad", pad(note, bar_len * 0.95), bar)
        song.put("bass", bass(root, bar_len * 0.9, "sine"), bar)
        pattern = [0, 1, 2, 3, 4, 3, 2, 1]
        tones = voicing + [voicing[0] + 12]
        for k, idx in enumerate(pattern):
            song.put("harp", harp(tones[idx] + 12), bar, k * 0.5, gain=0.9 if k % 2 == 0 else 0.6)
    melody = [
        (0, 0, 81, 2), (0, 2, 77, 1), (0, 3, 76, 1),
        (1, 0, 74, 3), (1, 3, 79, 1),
        (2, 0, 76, 2), (2, 2, 72, 2),
        (3, 0, 69, 4),
        (4, 0, 81, 1.5), (4, 1.5, 79, 0.5), (4, 2, 77, 2),
        (5, 0, 79, 2), (5, 2, 83, 2),
        (6, 0, 79, 1), (6, 1, 76, 1), (6, 2, 72, 2),
        (7, 0, 76, 4),
    ]
    for bar, beat, note, length in melody:
        song.put("bell", bell(note, 1.2 + length * 0.6), bar, beat)
    return song.mix({"pad": (0.22, 0.5), "bass": (0.35, 0.1), "harp": (0.16, 0.6), "bell": (0.28, 0.7)},
                    reverb=0.85, target=0.7)


def game_music():
    """An upbeat loop in A dorian: drums, a plucked bass, a reedy lead, and in the second half an
    arpeggio and a bell doubling. 128 bpm, 16 bars, 30 seconds."""
    song = Song(128, 16)
    chords = {
        "Am": (45, [57, 60, 64]),
        "D": (50, [57, 62, 66]),
        "G": (43, [55, 59, 62]),
        "C": (48, [55, 60, 64]),
        "Em": (40, [55, 59, 64]),
    }
    order = ["Am", "D", "Am", "G", "C", "G", "Am", "Em"] * 2
    bar_len = song.beat * 4
    for bar, name in enumerate(order):
        root, voicing = chords[name]
        for note in voicing:
            song.put("pad", pad(note, bar_len * 0.9), bar)
        # Bass in eighths: root, root, octave, root, fifth, root, octave, fifth.
        steps = [0, 0, 12, 0, 7, 0, 12, 7]
        for k, st in enumerate(steps):
            song.put("bass", pluck_bass(root + st, song.beat * 0.42), bar, k * 0.5, gain=1.0 if k % 2 == 0 else 0.8)
        # Drums.
        for b in (0, 2):
            song.put("kick", kick(), bar, b)
        if bar % 2 == 1:
            song.put("kick", kick(), bar, 2.5, gain=0.8)
        for b in (1, 3):
            song.put("snare", snare(), bar, b)
        for k in range(8):
            song.put("hat", hat(), bar, k * 0.5, gain=0.55 if k % 2 == 0 else 0.9)
        if bar % 4 == 3:
            song.put("hat", hat(True), bar, 3.5, gain=0.8)
        if bar % 8 == 7:
            for k in range(4):
                song.put("snare", snare(), bar, 3 + k * 0.25, gain=0.35 + k * 0.15)
        if bar >= 8:
            tones = voicing + [voicing[0] + 12]
            for k in range(16):
                song.put("arp", arp_pluck(tones[[0, 1, 2, 3, 2, 1, 0, 1][k % 8]] + 12), bar, k * 0.25,
                         gain=1.0 if k % 4 == 0 else 0.7)
    motif = [
        [(0, 76, 0.5), (0.5, 74, 0.5), (1, 72, 0.5), (1.5, 74, 0.5), (2, 76, 1), (3, 69, 1)],
        [(0, 78, 1), (1, 76, 0.5), (1.5, 74, 0.5), (2, 74, 1.5), (3.5, 76, 0.5)],
        [(0, 72, 0.5), (0.5, 71, 0.5), (1, 69, 1), (2, 76, 1), (3, 74, 1)],
        [(0, 71, 1.5), (1.5, 74, 0.5), (2, 79, 1), (3, 78, 0.5), (3.5, 76, 0.5)],
        [(0, 76, 1), (1, 79, 1), (2, 81, 1.5), (3.5, 79, 0.5)],
        [(0, 78, 1), (1, 74, 1), (2, 71, 2)],
        [(0, 72, 0.5), (0.5, 74, 0.5), (1, 76, 0.5), (1.5, 79, 0.5), (2, 81, 1), (3, 76, 1)],
        [(0, 79, 1.5), (1.5, 78, 0.5), (2, 76, 2)],
    ]
    for bar in range(16):
        for beat, note, length in motif[bar % 8]:
            song.put("lead", lead(note, length * song.beat * 0.9), bar, beat)
            if bar >= 8:
                song.put("bell", bell(note + 12, 0.8), bar, beat)
    return song.mix({"pad": (0.10, 0.4), "bass": (0.34, 0.05), "kick": (0.55, 0.0), "snare": (0.28, 0.25),
                     "hat": (0.09, 0.1), "arp": (0.09, 0.4), "lead": (0.2, 0.35), "bell": (0.07, 0.5)},
                    reverb=0.7, target=0.72)


def win_music():
    """A short fanfare in D major that can loop: brass, timpani, a snare roll. 120 bpm, 4 bars,
    8 seconds."""
    song = Song(120, 4)
    chords = [(38, [62, 66, 69]), (43, [62, 67, 71]), (45, [61, 64, 69]), (38, [62, 66, 69, 74])]
    bar_len = song.beat * 4
    for bar, (root, voicing) in enumerate(chords):
        for note in voicing:
            song.put("chord", brass(note - 12 if note > 70 else note, bar_len * 0.85), bar, 0)
        song.put("timp", timpani(root), bar, 0)
        song.put("timp", timpani(root), bar, 2.5, gain=0.5)
        song.put("bass", bass(root + 12, bar_len * 0.8), bar)
    melody = [(0, 69, 0.33), (0.33, 74, 0.33), (0.67, 78, 0.33), (1, 81, 2), (3, 78, 0.5), (3.5, 81, 0.5),
              (4, 83, 1.5), (5.5, 81, 0.5), (6, 79, 1), (7, 78, 1),
              (8, 76, 0.5), (8.5, 78, 0.5), (9, 79, 1), (10, 81, 1), (11, 85, 1),
              (12, 86, 3), (15, 81, 1)]
    for beat, note, length in melody:
        song.put("lead", brass(note, length * song.beat * 0.92), 0, beat)
        song.put("sparkle", bell(note + 12, 1.0), 0, beat)
    for k in range(16):
        song.put("roll", snare(), 3, k * 0.25, gain=0.2 + 0.5 * k / 16)
    return song.mix({"chord": (0.12, 0.4), "timp": (0.5, 0.3), "bass": (0.3, 0.1), "lead": (0.3, 0.35),
                     "sparkle": (0.06, 0.6), "roll": (0.18, 0.3)}, reverb=0.8, target=0.72)


def wind():
    """Soft wind, 10 seconds: band-passed noise whose centre and loudness drift in gusts, with a
    faint whistle. The drifts repeat exactly over the loop; the extra second rendered past the end
    is crossfaded into the start, which hides the filters' warm-up."""
    length = 10.0
    n = int(length * S.SR)
    extra = int(1.0 * S.SR)
    total = n + extra
    rng = S.rng(77)
    raw = S.noise(total, rng)

    def centre(i):
        t = i / n
        return 420 + 260 * math.sin(2 * math.pi * t * 2 + 0.4) + 140 * math.sin(2 * math.pi * t * 5 + 1.1)

    body = S.bandpass(raw, centre, 1.4)
    whistle = S.bandpass(S.noise(total, S.rng(78)), lambda i: 1300 + 200 * math.sin(2 * math.pi * i / n * 3), 12.0)
    out = [0.0] * total
    for i in range(total):
        t = i / n
        gust = 0.55 + 0.3 * math.sin(2 * math.pi * t * 3 + 0.2) + 0.15 * math.sin(2 * math.pi * t * 7 + 2.0)
        whistle_amt = max(0.0, math.sin(2 * math.pi * t * 2 + 2.4)) ** 3
        out[i] = body[i] * gust + whistle[i] * 0.35 * whistle_amt
    low = S.lowpass(out, 1800)
    # Equal-power crossfade of the tail into the head.
    loop = low[:n]
    for i in range(extra):
        k = i / extra
        loop[i] = low[i] * math.sin(k * math.pi / 2) + low[n + i] * math.cos(k * math.pi / 2)
    return S.normalize(loop, 0.55)


# ---------------------------------------------------------------- mastering

MUSIC_RMS_DB = -10.0   # as loud as current game soundtracks; the game's music scale of 0.065
MUSIC_CEILING = 0.89   # (-23.7 dB) then sets it a few dB under the effects in the mix
MUSIC_KNEE = 0.5

def soft_limit(v, knee=MUSIC_KNEE, ceiling=MUSIC_CEILING):
    """Leaves a sample alone below the knee and bends it smoothly toward the ceiling above it.
    It looks at one sample at a time, so a loop that was seamless stays seamless."""
    a = abs(v)
    if a <= knee:
        return v
    room = ceiling - knee
    bent = knee + room * math.tanh((a - knee) / room)
    return bent if v > 0 else -bent

def rms_db(x):
    r = math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    return 20 * math.log10(r) if r > 0 else -120.0

def master(x, target_db=MUSIC_RMS_DB):
    """Raises a mix to the target loudness (RMS in the file), limiting its peaks under the
    ceiling: the gain is searched so that the limited result lands on the target."""
    lo, hi = 0.0, 20.0
    for _ in range(40):
        g = (lo + hi) / 2
        if rms_db([soft_limit(v * g) for v in x[::7]]) < target_db:
            lo = g
        else:
            hi = g
    return [soft_limit(v * lo) for v in x]


def make():
    S.write_wav(output.sound_path("music/title.wav"), master(title_music()))
    S.write_wav(output.sound_path("music/game.wav"), master(game_music()))
    S.write_wav(output.sound_path("music/win.wav"), master(win_music()))
    S.write_wav(output.sound_path("ambient/wind.wav"), wind())


if __name__ == "__main__":
    make()
