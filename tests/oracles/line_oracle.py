#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An independent computation of what the analysis must show for a set of
readings: its own least squares and GUM budget in exact rationals, its own
Monte Carlo of the model's definition (numpy, 10⁷ trials), and its own
rounding of the texts.  It shares no code with the program.

    line_oracle.py CASE...     (the cases are below; no name: all of them)

prints, for each case, the lines a scenario checks the program's JSON
against ("#= path value", "#≈ path number"), and the figures they come
from.  It takes a few seconds a case; it is run by hand, not by the tests.

The model, as the README states it: each reading is off by its rounding,
uniform on ± half its last digit; a class meter errs by
e(x) = e₀(1 − x/X_N) + e₁·x/X_N, e₀ and e₁ uniform on ±γX_N/100; a digital
meter by g·x + z, g uniform on ±a/100 for all its readings, z uniform on
±b·res for those of one resolution.  The type A part is a bivariate
Student t of n − 2 degrees of freedom, scale s²(XᵀX)⁻¹ (JCGM 101 6.4.9).
"""

import math
import sys
from fractions import Fraction as F

import numpy as np

TRIALS = 10_000_000
BLOCK = 10_000
CAP = 1_000_000
MIN_BLOCKS = 5


# Decimals as typed -----------------------------------------------------

def decimal(text):
    mantissa, _, exponent = text.replace(',', '.').lower().partition('e')
    value = F(mantissa)
    return value * F(10) ** int(exponent or 0)


def resolution(text):
    mantissa, _, exponent = text.replace(',', '.').lower().partition('e')
    decimals = len(mantissa.partition('.')[2])
    return F(10) ** (int(exponent or 0) - decimals)


# The GUM, exactly --------------------------------------------------------

def line(U, I):
    n = len(U)
    mu, mi = sum(U) / n, sum(I) / n
    sxx = sum((i - mi) ** 2 for i in I)
    sxy = sum((i - mi) * (u - mu) for u, i in zip(U, I))
    r = -sxy / sxx
    return mu + r * mi, r


def add(c, gE, gr, var):
    c[0] += gE * gE * var
    c[1] += gr * gr * var
    c[2] += gE * gr * var


def derivative(corrected, h=F(1, 10 ** 30)):
    """The change of the exact line with one error, by a central difference:
    exact to h² for a rational function."""
    Ep, rp = corrected(h)
    Em, rm = corrected(-h)
    return (Ep - Em) / (2 * h), (rp - rm) / (2 * h)


def meter_covariance(case, U, I, resU, resI):
    cov = [F(0)] * 3
    for which, meter in (('U', case.get('V')), ('I', case.get('A'))):
        if not meter:
            continue
        x = U if which == 'U' else I
        res = resU if which == 'U' else resI

        def refit(shift):
            xs = [shift(j, v) for j, v in enumerate(x)]
            return line(xs, I) if which == 'U' else line(U, xs)

        if meter[0] == 'class':
            gamma, full = decimal(meter[1]), decimal(meter[2])
            delta = gamma * full / 100
            for end in (0, 1):
                weight = (lambda v: 1 - v / full) if end == 0 else (lambda v: v / full)
                d = derivative(lambda e: refit(lambda j, v: v - e * weight(v)))
                add(cov, d[0], d[1], delta * delta / 3)
        else:
            a, b = decimal(meter[1]), decimal(meter[2])
            d = derivative(lambda g: refit(lambda j, v: v - g * v))
            add(cov, d[0], d[1], (a / 100) ** 2 / 3)
            for rng in sorted(set(res)):
                d = derivative(lambda z: refit(lambda j, v: v - (z if res[j] == rng else 0)))
                add(cov, d[0], d[1], (b * rng) ** 2 / 3)
    return cov


def gum(case):
    U = [decimal(t) for t in case['U']]
    I = [decimal(t) for t in case['I']]
    resU = [resolution(t) for t in case['U']]
    resI = [resolution(t) for t in case['I']]
    n = len(U)
    E, r = line(U, I)
    s11, s12, s22 = n, -sum(I), sum(i * i for i in I)
    det = s11 * s22 - s12 * s12
    inv = [[s22 / det, -s12 / det], [-s12 / det, s11 / det]]
    nu = n - 2
    sse = sum((u - E + r * i) ** 2 for u, i in zip(U, I))
    A = [F(0)] * 3
    if nu >= 1:
        s2 = sse / nu
        A = [s2 * inv[0][0], s2 * inv[1][1], s2 * inv[0][1]]
    # The readings' rounding through the effective variance of each point.
    R = [F(0)] * 3
    for j in range(n):
        aE = inv[0][0] - inv[0][1] * I[j]
        ar = inv[1][0] - inv[1][1] * I[j]
        add(R, aE, ar, resU[j] ** 2 / 12 + r * r * resI[j] ** 2 / 12)
    M = meter_covariance(case, U, I, resU, resI)
    out = {'E': E, 'r': r, 'n': n, 'nu': nu, 'U': U, 'I': I, 'resU': resU, 'resI': resI, 'A': A, 'R': R, 'M': M,
           'L': cholesky(A), 'quantities': {}}
    for q, value, gE, gr in quantities(E, r):
        var = [float(gE * gE * P[0] + gr * gr * P[1] + 2 * gE * gr * P[2]) for P in (A, R, M)]
        u = math.sqrt(sum(var))
        dof = (u ** 4 / (var[0] ** 2 / nu)) if nu >= 1 and var[0] > 0 else math.inf
        k = student(dof)
        out['quantities'][q] = {'value': value, 'uA': math.sqrt(var[0]) if nu >= 1 else None,
                                'uRes': math.sqrt(var[1]), 'uMeters': math.sqrt(var[2]) if any(M) else None,
                                'u': u, 'dof': dof, 'k': k, 'U95': k * u}
    total = [A[i] + R[i] + M[i] for i in range(3)]
    out['corrEr'] = float(total[2]) / math.sqrt(float(total[0]) * float(total[1]))
    return out


def quantities(E, r):
    yield 'E', E, F(1), F(0)
    yield 'r', r, F(0), F(1)
    if r > 0:
        yield 'Isc', E / r, 1 / r, -E / (r * r)
        yield 'Pmax', E * E / (4 * r), E / (2 * r), -E * E / (4 * r * r)


def cholesky(A):
    a, c, b = float(A[0]), float(A[1]), float(A[2])
    if a <= 0:
        return (0.0, 0.0, 0.0)
    l11 = math.sqrt(a)
    l21 = b / l11
    return (l11, l21, math.sqrt(max(c - l21 * l21, 0.0)))


# Student's quantile at 0,975 for a fractional ν, by the incomplete beta --

def betacf(a, b, x):
    tiny = 1e-300
    qab, qap, qam = a + b, a + 1, a - 1
    c, d = 1.0, 1 - qab * x / qap
    d = 1 / (d if abs(d) > tiny else tiny)
    h = d
    for m in range(1, 500):
        m2 = 2 * m
        for aa in (m * (b - m) * x / ((qam + m2) * (a + m2)), -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2))):
            d = 1 + aa * d
            d = 1 / (d if abs(d) > tiny else tiny)
            c = 1 + aa / c
            c = c if abs(c) > tiny else tiny
            h *= d * c
        if abs(d * c - 1) < 1e-16:
            break
    return h


def incomplete_beta(a, b, x):
    if x <= 0:
        return 0.0
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b) + a * math.log(x) + b * math.log(1 - x))
    if x < (a + 1) / (a + b + 2):
        return front * betacf(a, b, x) / a
    return 1 - front * betacf(b, a, 1 - x) / b


def student(nu):
    if math.isinf(nu) or nu > 1e7:
        return 1.959963984540054
    low, high = 0.0, 1e6
    for _ in range(200):
        t = (low + high) / 2
        tail = 0.5 * incomplete_beta(nu / 2, 0.5, nu / (nu + t * t))
        low, high = (t, high) if tail > 0.025 else (low, t)
    return (low + high) / 2


# The Monte Carlo of the model's definition --------------------------------

def monte_carlo(case, g, seed):
    rng = np.random.default_rng(seed)
    U = np.array([float(x) for x in g['U']])
    I = np.array([float(x) for x in g['I']])
    resU = np.array([float(x) for x in g['resU']])
    resI = np.array([float(x) for x in g['resI']])
    n, nu = g['n'], g['nu']
    l11, l21, l22 = g['L']
    chunk = 1_000_000
    outs = {q: [] for q in ('E', 'r', 'Isc', 'Pmax')}
    for _ in range(TRIALS // chunk):
        u = U - rng.uniform(-0.5, 0.5, (chunk, n)) * resU
        i = I - rng.uniform(-0.5, 0.5, (chunk, n)) * resI
        for which, meter in (('U', case.get('V')), ('I', case.get('A'))):
            if not meter:
                continue
            x = U if which == 'U' else I
            res = resU if which == 'U' else resI
            if meter[0] == 'class':
                full = float(decimal(meter[2]))
                delta = float(decimal(meter[1]) * decimal(meter[2]) / 100)
                e0 = rng.uniform(-delta, delta, (chunk, 1))
                e1 = rng.uniform(-delta, delta, (chunk, 1))
                shift = e0 * (1 - x / full) + e1 * (x / full)
            else:
                a, b = float(decimal(meter[1])), float(decimal(meter[2]))
                gscale = rng.uniform(-a / 100, a / 100, (chunk, 1))
                shift = gscale * x
                for r0 in np.unique(res):
                    z = rng.uniform(-b * r0, b * r0, (chunk, 1))
                    shift = shift + z * (res == r0)
            if which == 'U':
                u = u - shift
            else:
                i = i - shift
        mi = i.mean(axis=1, keepdims=True)
        mu = u.mean(axis=1, keepdims=True)
        sxx = ((i - mi) ** 2).sum(axis=1)
        sxy = ((i - mi) * (u - mu)).sum(axis=1)
        r = -sxy / sxx
        E = mu[:, 0] + r * mi[:, 0]
        if nu >= 1 and l11 > 0:
            z1, z2 = rng.standard_normal(chunk), rng.standard_normal(chunk)
            scale = np.sqrt(nu / rng.chisquare(nu, chunk))
            E = E + scale * l11 * z1
            r = r + scale * (l21 * z1 + l22 * z2)
        with np.errstate(divide='ignore', invalid='ignore', over='ignore'):
            isc = np.where(r > 0, E / r, np.inf)
            pmax = np.where(r > 0, E * E / (4 * r), np.inf)
        for q, v in (('E', E), ('r', r), ('Isc', isc), ('Pmax', pmax)):
            outs[q].append(v)
    return {q: np.concatenate(v) for q, v in outs.items()}


def position(M, p):
    return min(max(int(math.floor(p * M + 0.5)), 1), M) - 1


def quantile(values, p):
    k = position(len(values), p)
    return float(np.partition(values, k)[k])


def block_ends(values, p):
    blocks = values.reshape(-1, BLOCK)
    k = position(BLOCK, p)
    return np.partition(blocks, k, axis=1)[:, k]


# The texts, rounded by the rules -------------------------------------------

def lead(x):
    x = abs(F(x))
    p = math.floor(math.log10(float(x)))
    while F(10) ** p > x:
        p -= 1
    while F(10) ** (p + 1) <= x:
        p += 1
    return p


def u95_place(u):
    p = lead(u)
    first = math.floor(abs(F(u)) / F(10) ** p)
    return p - 1 if first in (1, 2) else p


def rounded(x, place, mode):
    x = F(x)
    unit = F(10) ** place
    q = x / unit
    fl = math.floor(q)
    if mode == 'floor':
        k = fl
    elif mode == 'ceil':
        k = math.ceil(q)
    else:  # nearest, ties to even
        rest = q - fl
        k = fl + (1 if rest > F(1, 2) or (rest == F(1, 2) and fl % 2 == 1) else 0)
    return k * unit, place


def plain(value_place):
    value, place = value_place
    decimals = max(0, -place)
    negative = value < 0
    digits = str(abs(value * F(10) ** decimals).numerator)
    if decimals:
        digits = digits.rjust(decimals + 1, '0')
        digits = digits[:-decimals] + ',' + digits[-decimals:]
    return ('-' if negative and value != 0 else '') + digits


def plus_minus(value, U95):
    place = u95_place(U95)
    return plain(rounded(value, place, 'even')) + ' ± ' + plain(rounded(F(U95), place, 'even'))


def coverage(value, low, high, low_at=None, high_at=None):
    value, low = F(value), F(low)
    if high is not None and high_at is not None and high_at > lead(F(high) - value):
        high = None
    if high is None:
        place = u95_place(value - low)
        low_place = min(place, u95_place(low)) if low != 0 else place
        if low_at is not None:
            low_place = max(low_place, low_at)
        return plain(rounded(value, place, 'even')) + ', не менее ' + plain(rounded(low, low_place, 'floor'))
    high = F(high)
    pa = u95_place(high - value)
    pb = u95_place(value - low)
    if high_at is not None:
        pa = max(pa, high_at)
    if low_at is not None:
        pb = max(pb, low_at)
    pv = min(pa, pb)
    v = rounded(value, pv, 'even')
    a = plain(rounded(high - v[0], max(pa, pv), 'ceil'))
    b = plain(rounded(v[0] - low, max(pb, pv), 'ceil'))
    return plain(v) + (' ± ' + a if a == b else ' +' + a + ' −' + b)


def place_at_or_above(noise):
    p = lead(F(noise))
    return p if F(10) ** p == F(noise) else p + 1


def half_unit(u):
    return 0.5 * 10.0 ** u95_place(u)


def shown(est, low, high, low_ok, high_ok, low_noise, high_noise):
    """The text for these ends: "y ± U" where they validate the GUM interval
    (JCGM 101 8.2, to half a unit of U's last digit), the interval's own
    otherwise, an unsettled end no finer than its noise."""
    U95 = est['U95']
    value = float(est['value'])
    validated = (high is not None and low_ok and high_ok and abs(value - U95 - low) <= half_unit(U95) and
                 abs(value + U95 - high) <= half_unit(U95))
    if validated:
        return plus_minus(est['value'], U95)
    return coverage(est['value'], low, high, None if low_ok else place_at_or_above(low_noise),
                    None if high_ok or high is None else place_at_or_above(high_noise))


# One case ---------------------------------------------------------------

def analyse(name, case):
    g = gum(case)
    draws = monte_carlo(case, g, seed=abs(hash(name)) % 2 ** 32)
    has_scatter = g['nu'] >= 1 and g['A'][0] > 0
    print('# %s: %d readings, %d trials' % (name, g['n'], TRIALS))
    report = {}
    stops = []
    for q, est in g['quantities'].items():
        v = draws[q]
        value = float(est['value'])
        low, high = quantile(v, 0.025), quantile(v, 0.975)
        lows, highs = block_ends(v, 0.025), block_ends(v, 0.975)
        no_end = np.isinf(highs).mean()
        # δ: half a unit of the last digit the texts show, the GUM's U95,
        # the smaller half about the estimate, and the lower end's own.
        halves = [value - low] + ([high - value] if math.isfinite(high) else [])
        delta = min(half_unit(est['U95']), half_unit(min(halves)), half_unit(abs(low)) if low != 0 else math.inf)
        sd_low = float(np.std(lows, ddof=1))
        sd_high = float(np.std(highs[np.isfinite(highs)], ddof=1)) if no_end < 1 else math.inf
        stats = [sd_low, sd_high]
        ratio = q in ('Isc', 'Pmax')
        moments = not has_scatter or (not ratio and g['nu'] >= 3)
        if moments:
            means = v.reshape(-1, BLOCK).mean(axis=1)
            sds = v.reshape(-1, BLOCK).std(axis=1, ddof=1)
            stats += [float(np.std(means, ddof=1)), float(np.std(sds, ddof=1))]
        # The blocks needed for 2·s/√h ≤ δ; none where some blocks lack an end.
        absent_everywhere = no_end == 1
        if 0 < no_end < 1:
            need = math.inf
        else:
            need = max(MIN_BLOCKS, max(math.ceil((2 * s / delta) ** 2) for s in stats if math.isfinite(s)))
        stops.append(need)
        report[q] = dict(est=est, low=low, high=high if math.isfinite(high) else None, no_end=no_end,
                         sd_low=sd_low, sd_high=sd_high, delta=delta, need=need, absent=absent_everywhere,
                         moments=moments)
        print('#   %-4s value %.6g  low %.6g  high %s  blocks without an upper end %.1f %%  '
              'block sd: low %.3g high %.3g  δ %.3g  blocks to settle %s  r ≤ 0 %.3f %%' %
              (q, value, low, ('%.6g' % high) if math.isfinite(high) else '∞', 100 * no_end, sd_low, sd_high,
               delta, need, 100 * np.mean(~(draws['r'] > 0))))
    h = min(max(stops), CAP // BLOCK)
    print('#   the run stops after %d blocks (%d trials)' % (h, h * BLOCK))
    unsettled = False
    for q, x in report.items():
        est = x['est']
        low_noise = 2 * x['sd_low'] / math.sqrt(h)
        high_noise = 2 * x['sd_high'] / math.sqrt(h) if math.isfinite(x['sd_high']) else math.inf
        low_ok = low_noise <= x['delta']
        high_ok = x['absent'] or (x['no_end'] == 0 and high_noise <= x['delta'])
        unsettled = unsettled or not (low_ok and high_ok)
        high = x['high'] if x['no_end'] == 0 else None
        # The program's ends differ from these of 10⁷ trials by its own noise:
        # every text that ends within it give is one it may show.
        texts = []
        for dl in (-low_noise, 0, low_noise):
            for dh in ((-high_noise, 0, high_noise) if high is not None else (0,)):
                shifted = None if high is None else high + dh
                text = shown(est, x['low'] + dl, shifted, low_ok, high_ok, low_noise, high_noise)
                if text not in texts:
                    texts.append(text)
        if len(texts) == 1:
            print('#= %s.text "%s"' % (q, texts[0]))
        else:
            print('#∈ %s.text [%s]' % (q, ', '.join('"%s"' % t for t in texts)))
        print('#= %s.mc.settled {"low":%s,"high":%s}' % (q, str(low_ok).lower(), str(high_ok).lower()))
        if not x['moments']:
            print('#= %s.mc.sd null' % q)
    notes = []
    if g['n'] == 2:
        notes.append('two-readings')
    if g['n'] == 3:
        notes.append('one-degree')
    if unsettled:
        notes.append('mc-unsettled')
    if not g['r'] > 0 or quantile(draws['r'], 0.025) <= 0:
        notes.append('r-not-positive')
    print('#= notes [%s]' % ','.join('"%s"' % n for n in notes))
    for q, est in g['quantities'].items():
        for part in ('uA', 'uRes', 'uMeters', 'dof'):
            if est[part] is not None and math.isfinite(est[part]):
                print('#≈ %s.%s %.12g' % (q, part, est[part]))
    print('#≈ corrEr %.12g' % g['corrEr'])


CASES = {
    # Three readings: r reaches 0 in some blocks' 2,5 %, in others not.
    'three_readings': {'U': ['1,44', '1,25', '1,16'], 'I': ['0,09', '0,24', '0,29']},
    # Three readings and a voltmeter: Isc's upper end at the cap.
    'upper_end_at_the_cap': {'U': ['0,90', '0,85', '0,66'], 'I': ['0,30', '0,33', '0,41'],
                             'V': ('class', '1,5', '3')},
    # The README's seven readings.
    'seven_readings': {'U': ['5,84', '5,83', '5,80', '5,76', '5,69', '5,47', '5,15'],
                       'I': ['0,01', '0,01', '0,03', '0,06', '0,11', '0,25', '0,47']},
    'seven_readings_with_meters': {'U': ['5,84', '5,83', '5,80', '5,76', '5,69', '5,47', '5,15'],
                                   'I': ['0,01', '0,01', '0,03', '0,06', '0,11', '0,25', '0,47'],
                                   'V': ('class', '1,5', '6'), 'A': ('class', '2,5', '0,6')},
    # Three readings far from a line: a lower bound far below the value.
    'lower_bound': {'U': ['1,45', '1,40', '1,41'], 'I': ['0,10', '0,20', '0,30']},
    # Two readings whose E is a tie, 631/400.
    'exact_tie': {'U': ['0,99', '0,74'], 'I': ['0,235', '0,335']},
    # A DT-830 on its 20 V range, ±(0,5 % + 2 digits), and a multimeter
    # on 2 A, ±(1,2 % + 3 digits).
    'digital_meters': {'U': ['5,84', '5,83', '5,80', '5,76', '5,69', '5,47', '5,15'],
                       'I': ['0,010', '0,012', '0,031', '0,060', '0,112', '0,251', '0,470'],
                       'V': ('digital', '0,5', '2'), 'A': ('digital', '1,2', '3')},
    'digital_voltmeter': {'U': ['5,84', '5,83', '5,80', '5,76', '5,69', '5,47', '5,15'],
                          'I': ['0,010', '0,012', '0,031', '0,060', '0,112', '0,251', '0,470'],
                          'V': ('digital', '0,5', '2')},
}


def main():
    for name in sys.argv[1:] or CASES:
        analyse(name, CASES[name])


if __name__ == '__main__':
    main()
