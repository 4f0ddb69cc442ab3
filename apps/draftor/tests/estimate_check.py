"""The fabric estimate of the dialog test's fixture, computed with shapely.

One piece of count 2 whose seam outline in size i is the pentagon below
scaled by 1 + 0.1 i; sizes 0 and 1 ordered once and twice; width 150 cm,
utilisation 80 %, 200 g/m2, loss 5 %. Prints the report the dialog shows.
"""
from shapely.geometry import Polygon

PENTAGON = [(0, 0), (400, 0), (450, 300), (100, 350), (-20, 200)]
ORDER = {0: 1, 1: 2}
PIECES = 2


def outline(size):
    k = 1 + 0.1 * size
    return Polygon([(x * k, y * k) for x, y in PENTAGON])


area = sum(n * PIECES * abs(outline(i).area) for i, n in ORDER.items())
perimeter = sum(n * PIECES * outline(i).length for i, n in ORDER.items())
width_mm = 1500.0
length_mm = abs(area / 0.8 / width_mm)
# The formula text holds each factor with six decimals.
grams = 1.0
for factor in (length_mm * 0.001, width_mm * 0.001, 200.0, 1 + 5 * 0.01):
    grams *= float("%f" % factor)
print("估计用料%.2f厘米,总面积%.2f平方厘米,总周长%.2f厘米,克重%.2f," %
      (length_mm / 10, area / 100, perimeter / 10, grams))
