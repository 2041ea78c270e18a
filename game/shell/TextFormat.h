#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Texts from the data that carry one blank for a number ("%d") or a name
// ("%s"). Only the first blank of the asked kind is filled and "%%" becomes
// "%"; anything else, a second blank included, stands as written, so a text
// can never make the game read arguments it does not have. The filled-in
// value is never read as a format.

// The longest result, in bytes; a longer one is cut at a character boundary.
constexpr size_t kFormattedTextLimit = 255;

std::string FormatTextWithNumber(const std::string& format, int32_t number);
std::string FormatTextWithName(const std::string& format, const std::string& name);
