"""One-shot sound effects. Each is short, starts and ends at silence, and peaks below 0.9."""
import math

import output
import sounds_music as M
import synth as S


def _save(rel, x, target=0.8):
    S.write_wav(output.sound_path("sfx/" + rel), S.normalize(S.fade(x), target))


def sweep_noise(dur, f0, f1, q, seed, shape=None):
    """Noise through a band-pass whose centre glides from f0 to f1 (exponentially)."""
    n = int(dur * S.SR)
    raw = S.noise(n, S.rng(seed))
    band = S.bandpass(raw, lambda i: f0 * (f1 / f0) ** (i / n), q)
    if shape is None:
        shape = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return S.mul(band, shape)


def metal_hit(base, seed, dur=0.55):
    """A blade striking stone: free-bar partials over a gritty scrape."""
    n = int(dur * S.SR)
    ring = S.partials(base, dur, [1.0, 2.76, 5.40, 8.93, 13.34], [0.4, 0.28, 0.16, 0.1, 0.06],
                      [1.0, 0.7, 0.45, 0.3, 0.2], attack=0.0008)
    grit = S.bandpass(S.noise(n, S.rng(seed)), 3200, 1.5)
    grit = S.mul(grit, S.perc(n, 0.0005, 0.12))
    scrape = S.bandpass(S.noise(n, S.rng(seed + 1)), 1800, 4.0)
    scrape = S.mul(scrape, [math.exp(-i / (0.09 * S.SR)) * (1 + 0.5 * math.sin(i / S.SR * 2 * math.pi * 37))
                            for i in range(n)])
    return [a * 0.55 + b * 1.2 + c * 0.9 for a, b, c in zip(ring, grit, scrape)]


def thump(f0, f1, seed, dur=0.3):
    n = int(dur * S.SR)
    body = S.tone(f0, dur, "sine", S.perc(n, 0.002, 0.2), glide_to=f1)
    puff = S.mul(S.lowpass(S.noise(n, S.rng(seed)), 700), S.perc(n, 0.001, 0.1))
    grit = S.mul(S.highpass(S.noise(n, S.rng(seed + 1)), 2500), S.perc(n, 0.001, 0.04))
    return [a + b * 1.4 + c * 0.25 for a, b, c in zip(body, puff, grit)]


def seq(notes, voice, gap, tail=1.0):
    """Notes one after another `gap` seconds apart."""
    out = S.buffer(gap * len(notes) + tail)
    for k, note in enumerate(notes):
        S.add(out, voice(note), k * gap)
    return out


def chime(note, length=1.6):
    return S.partials(S.midi_hz(note), length, [1.0, 2.0, 3.0, 4.1, 5.9], [length, length * 0.5, length * 0.3,
                                                                           length * 0.2, length * 0.1],
                      [1.0, 0.3, 0.2, 0.1, 0.05])


def voice(f0, f1, dur, formants, seed, growl=0.0):
    """A creature's voice: a buzzing saw through two formant band-passes, with optional growl."""
    n = int(dur * S.SR)
    env = S.adsr(n, 0.06, 0.2, 0.8, dur * 0.4)
    src = S.tone(f0, dur, "saw", None, glide_to=f1, vibrato=0.02, vib_rate=6.0)
    if growl:
        src = [v * (1 - growl + growl * (0.5 + 0.5 * math.sin(2 * math.pi * 28 * i / S.SR))) for i, v in enumerate(src)]
    out = [0.0] * n
    for fc, q, g in formants:
        band = S.bandpass(src, fc, q)
        for i in range(n):
            out[i] += band[i] * g
    breath = S.bandpass(S.noise(n, S.rng(seed)), formants[0][0] * 1.5, 1.0)
    return [(o + b * 0.15) * e for o, b, e in zip(out, breath, env)]


