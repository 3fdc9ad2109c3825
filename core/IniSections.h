#pragma once
// Lists of an INI file's section names and of one section's keys, in file
// order, through the Windows profile functions ("" and missing files give none).
#include <string>
#include <vector>

std::vector<std::string> IniSectionNames(const std::string& FileName);
std::vector<std::string> IniSectionKeys(const std::string& FileName, const std::string& Section);
