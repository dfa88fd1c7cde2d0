#pragma once

namespace tv {

// The chart as a screen reader reads it: named by its title, described by
// its kind and size, one child per bar with the bar's year and value. The
// chart takes the focus, so a reader lands on it.
void InstallChartAccessibility();

} // namespace tv