def make():
    for k, (base, seed) in enumerate(((520, 10), (610, 20), (715, 30))):
        _save("sword_hit_%d.wav" % k, metal_hit(base, seed))
    _save("land_0.wav", thump(95, 45, 40), 0.75)
    _save("land_1.wav", thump(80, 40, 50), 0.75)
    _save("lift_0.wav", sweep_noise(0.45, 350, 1900, 1.6, 60), 0.6)

    # Game start: a quick rising arpeggio over a soft swell and a whoosh.
    start = seq([74, 77, 81, 86], lambda nt: M.harp(nt), 0.08, 1.2)
    S.add(start, sweep_noise(0.5, 500, 2400, 1.2, 61), 0.0, 0.35)
    for nt in (62, 69, 74):
        S.add(start, M.pad(nt, 0.5), 0.0, 0.2)
    _save("game_start.wav", start)

    # Win: a bright major arpeggio in bells over a brass chord.
    win = seq([74, 78, 81, 86, 90], lambda nt: chime(nt, 1.8), 0.09, 1.8)
    for nt in (62, 66, 69):
        S.add(win, M.brass(nt, 1.0), 0.1, 0.35)
    _save("win.wav", win)

    # Title: one soft chime with its fifth.
    title = chime(86, 2.2)
    S.add(title, chime(93, 1.6), 0.12, 0.5)
    _save("title.wav", title, 0.6)

    def click(f, dur, seed):
        n = int(dur * S.SR)
        tone = S.tone(f, dur, "sine", S.perc(n, 0.0005, dur * 0.8), glide_to=f * 0.8)
        tick = S.mul(S.highpass(S.noise(n, S.rng(seed)), 4000), S.perc(n, 0.0003, 0.008))
        return [a + b * 0.4 for a, b in zip(tone, tick)]

    _save("ui_click_0.wav", click(1500, 0.05, 70), 0.5)
    _save("ui_click_1.wav", click(900, 0.06, 71), 0.5)
    _save("ui_transition.wav", sweep_noise(0.45, 1600, 450, 1.3, 72), 0.45)

    # Checkpoint: two bell notes rising, the second with a shimmer.
    cp = S.buffer(1.6)
    S.add(cp, chime(81, 1.2))
    second = chime(88, 1.4)
    second = [v * (1 + 0.25 * math.sin(2 * math.pi * 9 * i / S.SR)) for i, v in enumerate(second)]
    S.add(cp, second, 0.13)
    _save("checkpoint.wav", cp)

    # Coin: a short blip and a higher ring.
    coin = S.buffer(0.4)
    n1 = int(0.06 * S.SR)
    S.add(coin, S.tone(S.midi_hz(83), 0.06, "reed", S.adsr(n1, 0.002, 0.02, 0.8, 0.01)), 0.0, 0.6)
    n2 = int(0.33 * S.SR)
    S.add(coin, S.tone(S.midi_hz(88), 0.33, "reed", S.perc(n2, 0.002, 0.3)), 0.06, 0.6)
    _save("coin.wav", coin, 0.65)

    # Heal: a rising, wavering sine arpeggio.
    def heal_note(nt):
        n = int(0.7 * S.SR)
        return S.tone(S.midi_hz(nt), 0.7, "sine", S.perc(n, 0.01, 0.6), vibrato=0.01, vib_rate=7)

    _save("heal.wav", seq([72, 76, 79, 84, 88], heal_note, 0.06, 0.7), 0.7)

    # Hurt: a falling buzz with a crunch.
    n = int(0.28 * S.SR)
    hurt = S.tone(440, 0.28, "square", S.perc(n, 0.002, 0.25), glide_to=170)
    hurt = S.lowpass(hurt, 3000)
    crunch = S.mul(S.bandpass(S.noise(n, S.rng(80)), 900, 1.0), S.perc(n, 0.001, 0.08))
    _save("hurt.wav", [a + b * 1.2 for a, b in zip(hurt, crunch)], 0.75)

    # Death: a falling minor phrase and a soft fall of noise.
    death = S.buffer(1.6)
    for k, (nt, d) in enumerate(((69, 0.22), (65, 0.22), (62, 0.6))):
        S.add(death, M.lead(nt, d), k * 0.24)
    n = int(1.4 * S.SR)
    fall = S.mul(S.lowpass(S.noise(n, S.rng(81)), lambda i: 1500 * (1 - i / n) + 200),
                 [math.sin(math.pi * i / n) * 0.5 for i in range(n)])
    S.add(death, fall, 0.1, 0.5)
    _save("death.wav", S.reverb(death, wet=0.25, room=0.7), 0.75)

    # The dragon's roar: a growling low voice that swells and sinks.
    roar = voice(92, 58, 2.3, [(480, 3.0, 1.0), (1150, 4.0, 0.6), (2400, 5.0, 0.25)], 90, growl=0.5)
    rumble = S.mul(S.lowpass(S.noise(len(roar), S.rng(91)), 220), S.adsr(len(roar), 0.2, 0.5, 0.7, 1.0))
    roar = [a + b * 1.0 for a, b in zip(roar, rumble)]
    _save("dragon_roar.wav", S.soft_clip(S.normalize(S.reverb(roar, wet=0.2, room=0.8), 0.9), 1.5), 0.85)

    # Fire: a roaring rush with crackles.
    dur = 1.8
    n = int(dur * S.SR)
    shape = S.adsr(n, 0.08, 0.3, 0.8, 0.8)
    rush = S.mul(S.lowpass(S.noise(n, S.rng(95)), lambda i: 900 + 500 * math.sin(i / n * math.pi)), shape)
    roar_low = S.mul(S.lowpass(S.noise(n, S.rng(96)), 160), shape)
    crackle = [0.0] * n
    r = S.rng(97)
    for _ in range(60):
        at = r.randrange(0, n - 400)
        amp = r.uniform(0.3, 1.0)
        for i in range(300):
            crackle[at + i] += amp * math.exp(-i / 30.0) * r.uniform(-1, 1)
    crackle = S.mul(S.highpass(crackle, 1500), shape)
    _save("fire.wav", [a * 1.2 + b * 1.5 + c * 0.6 for a, b, c in zip(rush, roar_low, crackle)], 0.8)

    # Grow: a rising metallic shimmer ending in a chord of chimes.
    dur = 1.6
    n = int(dur * S.SR)
    rise_env = [min(1.0, i / (0.9 * S.SR)) * (1 if i < 1.0 * S.SR else math.exp(-(i - S.SR) / (0.15 * S.SR)))
                for i in range(n)]
    bright = [min(1.0, i / (1.0 * S.SR)) for i in range(n)]
    rise = S.tone(220, dur, "saw", rise_env, glide_to=880, bright=bright, dark_timbre="sine", vibrato=0.01,
                  vib_rate=9)
    grow = S.buffer(2.6)
    S.add(grow, rise, 0.0, 0.35)
    S.add(grow, sweep_noise(1.0, 800, 5000, 3.0, 98), 0.0, 0.25)
    for k, nt in enumerate((81, 85, 88, 93)):
        S.add(grow, chime(nt, 1.4), 0.95 + k * 0.05, 0.4)
    _save("grow.wav", S.reverb(grow, wet=0.25, room=0.75))

    # Restart: a falling "rewind" swoop and a soft chime.
    n = int(0.45 * S.SR)
    swoop = S.tone(1200, 0.45, "tri", [math.sin(math.pi * i / n) for i in range(n)], glide_to=260)
    swoop = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 22 * i / S.SR)) for i, v in enumerate(swoop)]
    restart = S.buffer(1.5)
    S.add(restart, swoop, 0.0, 0.6)
    S.add(restart, chime(74, 1.0), 0.42, 0.6)
    _save("restart.wav", restart, 0.75)

    # Voices for the speech bubbles.
    _save("dialog_dragon.wav", voice(78, 66, 0.7, [(420, 3.0, 1.0), (1000, 4.0, 0.5)], 100, growl=0.35), 0.75)
    smith = S.buffer(0.55)
    S.add(smith, voice(150, 135, 0.2, [(600, 3.0, 1.0), (1400, 4.0, 0.5)], 101))
    S.add(smith, voice(165, 150, 0.25, [(650, 3.0, 1.0), (1500, 4.0, 0.5)], 102), 0.24)
    _save("dialog_smith.wav", smith, 0.7)

    # Combat.
    n = int(0.18 * S.SR)
    zap = S.tone(950, 0.18, "square", S.perc(n, 0.001, 0.16), glide_to=300)
    zap = [a + b * 0.4 for a, b in zip(S.lowpass(zap, 4000), S.mul(S.highpass(S.noise(n, S.rng(110)), 3000),
                                                                    S.perc(n, 0.001, 0.05)))]
    _save("bolt_fire.wav", zap, 0.6)
    ping = S.partials(1750, 0.5, [1.0, 2.32, 4.25, 6.63], [0.45, 0.3, 0.15, 0.08], [1.0, 0.6, 0.3, 0.2],
                      attack=0.0005)
    _save("deflect.wav", ping, 0.7)
    n = int(0.22 * S.SR)
    squelch = S.mul(S.bandpass(S.noise(n, S.rng(120)), lambda i: 1200 * (1 - i / n) + 250, 2.0),
                    S.perc(n, 0.002, 0.18))
    blip = S.tone(320, 0.22, "tri", S.perc(n, 0.002, 0.15), glide_to=140)
    _save("enemy_hit.wav", [a * 1.4 + b * 0.7 for a, b in zip(squelch, blip)], 0.7)
    # The walker's snap: a short growl and a bite of noise.
    snap = S.buffer(0.35)
    S.add(snap, voice(140, 95, 0.22, [(520, 3.0, 1.0), (1300, 4.0, 0.5)], 130, growl=0.6))
    n = int(0.08 * S.SR)
    S.add(snap, S.mul(S.bandpass(S.noise(n, S.rng(131)), 2600, 1.5), S.perc(n, 0.0005, 0.05)), 0.2, 0.9)
    _save("walker_attack.wav", snap, 0.7)
    # An enemy's end: a wet pop sinking into a hiss.
    n = int(0.5 * S.SR)
    pop = S.tone(500, 0.5, "sine", S.perc(n, 0.001, 0.35), glide_to=70)
    hiss = S.mul(S.lowpass(S.noise(n, S.rng(132)), lambda i: 3000 * (1 - i / n) + 300),
                 [math.sin(math.pi * i / n) * 0.6 for i in range(n)])
    _save("enemy_death.wav", [a + b for a, b in zip(pop, hiss)], 0.7)
    # A crate bursting: a dull knock and splintering cracks.
    n = int(0.45 * S.SR)
    knock = thump(140, 70, 133, 0.45)
    splinters = [0.0] * n
    r = S.rng(134)
    for _ in range(14):
        at = r.randrange(0, n // 2)
        amp = r.uniform(0.4, 1.0)
        for i in range(600):
            splinters[at + i] += amp * math.exp(-i / 90.0) * r.uniform(-1, 1)
    splinters = S.bandpass(splinters, 2200, 1.2)
    _save("crate_break.wav", [a + b * 1.3 for a, b in zip(knock, splinters)], 0.75)
    # A cut: a quick airy slice with a bright edge.
    slice_ = sweep_noise(0.3, 4500, 1200, 2.0, 135)
    n = len(slice_)
    edge = S.tone(2400, 0.3, "sine", S.perc(n, 0.001, 0.12), glide_to=1700)
    _save("cut.wav", [a + b * 0.3 for a, b in zip(slice_, edge)], 0.65)
    _save("unlock.wav", S.reverb(seq([76, 79, 83, 88, 91, 95], lambda nt: chime(nt, 1.0), 0.07, 1.0),
                                 wet=0.3, room=0.7), 0.7)


if __name__ == "__main__":
    make()
