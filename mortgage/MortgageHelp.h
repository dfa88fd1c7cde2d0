#pragma once

#include <string>

namespace tv {

// The mortgage window's quick-help text, lines separated by CR LF; its blank
// lines keep each note level with the box it is about.
std::string MortgageQuickHelp();

} // namespace tv
