"""Student's t distribution, from Python's standard library alone: its
two-sided tail, through the regularized incomplete beta function (the
continued fraction of Numerical Recipes, 6.4), and its quantile by
bisection; and Welch's test of two samples' means, on the logarithms of
their figures, so that a difference reads as a ratio. Pure functions."""
import math
import statistics


def incomplete_beta(a, b, x):
    """The regularized incomplete beta function I_x(a, b), 0 <= x <= 1."""
    if x <= 0 or x >= 1:
        return max(0.0, min(1.0, x))
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b) + a * math.log(x) + b * math.log(1 - x))
    if x > (a + 1) / (a + b + 2):
        return 1 - incomplete_beta(b, a, 1 - x)
    # Lentz's method for the continued fraction.
    tiny = 1e-300
    c, d = 1.0, 1 - (a + b) * x / (a + 1)
    d = 1 / (d if abs(d) > tiny else tiny)
    fraction = d
    for m in range(1, 300):
        for numerator in (m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m)),
                          -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))):
            d = 1 + numerator * d
            d = 1 / (d if abs(d) > tiny else tiny)
            c = 1 + numerator / c
            c = c if abs(c) > tiny else tiny
            fraction *= c * d
        if abs(c * d - 1) < 1e-12:
            break
    return front * fraction / a


def two_sided_p(t, df):
    """The chance of a t this far from 0, either way, with df degrees of freedom."""
    if math.isinf(t):
        return 0.0
    return incomplete_beta(df / 2, 0.5, df / (df + t * t))


def quantile(p, df):
    """The t whose two-sided tail is p."""
    low, high = 0.0, 1e6
    for _ in range(200):
        middle = (low + high) / 2
        low, high = (middle, high) if two_sided_p(middle, df) > p else (low, middle)
    return (low + high) / 2


def welch(first, second):
    """Welch's comparison of two samples of positive figures (two or more
    each) on their logarithms: the difference of the mean logarithms (first
    less second), its standard error and its degrees of freedom."""
    a, b = [math.log(v) for v in first], [math.log(v) for v in second]
    va, vb = statistics.variance(a) / len(a), statistics.variance(b) / len(b)
    se = math.sqrt(va + vb)
    tails = (va ** 2 / (len(a) - 1)) + (vb ** 2 / (len(b) - 1))
    df = (va + vb) ** 2 / tails if tails > 0 else len(a) + len(b) - 2
    return statistics.mean(a) - statistics.mean(b), se, df


def ratio_interval(first, second, confidence=0.95):
    """The ratio of the first sample's geometric mean to the second's, and
    its interval at `confidence`: (ratio, low, high)."""
    difference, se, df = welch(first, second)
    half = quantile(1 - confidence, df) * se
    return math.exp(difference), math.exp(difference - half), math.exp(difference + half)


def p_of_step(first, second):
    """Student's two-sided p of two stretches of one machine's runs differing
    in their mean logarithms, their scatter pooled: one machine scatters
    alike before and after a step, and with two runs on a side Welch's few
    degrees of freedom would hide any step."""
    a, b = [math.log(v) for v in first], [math.log(v) for v in second]
    df = len(a) + len(b) - 2
    pooled = ((len(a) - 1) * statistics.variance(a) + (len(b) - 1) * statistics.variance(b)) / df
    difference = statistics.mean(a) - statistics.mean(b)
    se = math.sqrt(pooled * (1 / len(a) + 1 / len(b)))
    if se == 0:
        return 0.0 if difference else 1.0
    return two_sided_p(abs(difference) / se, df)
