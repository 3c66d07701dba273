#pragma once
// The orimage tool: loads a picture as the original of a TOrImage, runs the
// effect setters named on the command line in their order, and writes the
// working picture as a 24-bit BMP file.
#include <iosfwd>
#include <string>
#include <vector>

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitFileError = 1; // the input cannot be read or the output written
constexpr int ExitUsage = 2;     // the arguments are wrong

// Runs the tool on the arguments after the program name; messages go to err.
int RunOrImage(const std::vector<std::string>& arguments, std::ostream& err);
