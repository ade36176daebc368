// The angle rules of turning objects with the mouse, kept apart from the window: the further the
// pointer is from the pivot, the finer the step the angle snaps to.
#pragma once

// The snap step, in radians, for a pointer this many device pixels from the pivot: 30 degrees
// close to it, then 15, 5 and 1, and 0.1 degree from 200 pixels on.
double RotationSnapStep(double devicePixels);

// The multiple of the step nearest to the angle, taking the smaller magnitude on a tie.
double SnapAngleToStep(double angle, double step);
