#pragma once

// Fabric shrink on the marker side, in millimetres: pieces are drawn and
// measured enlarged by the fabric's shrinkage about a reference point.

// fx = rx / (1 - rx), fy = ry / (1 - ry); a ratio of exactly 1 gives 0.
void GetShrinkFactor(double& fx, double& fy, double rx, double ry);
// x := ox + (x - ox) * (1 + fx) where fx is not 0; the same for y.
void ApplyShrink(double& x, double& y, double ox, double oy, double fx, double fy);
// The inverse of ApplyShrink; a factor of -1 maps onto the reference.
void RemoveShrink(double& x, double& y, double ox, double oy, double fx, double fy);
