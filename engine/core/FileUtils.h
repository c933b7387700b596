#pragma once

#include <string>

std::string readWholeFile(const std::string& path);
bool fileExists(const std::string& path);
// True when anything (even an unreadable file) is at the path.
bool filePresent(const std::string& path);
// Creates an empty file when none exists; never truncates an existing one.
bool createFileIfMissing(const std::string& path);
// Local date as year-month-day without leading zeros, "_", then epoch seconds: 2016-4-17_1460912345
std::string dateTimeStamp();
